#include <algorithm>
#include <cstring>
#include "MiniReBarDockFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniReBarDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CMiniReBarDockFrameWnd, CMiniDockFrameWnd)
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOVING()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMiniReBarDockFrameWnd::CMiniReBarDockFrameWnd()
    : m_nBandIndex(-1), m_bDraggingOut(FALSE), m_hWndMainFound(NULL), m_hWndReBarFound(NULL)
{
    memset(&m_rbbi, 0, sizeof(m_rbbi));
    memset(&m_rbbiOldPlace, 0, sizeof(m_rbbiOldPlace));
}

CMiniReBarDockFrameWnd::~CMiniReBarDockFrameWnd() = default;

void CMiniReBarDockFrameWnd::SetBandInfo(const REBARBANDINFO* pInfo, DWORD dwBarStyle)
{
    memcpy(&m_rbbi, pInfo, sizeof(m_rbbi));
    m_rbbi.cch = sizeof(m_szBandText);
    m_rbbi.lpText = m_szBandText;
    if ((pInfo->fMask & RBBIM_TEXT) != 0 && pInfo->lpText != m_szBandText)
    {
        if (pInfo->lpText != NULL)
            lstrcpynA(m_szBandText, pInfo->lpText, sizeof(m_szBandText));
        else
            m_szBandText[0] = '\0';
    }
    m_dwBarStyle = dwBarStyle;
    SetOldPlace(-1, NULL);
    m_bDraggingOut = TRUE;
}

void CMiniReBarDockFrameWnd::SetOldPlace(int nBandIndex, const REBARBANDINFO* pInfo)
{
    m_nBandIndex = nBandIndex;
    memcpy(&m_rbbiOldPlace, pInfo != NULL ? pInfo : &m_rbbi, sizeof(m_rbbiOldPlace));
    // The text is the saved record's: a band's text does not change with its place.
    m_rbbiOldPlace.fMask = (m_rbbiOldPlace.fMask & ~RBBIM_TEXT) | (m_rbbi.fMask & RBBIM_TEXT);
    m_rbbiOldPlace.cch = sizeof(m_szBandText);
    m_rbbiOldPlace.lpText = m_szBandText;
}

void CMiniReBarDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A press on the caption moves the frame in the mini frame's own move loop, whose
    // steps (OnMoving) may put the band back. The press that takes the band out began
    // on the main window's rebar: that window stays the active one.
    HWND hWnd = m_hWnd;
    if (nHitTest == HTCAPTION && m_bDraggingOut && IsWindowEnabled())
        MoveByCaption(point);
    else
        CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
    if (::IsWindow(hWnd))
        m_bDraggingOut = FALSE; // a later move only moves the frame
}

void CMiniReBarDockFrameWnd::OnMoveCancelled()
{
    // Escape while the band is being taken out: the user changed their mind.
    if (m_bDraggingOut)
        DockAtOldPlace();
}

void CMiniReBarDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION)
        DockAtOldPlace();
    else
        CMiniDockFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CMiniReBarDockFrameWnd::OnClose()
{
    // Hidden, a bar that no command can show again would be lost until the program
    // starts again: it goes back into the rebar instead.
    CControlBar* pBar = GetFloatingBar();
    if (pBar != NULL && !CanShowBarAgain(pBar))
        DockAtOldPlace();
    else
        CMiniDockFrameWnd::OnClose();
}

CWnd* CMiniReBarDockFrameWnd::HitTestReBar(int* pnIndex, bool* pbHorz)
{
    // In a step of the move, the cursor of that step; else where the cursor is now.
    CPoint ptCursor;
    UINT nKeyFlags = 0;
    if (!GetMoveStep(&ptCursor, &nKeyFlags))
        ::GetCursorPos(&ptCursor);
    CWnd* pReBar = FindShownReBar();
    if (pReBar == NULL || !HitTestShownArea(m_rcReBar, m_rcReBarShown, ptCursor, pnIndex, pbHorz))
        return NULL;
    return pReBar;
}

