// What the user sees, read from the X server that draws it, not from Wine's own record
// of the windows: the X server's stacking of the top-level windows and the colours of
// the screen's pixels. Wine's z-order and the X server's stacking can disagree, so every
// "is above", "can be seen" and "is drawn active" claim of a test is read here.
//
// It runs the host program xscreen (tests/support/xscreen.c), built next to the tests.
// Free of any test framework.
#ifndef MORVANE_TESTS_XSCREEN_H
#define MORVANE_TESTS_XSCREEN_H

#include <string>
#include <vector>
#include <windows.h>

namespace XScreen
{
// The X window that shows the top-level window hWnd (Wine's X11 driver keeps its id in
// a window property), 0 when none does.
unsigned long XWindowOf(HWND hWnd);

struct StackEntry
{
    unsigned long xid;
    bool bMapped;
    RECT rect; // on the screen
};
// The root window's children, bottom first; false when the X server could not be asked.
bool ReadStacking(std::vector<StackEntry>& stacking);

// Whether the X server maps the X window that shows hWnd (a window manager maps its frame
// around it), that is, whether the window can be seen at all.
bool IsMappedOnScreen(HWND hWnd);

// Whether the X server stacks hWnd's X window above hWndBelow's, both mapped. When not,
// *pstrWhy (if given) says what the X server has instead.
bool IsAboveOnScreen(HWND hWnd, HWND hWndBelow, std::string* pstrWhy = nullptr);
// The same in a stacking read before: empty when hWnd lies above, else what is instead.
std::string WhyNotAbove(const std::vector<StackEntry>& stacking, HWND hWnd, HWND hWndBelow);

// Of the given top-level windows, the one the X server shows at pt (the highest mapped
// one whose rectangle holds it), NULL when none of them shows there.
HWND ShownAt(POINT pt, const std::vector<HWND>& candidates);

// The colours of screen points as the X server has them; false when it could not be read.
// Where the X server has the X window that shows hWnd, on the screen (under a window
// manager the window inside its frame); false when it could not be read.
bool ReadPlace(HWND hWnd, RECT* prc);
// Tells the X window that shows hWnd that it lies at rc on the screen, as a window
// manager answers a request to move a window it manages (a synthetic ConfigureNotify);
// the window stays where it is. Once this returns the message is on its way to the
// program, ahead of any input through the X server that comes after it. False when it
// could not be sent.
bool SendConfigureNotify(HWND hWnd, const RECT& rc);

bool ReadPixels(const std::vector<POINT>& points, std::vector<COLORREF>& colours);
COLORREF PixelAt(POINT pt); // CLR_INVALID when it could not be read
}

#endif
