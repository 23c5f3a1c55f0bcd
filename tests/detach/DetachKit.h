// Helpers for the detach tests: the real main frame, its bars picked by name, drags
// built from real input.
#ifndef MORVANE_TESTS_DETACHKIT_H
#define MORVANE_TESTS_DETACHKIT_H

#include <vector>
#include "MainFrameKit.h"
#include "MessageSpy.h"
#include "MiniReBarDockFrameWnd.h"

enum class Bar { Tool, Dialog };
const char* BarName(Bar bar);
inline void PrintTo(Bar bar, std::ostream* os) { *os << BarName(bar); }

class DetachKit : public MainFrameKit
{
protected:
    CControlBar* BarOf(Bar bar) const { return bar == Bar::Tool ? ToolBar() : DialogBar(); }

    // The rebar's client area, and a point of it on the screen.
    SIZE ReBarClientSize() const;
    POINT ReBarToScreen(int x, int y) const;

    // A screen point well below the rebar, in line with pBar's gripper: a drag there
    // takes the band out.
    POINT Outside(CControlBar* pBar) const;

    // Drags pBar's band out of the rebar to Outside(pBar) and lets go; the frame it then
    // floats in, or NULL.
    using MainFrameKit::FloatAndLetGo;
    CMiniReBarDockFrameWnd* FloatAndLetGo(CControlBar* pBar) { return FloatAndLetGo(pBar, Outside(pBar)); }
    // Drags pBar's floating frame by its caption onto the rebar and lets go; whether the
    // bar is a band again.
    bool DockBack(CControlBar* pBar);
};

// The dialog box of this thread, or NULL.
HWND Dialog();

// A small window of the UI thread, away from the main frame, that may take the capture.
HWND MakeBystander();

// The corner of a top-level window once it has come to rest.
POINT TopLeft(HWND hWnd);

#endif