CWnd* CMiniReBarDockFrameWnd::FindShownReBar()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == NULL)
        return NULL;
    // Only a rebar the user can see takes a band: none of a minimized or hidden main
    // window, nor a hidden rebar, and only the part inside the main window's client area.
    if (::IsIconic(pMainWnd->m_hWnd))
        return NULL;
    CRect rcMain;
    if (!::GetWindowRect(pMainWnd->m_hWnd, &rcMain))
        return NULL;
    CPoint ptUnused;
    UINT nUnused = 0;
    if (GetMoveStep(&ptUnused, &nUnused) && m_hWndReBarFound != NULL && pMainWnd->m_hWnd == m_hWndMainFound &&
        ::GetParent(m_hWndReBarFound) == m_hWndMainFound && ::GetDlgCtrlID(m_hWndReBarFound) == AFX_IDW_REBAR)
    {
        // In a move, what an earlier step found holds while neither window has moved or
        // changed size: only the rectangles are read again, which costs the platform
        // nothing.
        CRect rcReBar;
        if (::GetWindowRect(m_hWndReBarFound, &rcReBar) && rcMain == m_rcMainFound && rcReBar == m_rcReBar)
            return ::IsWindowVisible(m_hWndReBarFound) ? CWnd::FromHandle(m_hWndReBarFound) : NULL;
    }

    // Found again; what could not be read is not kept for the next step.
    m_hWndMainFound = m_hWndReBarFound = NULL;
    CWnd* pReBar = pMainWnd->GetDlgItem(AFX_IDW_REBAR);
    if (pReBar == NULL || !::GetWindowRect(pReBar->m_hWnd, &m_rcReBar) ||
        !::GetClientRect(pMainWnd->m_hWnd, &m_rcReBarShown))
        return NULL;
    ::SetLastError(ERROR_SUCCESS);
    if (::MapWindowPoints(pMainWnd->m_hWnd, NULL, reinterpret_cast<LPPOINT>(&m_rcReBarShown), 2) == 0 &&
        ::GetLastError() != ERROR_SUCCESS)
        return NULL;
    m_hWndMainFound = pMainWnd->m_hWnd;
    m_hWndReBarFound = pReBar->m_hWnd;
    m_rcMainFound = rcMain;
    return pReBar->IsWindowVisible() ? pReBar : NULL;
}

namespace
{
// The part of [nLow, nHigh) that lies in [nShownLow, nShownHigh), FALSE when none does. A
// rebar without bands has no height: it counts where it lies, in a client area that is
// not empty.
BOOL ShownPart(LONG nLow, LONG nHigh, LONG nShownLow, LONG nShownHigh, LONG* pnPartLow, LONG* pnPartHigh)
{
    if (nShownLow >= nShownHigh)
        return FALSE;
    *pnPartLow = std::max(nLow, nShownLow);
    *pnPartHigh = std::min(nHigh, nShownHigh);
    if (nLow == nHigh)
        return nLow >= nShownLow && nLow <= nShownHigh;
    return *pnPartLow < *pnPartHigh;
}
}

BOOL PASCAL CMiniReBarDockFrameWnd::HitTestShownArea(const RECT& rcReBar, const RECT& rcShown, POINT ptCursor,
                                                     int* pnIndex, bool* pbHorz)
{
    RECT rcPart;
    if (!ShownPart(rcReBar.left, rcReBar.right, rcShown.left, rcShown.right, &rcPart.left, &rcPart.right) ||
        !ShownPart(rcReBar.top, rcReBar.bottom, rcShown.top, rcShown.bottom, &rcPart.top, &rcPart.bottom))
        return FALSE;
    return HitTestArea(rcPart, ptCursor, pnIndex, pbHorz);
}

BOOL PASCAL CMiniReBarDockFrameWnd::HitTestArea(const RECT& rcReBar, POINT ptCursor, int* pnIndex, bool* pbHorz)
{
    CRect rcArea(rcReBar);
    rcArea.InflateRect(kDockMargin, kDockMargin);
    if (!rcArea.PtInRect(ptCursor))
        return FALSE;

    // Front or end by the side of the midpoint the cursor is on (the midpoint itself
    // counts as the end); a rebar as wide as high counts as vertical.
    const bool bHorz = rcArea.Width() > rcArea.Height();
    if (bHorz)
        *pnIndex = ptCursor.y < (rcArea.top + rcArea.bottom) / 2 ? 0 : -1;
    else
        *pnIndex = ptCursor.x < (rcArea.left + rcArea.right) / 2 ? 0 : -1;
    *pbHorz = bHorz;
    return TRUE;
}

void CMiniReBarDockFrameWnd::OnMoving(UINT fwSide, LPRECT pRect)
{
    CMiniDockFrameWnd::OnMoving(fwSide, pRect);
    CPoint ptCursor;
    UINT nKeyFlags = 0;
    if (!GetMoveStep(&ptCursor, &nKeyFlags))
        nKeyFlags = ::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0;
    HWND hWndReBar = NULL;
    bool bBarVisible = false;
    CRect rcBar;
    if (!DockUnderCursor(nKeyFlags, &hWndReBar, &bBarVisible, &rcBar))
        return;
    // This frame is gone now: nothing of it is touched from here on.
    CPoint ptGripper(rcBar.left - kGripperInset, rcBar.top + kGripperInset);

    if (!bBarVisible)
        return; // a hidden band has nothing for the mouse to drag on
    if (!AfxIsLeftButtonDown())
        return; // the move ended without the button (the keyboard, or a release first): no drag goes on
    ::MapWindowPoints(NULL, hWndReBar, &ptGripper, 1);
    // The drag the rebar takes over keeps the mouse wherever it goes while the program
    // is in the foreground. When it is not, the rebar's frame (its window is a child,
    // which cannot be activated) is brought there, unless it is disabled: a disabled
    // frame has a modal dialog above it that must stay there.
    HWND hWndFrame = ::GetAncestor(hWndReBar, GA_ROOT);
    HWND hWndForeground = ::GetForegroundWindow();
    if (::IsWindowEnabled(hWndFrame) &&
        (hWndForeground == NULL || ::GetWindowThreadProcessId(hWndForeground, NULL) != ::GetCurrentThreadId()))
        ::SetForegroundWindow(hWndFrame);
    ::PostMessage(hWndReBar, WM_LBUTTONDOWN, MK_LBUTTON,
                  MAKELPARAM(static_cast<WORD>(ptGripper.x), static_cast<WORD>(ptGripper.y)));
}

