// What the tests and the benchmark read off the program's windows: rectangles, the
// rebar's bands, the point on a band's gripper, and the floating frames. Free of any
// test framework, so that the benchmark links it too.
#ifndef MORVANE_TESTS_WINDOWQUERIES_H
#define MORVANE_TESTS_WINDOWQUERIES_H

#include <ostream>
#include <string>
#include <vector>
#include "afxpriv.h"
#include "MiniReBarDockFrameWnd.h"

RECT WindowRect(HWND hWnd);
// hWnd's rectangle once it has come to rest, for a top-level window the program has just
// moved. A window manager answers each move of a window it manages late, and Wine takes
// an answer that comes after a newer move for a move of the window manager's own: for a
// moment the window stands where the move before put it. Under a window manager this
// waits, taking the window system's events but no input or posted message (so also
// inside a move loop), until the rectangle has stayed the same a while.
RECT SettledWindowRect(HWND hWnd);
// Returns once a window manager has taken the minimized top-level window hWnd off the
// screen. It takes a minimize in its own time, and a restore that comes before is lost:
// Wine maps the window the window manager has not taken away yet, which does nothing,
// and the window manager then takes it away for good. At once on the plain desktop.
void AwaitMinimizedOffScreen(HWND hWnd);
// hWnd's rectangle in its parent's client coordinates.
CRect RectInParent(HWND hWnd);
POINT Offset(POINT pt, int dx, int dy);
// The middle of the screen points of hWnd whose hit test gives nHitTest (HTCLOSE: its
// close box); (-1, -1) when there are none.
POINT HitTestPoint(HWND hWnd, LRESULT nHitTest);
// Rectangles in failure messages as numbers, not bytes.
inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

// One band's settings as the rebar reports them: all twelve fields, and the text (the
// record's lpText is NULL).
struct BandRecord
{
    REBARBANDINFOA rbbi;
    std::string text;
};
BandRecord ReadBand(const CReBar* pReBar, int nBand);
// The record of a band with a gripper for hWndChild, a plain window: its smallest size
// and its width are those of the window now.
REBARBANDINFOA GripperBandFor(HWND hWndChild);

// Whether one window lies above another, as the user sees it: XScreen.h.

// A screen point on the gripper of the band holding hWndChild.
POINT GripperOf(HWND hWndChild);

// The floating frames of this thread that exist now (visible or not).
std::vector<CMiniDockFrameWnd*> FloatingFrames();
// The floating frame that holds the bar, or NULL.
CMiniReBarDockFrameWnd* FloatingFrameOf(HWND hWndBar);
inline CMiniReBarDockFrameWnd* FloatingFrameOf(const CWnd* pBar) { return FloatingFrameOf(pBar->m_hWnd); }

#endif
