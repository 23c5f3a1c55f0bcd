/*
 * Builds a control bar from a dialog template; the size the window is created with becomes its
 * fixed size in layout. On idle updates, OnUpdateCmdUI enables or disables the bar's buttons by
 * their commands.
 */
#include "afxext.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    auto lpTemplate = static_cast<LPCDLGTEMPLATEA>(AfxLockResource(lpszTemplateName, RT_DIALOG));
    if (lpTemplate == NULL)
        return FALSE;

    m_dwStyle = nStyle & CBRS_ALL;
    if (!CreateDlgIndirect(lpTemplate, pParentWnd, AfxGetResourceHandle()))
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));

    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    // 32767 stands for all the length there is: OnSizeParent cuts it to the free space, so 600
    // free pixels give a bar 600 wide.
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Buttons on the bar are commands like any other: enabled while someone handles them.
    CCmdUI state;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetNextWindow(hChild, GW_HWNDNEXT))
    {
        const int nID = ::GetDlgCtrlID(hChild);
        char szClass[16] = "";
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        // A class name over 15 characters is cut to fit szClass, and still cannot match.
        if (nID <= 0 || lstrcmpiA(szClass, "Button") != 0)
            continue;
        state.m_nID = static_cast<UINT>(nID);
        // m_hMenu stays NULL, so Enable acts on this window.
        state.m_pOther = CWnd::FromHandle(hChild);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