void CMiniReBarDockFrameWnd::OnForeignMoveEnded()
{
    // A window manager moved the frame itself, with no step for OnMoving to test: where
    // its move ended counts as its last step. The button is up by then: no drag goes on.
    HWND hWndReBar = NULL;
    bool bBarVisible = false;
    CRect rcBar;
    DockUnderCursor(::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0, &hWndReBar, &bBarVisible, &rcBar);
}

BOOL CMiniReBarDockFrameWnd::DockUnderCursor(UINT nKeyFlags, HWND* phWndReBar, bool* pbBarVisible, CRect* prcBar)
{
    if ((nKeyFlags & MK_CONTROL) != 0)
        return FALSE; // Ctrl held: the frame floats on, over the rebar too
    int nIndex = 0;
    bool bHorz = false;
    CWnd* pWndReBar = HitTestReBar(&nIndex, &bHorz);
    if (pWndReBar == NULL || !pWndReBar->IsKindOf(RUNTIME_CLASS(CReBar)))
        return FALSE;
    CControlBar* pBar = GetFloatingBar();
    if (pBar == NULL)
        return FALSE;
    *phWndReBar = pWndReBar->m_hWnd;
    *pbBarVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    return DockBand(pBar, static_cast<CReBar*>(pWndReBar), nIndex, &m_rbbi, bHorz, prcBar);
}

CControlBar* CMiniReBarDockFrameWnd::GetFloatingBar() const
{
    CWnd* pDockBar = CWnd::FromHandle(::GetWindow(m_hWnd, GW_CHILD));
    CWnd* pChild = pDockBar != NULL ? CWnd::FromHandle(::GetWindow(pDockBar->m_hWnd, GW_CHILD)) : NULL;
    if (pChild == NULL || !pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
        return NULL;
    return static_cast<CControlBar*>(pChild);
}

BOOL CMiniReBarDockFrameWnd::DockBand(CControlBar* pBar, CReBar* pReBar, int nIndex, REBARBANDINFO* pInfo,
                                      bool bHorz, CRect* prcBar)
{
    const DWORD dwFloatingStyle = pBar->m_dwStyle;
    pBar->m_dwStyle = m_dwBarStyle;
    // The band shows as its bar does now: the bar may have been hidden or shown since
    // the band was read.
    const bool bBarVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    if (bBarVisible)
        pInfo->fStyle &= ~RBBS_HIDDEN;
    else
        pInfo->fStyle |= RBBS_HIDDEN;
    pBar->CalcFixedLayout(FALSE, bHorz);
    if (!pReBar->InsertBand(nIndex, pInfo))
    {
        // The rebar would not take the band: it keeps floating, whole, in this frame.
        pBar->m_dwStyle = dwFloatingStyle;
        RecalcLayout();
        return FALSE;
    }

    pBar->GetWindowRect(prcBar);
    m_wndDockBar.RemoveControlBar(pBar, -1, 0);
    // This frame is gone now: nothing of it is touched from here on.
    pBar->m_pDockBar = NULL;
    return TRUE;
}

BOOL CMiniReBarDockFrameWnd::DockAtOldPlace()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    CWnd* pWndReBar = pMainWnd != NULL ? pMainWnd->GetDlgItem(AFX_IDW_REBAR) : NULL;
    CControlBar* pBar = GetFloatingBar();
    if (pWndReBar == NULL || !pWndReBar->IsKindOf(RUNTIME_CLASS(CReBar)) || pBar == NULL)
        return FALSE;
    CReBar* pReBar = static_cast<CReBar*>(pWndReBar);
    const int nBands = static_cast<int>(pReBar->GetBandCount());
    const int nIndex = m_nBandIndex >= 0 && m_nBandIndex <= nBands ? m_nBandIndex : -1;
    CRect rcReBar;
    pReBar->GetWindowRect(&rcReBar);
    CRect rcBar;
    return DockBand(pBar, pReBar, nIndex, &m_rbbiOldPlace, rcReBar.Width() > rcReBar.Height(), &rcBar);
}
