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

CMiniReBarDockFrameWnd::CMiniReBarDockFrameWnd() : m_nBandIndex(-1), m_bDraggingOut(FALSE)
{
    memset(&m_rbbi, 0, sizeof(m_rbbi));
}

CMiniReBarDockFrameWnd::~CMiniReBarDockFrameWnd() = default;

void CMiniReBarDockFrameWnd::SetBandInfo(const REBARBANDINFO* pInfo, DWORD dwBarStyle, int nBandIndex)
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
    m_nBandIndex = nBandIndex;
    m_bDraggingOut = TRUE;
}

void CMiniReBarDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A press on the caption moves the frame in the mini frame's own move loop, whose
    // steps (OnMoving) may put the band back.
    HWND hWnd = m_hWnd;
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
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == NULL)
        return NULL;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CWnd* pReBar = pMainWnd->GetDlgItem(AFX_IDW_REBAR);
    if (pReBar == NULL)
        return NULL;
    // Only a rebar the user can see takes a band: none of a minimized or hidden main
    // window, nor a hidden rebar, and only the part inside the main window's client area.
    if (::IsIconic(pMainWnd->m_hWnd) || !pReBar->IsWindowVisible())
        return NULL;

    CRect rcReBar;
    pReBar->GetWindowRect(&rcReBar);
    CRect rcClient;
    pMainWnd->GetClientRect(&rcClient);
    ::MapWindowPoints(pMainWnd->m_hWnd, NULL, reinterpret_cast<LPPOINT>(&rcClient), 2);
    if (!HitTestShownArea(rcReBar, rcClient, ptCursor, pnIndex, pbHorz))
        return NULL;
    return pReBar;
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
    if (::GetKeyState(VK_CONTROL) < 0)
        return; // Ctrl held: the frame floats on, over the rebar too

    int nIndex = 0;
    bool bHorz = false;
    CWnd* pReBar = HitTestReBar(&nIndex, &bHorz);
    if (pReBar == NULL)
        return;

    CControlBar* pBar = GetFloatingBar();
    if (pBar == NULL)
        return;
    const bool bBarVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    HWND hWndReBar = pReBar->m_hWnd;
    CRect rcBar;
    if (!DockBand(pBar, pReBar, nIndex, bHorz, &rcBar))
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

CControlBar* CMiniReBarDockFrameWnd::GetFloatingBar() const
{
    CWnd* pDockBar = CWnd::FromHandle(::GetWindow(m_hWnd, GW_CHILD));
    CWnd* pChild = pDockBar != NULL ? CWnd::FromHandle(::GetWindow(pDockBar->m_hWnd, GW_CHILD)) : NULL;
    if (pChild == NULL || !pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
        return NULL;
    return static_cast<CControlBar*>(pChild);
}

BOOL CMiniReBarDockFrameWnd::DockBand(CControlBar* pBar, CWnd* pReBar, int nIndex, bool bHorz, CRect* prcBar)
{
    const DWORD dwFloatingStyle = pBar->m_dwStyle;
    pBar->m_dwStyle = m_dwBarStyle;
    // The band shows as its bar does now: the bar may have been hidden or shown since
    // the band was read.
    const bool bBarVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    if (bBarVisible)
        m_rbbi.fStyle &= ~RBBS_HIDDEN;
    else
        m_rbbi.fStyle |= RBBS_HIDDEN;
    pBar->CalcFixedLayout(FALSE, bHorz);
    if (!::SendMessage(pReBar->m_hWnd, RB_INSERTBANDA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&m_rbbi)))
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
    CWnd* pReBar = pMainWnd != NULL ? pMainWnd->GetDlgItem(AFX_IDW_REBAR) : NULL;
    CControlBar* pBar = GetFloatingBar();
    if (pReBar == NULL || pBar == NULL)
        return FALSE;
    const int nBands = static_cast<int>(pReBar->SendMessage(RB_GETBANDCOUNT));
    const int nIndex = m_nBandIndex >= 0 && m_nBandIndex <= nBands ? m_nBandIndex : -1;
    CRect rcReBar;
    pReBar->GetWindowRect(&rcReBar);
    CRect rcBar;
    return DockBand(pBar, pReBar, nIndex, rcReBar.Width() > rcReBar.Height(), &rcBar);
}
