#include "afxwin.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    auto lpTemplate = static_cast<LPCDLGTEMPLATEA>(AfxLockResource(m_lpszTemplateName, RT_DIALOG));
    if (lpTemplate == NULL)
        return -1;

    // Without a parent of its own, the dialog is owned by the main window. While it is
    // up, the owner's frame and every window that frame owns (its floating frames) are
    // disabled: none of them takes input meant for a dialog that must end first.
    CWnd* pOwner = m_pParentWnd != NULL ? m_pParentWnd : AfxGetMainWnd();
    CFrameWnd* pModalFrame = ModalFrameOf(pOwner);
    if (pModalFrame != NULL)
        pModalFrame->BeginModalState();
    HWND hWndModalFrame = SafeHwnd(pModalFrame);
    AfxHookWindowCreate(this);
    const INT_PTR nResult = ::DialogBoxIndirectParamA(hInst, lpTemplate, SafeHwnd(pOwner), &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    // The frame may have ended while the dialog was up.
    if (pModalFrame != NULL && CWnd::FromHandlePermanent(hWndModalFrame) == pModalFrame)
        pModalFrame->EndModalState();
    return nResult;
}

CFrameWnd* PASCAL CDialog::ModalFrameOf(CWnd* pOwner)
{
    // The top-level frame of the owner; a floating frame stands for the frame it floats for.
    CWnd* pWnd = pOwner != NULL ? CWnd::FromHandlePermanent(::GetAncestor(pOwner->m_hWnd, GA_ROOT)) : NULL;
    while (pWnd != NULL && pWnd->IsFrameWnd())
    {
        CWnd* pFrameOwner = CWnd::FromHandlePermanent(::GetWindow(pWnd->m_hWnd, GW_OWNER));
        if (pFrameOwner == NULL || !pFrameOwner->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
        pWnd = pFrameOwner;
    }
    return NULL;
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    Default(); // the dialog manager's own work first
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
