// The windows a frame owns: kept above it in z-order, disabled with it in modal state,
// and, for its floating frames, drawn active along with it.
#include <algorithm>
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
//
// With no window manager, Wine passes a change of z-order on to the X server, which
// draws the windows, only when the window ends up with no shown window above it:
// "after this sibling" changes Wine's own z-order alone. And it raises a frame over its
// owned windows without a message (after a restore, some milliseconds after an
// activation), on the X server alone: Wine's own z-order keeps owned windows above
// their owner whatever is asked. So the owned windows are put back by raising, never by
// placing after a sibling: each owned window to the top in turn, from the lowest, which
// the X server follows step by step. That is done when Wine's z-order shows an owned window
// below the frame after the frame or an owned window was shown or moved in z-order;
// and, whatever Wine's z-order says, at an activation of the group and once more a
// little later, by a one-shot timer, for the raise that comes unannounced.

namespace
{
const UINT_PTR kKeepOwnedAboveTimer = 0xAF01; // the frame's own one-shot timer
const UINT kKeepOwnedAboveDelayMs = 50;

BOOL IsTopmost(HWND hWnd)
{
    return (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

BOOL CALLBACK CollectShownOwned(HWND hWnd, LPARAM lParam)
{
    const OwnedSearch* pSearch = reinterpret_cast<const OwnedSearch*>(lParam);
    if (::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner && ::IsWindowVisible(hWnd))
        pSearch->pFound->push_back(hWnd);
    return TRUE;
}

BOOL HasShownWindowAbove(HWND hWnd)
{
    for (HWND hWndUp = ::GetWindow(hWnd, GW_HWNDPREV); hWndUp != NULL; hWndUp = ::GetWindow(hWndUp, GW_HWNDPREV))
    {
        if (::IsWindowVisible(hWndUp))
            return TRUE;
    }
    return FALSE;
}

// Raises an owned window to the top of the topmost windows, or of the others, as its
// frame lies, in a way the X server follows. A window that Wine has on top already it
// would leave where the X server has it (under its frame, after Wine raised the frame
// there alone): placed after its frame instead, it stays on top, as Wine (and Windows)
// keep an owned window above its owner, and the X server raises it.
void RaiseOwnedToTop(HWND hWnd, HWND hWndOwner, BOOL bTopmost)
{
    HWND hWndAfter = bTopmost ? HWND_TOPMOST : IsTopmost(hWnd) ? HWND_NOTOPMOST : HWND_TOP;
    if (IsTopmost(hWnd) == bTopmost && !HasShownWindowAbove(hWnd))
        hWndAfter = hWndOwner;
    ::SetWindowPos(hWnd, hWndAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
}

void CFrameWnd::KeepOwnedWindowsAbove()
{
    StackOwnedWindows(FALSE);
}

void CFrameWnd::StackOwnedWindows(BOOL bEvenInOrder)
{
    if (m_bInKeepOwnedAbove || m_hWnd == NULL || !::IsWindowVisible(m_hWnd) || ::IsIconic(m_hWnd))
        return;
    std::vector<HWND> owned;
    OwnedSearch search = { m_hWnd, &owned };
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectShownOwned, reinterpret_cast<LPARAM>(&search));
    if (owned.empty())
        return;

    // From the frame up: its owned windows there, and whether anything else lies above
    // it in its band (the topmost windows, or the others). In front, the frame is on top
    // of its band whatever Wine's z-order says: Wine may have raised it on the X server
    // alone.
    const BOOL bTopmost = IsTopmost(m_hWnd);
    HWND hWndForeground = ::GetForegroundWindow();
    std::vector<HWND> above;
    BOOL bOnTop = hWndForeground == m_hWnd || std::find(owned.begin(), owned.end(), hWndForeground) != owned.end();
    BOOL bCovered = FALSE;
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_HWNDPREV); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDPREV))
    {
        if (std::find(owned.begin(), owned.end(), hWnd) != owned.end())
            above.push_back(hWnd);
        else if (::IsWindowVisible(hWnd) && (bTopmost || !IsTopmost(hWnd)))
            bCovered = TRUE;
    }
    bOnTop = bOnTop || !bCovered;
    // The order to raise them in, the lowest first: those the frame covers, then those
    // above it, as they lie; the active one ends on top.
    std::vector<HWND> order;
    for (HWND hWnd : owned)
    {
        if (std::find(above.begin(), above.end(), hWnd) == above.end())
            order.push_back(hWnd);
    }
    const BOOL bBandsDiffer = std::any_of(owned.begin(), owned.end(), [bTopmost](HWND hWnd) { return IsTopmost(hWnd) != bTopmost; });
    if (order.empty() && !bBandsDiffer && !bEvenInOrder)
        return; // in order as far as Wine's z-order goes, and nothing happened that Wine keeps from the X server
    std::vector<HWND> covered = order;
    order.insert(order.end(), above.begin(), above.end());
    HWND hWndActive = ::GetActiveWindow();
    auto itActive = std::find(order.begin(), order.end(), hWndActive);
    if (itActive != order.end())
    {
        order.erase(itActive);
        order.push_back(hWndActive);
    }

