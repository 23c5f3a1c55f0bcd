// The windows a frame owns: kept above it in z-order, disabled with it in modal state,
// and, for its floating frames, drawn active along with it.
#include "afximpl.h"

namespace
{
struct OwnedSearch
{
    HWND hWndOwner;
    std::vector<HWND>* pFound;
};

BOOL CALLBACK CollectEnabledOwned(HWND hWnd, LPARAM lParam)
{
    const OwnedSearch* pSearch = reinterpret_cast<const OwnedSearch*>(lParam);
    if (::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner && ::IsWindowEnabled(hWnd))
        pSearch->pFound->push_back(hWnd);
    return TRUE;
}

BOOL CALLBACK CollectOwnedFrames(HWND hWnd, LPARAM lParam)
{
    const OwnedSearch* pSearch = reinterpret_cast<const OwnedSearch*>(lParam);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner && pWnd != NULL && pWnd->IsFrameWnd())
        pSearch->pFound->push_back(hWnd);
    return TRUE;
}
}

// --- Modal state ------------------------------------------------------------------------

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    std::vector<HWND> wnds;
    if (::IsWindowEnabled(m_hWnd))
        wnds.push_back(m_hWnd);
    OwnedSearch search = { m_hWnd, &wnds };
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectEnabledOwned, reinterpret_cast<LPARAM>(&search));
    for (HWND hWnd : wnds)
        ::EnableWindow(hWnd, FALSE);
    m_arrDisabledWnds.swap(wnds);
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    std::vector<HWND> wnds;
    wnds.swap(m_arrDisabledWnds);
    for (HWND hWnd : wnds)
    {
        if (::IsWindow(hWnd))
            ::EnableWindow(hWnd, TRUE);
    }
}

// --- Stacking ---------------------------------------------------------------------------

void CFrameWnd::KeepOwnedWindowsAbove()
{
    if (m_bInKeepOwnedAbove || m_hWnd == NULL || !::IsWindowVisible(m_hWnd) || ::IsIconic(m_hWnd))
        return;
    std::vector<HWND> below; // from the highest down
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_HWNDNEXT); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        if (::GetWindow(hWnd, GW_OWNER) == m_hWnd && ::IsWindowVisible(hWnd))
            below.push_back(hWnd);
    }
    m_bInKeepOwnedAbove = TRUE;
    for (HWND hWnd : below)
    {
        // Just above the frame; the frame's place among the topmost windows' neighbours
        // is the top of the others.
        HWND hWndAfter = ::GetWindow(m_hWnd, GW_HWNDPREV);
        if (hWndAfter == NULL || (::GetWindowLongA(hWndAfter, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
            hWndAfter = HWND_TOP;
        ::SetWindowPos(hWnd, hWndAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    m_bInKeepOwnedAbove = FALSE;
}

void CFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    const UINT nFlags = lpwndpos->flags;
    Default(); // sends WM_SIZE and WM_MOVE
    if ((nFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
        UpdateOwnedVisibility(); // owned frames show and hide with this one
    if ((nFlags & SWP_NOZORDER) != 0 && (nFlags & SWP_SHOWWINDOW) == 0)
        return;
    KeepOwnedWindowsAbove();
    // An owned frame shown, or put below its owner, goes back above it.
    CWnd* pOwner = FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
    if (pOwner != NULL && pOwner->IsFrameWnd())
        static_cast<CFrameWnd*>(pOwner)->KeepOwnedWindowsAbove();
}

// --- Captions drawn active together -----------------------------------------------------

CFrameWnd* CFrameWnd::GetCaptionGroupFrame()
{
    CWnd* pOwner = FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
    return pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : this;
}

BOOL CFrameWnd::IsInCaptionGroup(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    if (hWnd == m_hWnd)
        return TRUE;
    CWnd* pWnd = FromHandlePermanent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER) == m_hWnd && pWnd != NULL && pWnd->IsFrameWnd();
}

void CFrameWnd::SyncCaptions()
{
    std::vector<HWND> members;
    OwnedSearch search = { m_hWnd, &members };
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectOwnedFrames, reinterpret_cast<LPARAM>(&search));
    if (members.empty())
        return; // a frame alone draws as the platform says
    members.push_back(m_hWnd);
    m_bInSyncCaptions = TRUE;
    for (HWND hWnd : members)
        ::SendMessageA(hWnd, WM_NCACTIVATE, m_bSyncActive, 0);
    m_bInSyncCaptions = FALSE;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL)
{
    Default();
    CFrameWnd* pGroup = GetCaptionGroupFrame();
    pGroup->m_bSyncActive = nState != WA_INACTIVE || (pWndOther != NULL && pGroup->IsInCaptionGroup(pWndOther->m_hWnd));
    pGroup->SyncCaptions();
    if (nState != WA_INACTIVE)
        pGroup->KeepOwnedWindowsAbove();
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    const MSG& msg = AfxGetThreadState().lastSentMsg;
    CFrameWnd* pGroup = GetCaptionGroupFrame();
    // Activation that moves to another window of the group leaves the caption active.
    if (!bActive && !pGroup->m_bInSyncCaptions && pGroup->m_bSyncActive &&
        pGroup->IsInCaptionGroup(reinterpret_cast<HWND>(msg.lParam)))
        bActive = TRUE;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, msg.lParam));
}

// --- Keys that belong to the owner ------------------------------------------------------

void CFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Alt, F10 and Alt with a letter open the owner's menu from a frame that has none of
    // its own; Alt with Space still opens this frame's system menu.
    CWnd* pOwner = FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
    if ((nID & 0xFFF0) == SC_KEYMENU && lParam != ' ' && ::GetMenu(m_hWnd) == NULL && pOwner != NULL &&
        pOwner->IsFrameWnd() && ::GetMenu(pOwner->m_hWnd) != NULL)
    {
        pOwner->SendMessage(WM_SYSCOMMAND, nID, lParam);
        return;
    }
    // A minimized or hidden frame shows no caption, edges or menu: a move, a size or the
    // menu keys would hold the mouse, with no button down and nothing on the screen,
    // until a key ends them.
    const UINT nCommand = nID & 0xFFF0;
    if ((::IsIconic(m_hWnd) || !IsWindowVisible()) &&
        (nCommand == SC_MOVE || nCommand == SC_SIZE || nCommand == SC_KEYMENU))
        return;
    Default();
}
