#include <algorithm>
#include "afximpl.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindow)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_SETFOCUS()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd()
    : m_nIdleFlags(0), m_pFloatingFrameClass(NULL), m_hAccelTable(NULL), m_bInRecalcLayout(FALSE), m_cModalStack(0),
      m_bInKeepOwnedAbove(FALSE), m_bOwnedHiddenByMinimize(FALSE), m_bSyncActive(FALSE), m_bInSyncCaptions(FALSE)
{
    AfxGetThreadState().frameList.push_back(this);
}

CFrameWnd::~CFrameWnd()
{
    auto& frames = AfxGetThreadState().frameList;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = NULL;
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::IsFrameWnd() const
{
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext*)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL && (hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName)) == NULL)
    {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : "";
    if (!CreateEx(dwExStyle, lpszClassName, m_strTitle.c_str(), dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(pParentWnd), hMenu))
    {
        // The window is gone, and with it this object (PostNcDestroy).
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    char szTitle[256] = "";
    ::LoadStringA(hInst, nIDResource, szTitle, sizeof(szTitle));
    if (char* pNewLine = strchr(szTitle, '\n'))
        *pNewLine = '\0'; // the title is the string's first part
    HACCEL hAccel = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (!Create(NULL, szTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE; // this object no longer exists
    m_hAccelTable = hAccel;
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL &&
           ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return; // a bar whose size changed while being laid out is measured again below
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~idleLayout;
    if (!RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST))
        DelayRecalcLayout();
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_nIdleFlags |= idleLayout;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    if (nType == SIZE_MINIMIZED)
    {
        // Owned windows hide with the frame (the platform may not do it).
        m_bOwnedHiddenByMinimize = TRUE;
        ::ShowOwnedPopups(m_hWnd, FALSE);
        return;
    }
    if (m_bOwnedHiddenByMinimize)
    {
        m_bOwnedHiddenByMinimize = FALSE;
        ::ShowOwnedPopups(m_hWnd, TRUE); // those it hid; an owned frame only as it may show
        // An owned frame shows as it may now, whatever happened to it while the frame was
        // minimized: what the minimize hid is no guide.
        UpdateOwnedVisibility();
    }
    RecalcLayout();
}

BOOL CFrameWnd::HasVisibleContent() const
{
    return TRUE;
}

BOOL CFrameWnd::CanBeShown() const
{
    CWnd* pOwner = FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
    if (pOwner == NULL || !pOwner->IsFrameWnd())
        return TRUE;
    return pOwner->IsWindowVisible() && !::IsIconic(pOwner->m_hWnd) && HasVisibleContent();
}

void CFrameWnd::UpdateVisibility()
{
    ShowWindow(CanBeShown() ? SW_SHOWNA : SW_HIDE);
}

void CFrameWnd::UpdateOwnedVisibility()
{
    const std::vector<CFrameWnd*> frames = AfxGetThreadState().frameList;
    for (CFrameWnd* pFrame : frames)
    {
        if (pFrame->m_hWnd != NULL && ::GetWindow(pFrame->m_hWnd, GW_OWNER) == m_hWnd)
            pFrame->UpdateVisibility();
    }
}

LRESULT CFrameWnd::OnShowWindow(WPARAM wParam, LPARAM lParam)
{
    // About to be shown: the bars show their commands' states from the first paint on,
    // not from the first idle after it, which would paint them again.
    if (wParam && lParam == 0)
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    return Default();
}

LRESULT CFrameWnd::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    // A show that the rule for owned frames forbids does not happen, whoever asked for it
    // (ShowWindow, SetWindowPos or a system command from another program).
    WINDOWPOS* lpwndpos = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((lpwndpos->flags & SWP_SHOWWINDOW) != 0 && !CanBeShown())
        lpwndpos->flags &= ~SWP_SHOWWINDOW;
    return Default();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pPane != NULL)
        pPane->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    // The window menu is the platform's, however it was opened: the message says so for
    // Alt+Space and the icon, but not always for a right click on the caption or a
    // taskbar's request, so the menu is also known by its handle.
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    if (HIWORD(lParam) || hMenu == ::GetSystemMenu(m_hWnd, FALSE))
        return Default();

    CCmdUI state;
    state.m_hMenu = hMenu;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue; // separators and pop-ups carry no command
        state.m_nID = nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(this, TRUE);
    }
    return 0;
}
