// The main frame with one band floating in a frame of its own, below the rebar, and
// what the tests of moves need around it: messages sent as another program sends them,
// and a record of a window's WM_MOVING.
#ifndef MORVANE_TESTS_MOVESKIT_H
#define MORVANE_TESTS_MOVESKIT_H

#include <vector>
#include "MainFrameKit.h"
#include "MessageSpy.h"
#include "MiniReBarDockFrameWnd.h"

class MovesKit : public MainFrameKit
{
protected:
    // Floats the bar by a real drag out of the rebar, its frame's top-left corner left
    // at ptFrame; m_hWndFloat is its frame.
    void FloatBar(CControlBar* pBar, POINT ptFrame);
    void FloatToolBar(POINT ptFrame) { FloatBar(ToolBar(), ptFrame); }

    HWND FloatingFrame() const; // the one floating frame, NULL when none floats

    HWND m_hWndFloat = NULL;
};

#endif