    m_bInKeepOwnedAbove = TRUE;
    if (bOnTop)
    {
        // Each one raised reaches the X server, whatever it stacked before.
        for (HWND hWnd : order)
            RaiseOwnedToTop(hWnd, m_hWnd, bTopmost);
    }
    else
    {
        // Below another program's window: just above the frame, as far as Wine's own
        // z-order goes.
        for (HWND hWnd : covered)
        {
            HWND hWndAfter = ::GetWindow(m_hWnd, GW_HWNDPREV);
            ::SetWindowPos(hWnd, hWndAfter != NULL ? hWndAfter : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
    m_bInKeepOwnedAbove = FALSE;
}

void CFrameWnd::DelayKeepOwnedWindowsAbove()
{
    if (m_hWnd != NULL)
        ::SetTimer(m_hWnd, kKeepOwnedAboveTimer, kKeepOwnedAboveDelayMs, &CFrameWnd::OnKeepOwnedAboveTimer);
}

void CALLBACK CFrameWnd::OnKeepOwnedAboveTimer(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->IsFrameWnd())
        static_cast<CFrameWnd*>(pWnd)->StackOwnedWindows(TRUE);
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
    // An owned frame shown, or moved in z-order, goes back above its owner; one shown
    // while the program is active draws its caption active with the others. A frame of
    // its own shown or moved (a restore, also one that activates nothing) may be raised
    // again with no message: it looks once more in a moment.
    CWnd* pOwner = FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
    if (pOwner == NULL && !m_bInKeepOwnedAbove)
        DelayKeepOwnedWindowsAbove();
    else if (pOwner->IsFrameWnd())
    {
        CFrameWnd* pOwnerFrame = static_cast<CFrameWnd*>(pOwner);
        pOwnerFrame->KeepOwnedWindowsAbove();
        if ((nFlags & SWP_SHOWWINDOW) != 0 && pOwnerFrame->m_bSyncActive)
            pOwnerFrame->SyncCaptions();
    }
}

BOOL CFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    const BOOL bResult = CWnd::OnSetCursor(pWnd, nHitTest, message);
    // A press the window refuses (it is disabled: a modal dialog is up) may still have
    // raised it: a window manager raises the window pressed, whatever its state, and
    // tells the program nothing. The group goes back in order, the active window (the
    // dialog) on top. A press with Alt held the program never sees: the window manager
    // takes the pointer for itself (to move the window, or just to raise it), and the
    // program hears only the pointer come back, as a mouse move, when it lets go.
    const BOOL bPress = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                        message == WM_XBUTTONDOWN;
    const BOOL bAltMove = message == WM_MOUSEMOVE && ::GetKeyState(VK_MENU) < 0;
    if (nHitTest == static_cast<UINT>(HTERROR) && (bPress || bAltMove))
        RestackGroup();
    return bResult;
}

void CFrameWnd::RestackGroup()
{
    GetCaptionGroupFrame()->StackOwnedWindows(TRUE);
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
    {
        // Wine may have stacked the group on its activation in ways the X server did
        // not follow, and may raise the frame once more later.
        pGroup->StackOwnedWindows(TRUE);
        pGroup->DelayKeepOwnedWindowsAbove();
    }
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
