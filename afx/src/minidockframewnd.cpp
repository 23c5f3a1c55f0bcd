#include "afxpriv.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

namespace
{
const DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
const DWORD kFrameExStyle = WS_EX_TOOLWINDOW; // as CMiniFrameWnd::CreateEx makes it

BOOL MenuHoldsCommand(HMENU hMenu, UINT nID)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu != NULL ? MenuHoldsCommand(hSubMenu, nID) : ::GetMenuItemID(hMenu, i) == nID)
            return TRUE;
    }
    return FALSE;
}
}

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE)
{
}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle, const RECT& rect)
{
    // Owned by the frame it floats for: it stays above it and ends with it.
    if (!CMiniFrameWnd::CreateEx(0, NULL, NULL, kFrameStyle, rect, pParent))
        return FALSE;
    m_hWndOwner = SafeHwnd(pParent);
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT))
    {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

CRect PASCAL CMiniDockFrameWnd::CalcFloatingRect(CControlBar* pBar, CPoint ptTopLeft)
{
    // The dock bar gives a bar alone its own horizontal size (CDockBar::CalcFixedLayout).
    const CSize size = (pBar->GetStyle() & WS_VISIBLE) != 0 ? pBar->CalcFixedLayout(FALSE, TRUE) : CSize();
    CRect rect(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rect, kFrameStyle, FALSE, kFrameExStyle);
    rect.OffsetRect(ptTopLeft.x - rect.left, ptTopLeft.y - rect.top);
    return rect;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || m_wndDockBar.m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    // The frame fits its dock bar.
    CRect rcWindow(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rcWindow, GetStyle(), FALSE, GetExStyle());
    CRect rcNow;
    GetWindowRect(&rcNow);
    if (rcNow.Size() != rcWindow.Size())
        SetWindowPos(NULL, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

BOOL CMiniDockFrameWnd::HasVisibleContent() const
{
    return m_wndDockBar.m_hWnd != NULL && m_wndDockBar.GetDockedVisibleCount() > 0;
}

void CMiniDockFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The frame has neither a minimize nor a maximize box: it is neither minimized nor
    // maximized, also when another program asks. Hidden, it has no caption to move by:
    // a move from the keyboard would hold the mouse with nothing on the screen.
    const UINT nCommand = nID & 0xFFF0;
    if (nCommand == SC_MINIMIZE || nCommand == SC_MAXIMIZE || (nCommand == SC_MOVE && !IsWindowVisible()))
        return;
    CMiniFrameWnd::OnSysCommand(nID, lParam);
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating frame hides its bars; the frame hides with the last of them,
    // and showing a bar again brings it back. One that holds no bar has nothing to
    // bring it back: it ends.
    if (m_wndDockBar.GetDockedCount() == 0)
        DestroyWindow();
    else
        m_wndDockBar.ShowAll(FALSE);
}

BOOL PASCAL CMiniDockFrameWnd::CanShowBarAgain(const CControlBar* pBar)
{
    if (pBar->m_pDockSite == NULL || pBar->m_hWnd == NULL)
        return FALSE;
    HMENU hMenu = ::GetMenu(pBar->m_pDockSite->m_hWnd);
    return hMenu != NULL && MenuHoldsCommand(hMenu, static_cast<UINT>(::GetDlgCtrlID(pBar->m_hWnd)));
}
