// The main frame's windows made with Win32 alone: a top-level window with the same
// menu and accelerators, a rebar whose two bands hold a flat toolbar and a dialog bar
// made from the same resources, and a view with a sunken edge below it. Nothing of the
// class library is involved: this is what the platform itself does for the same
// picture, the floor the benchmark measures the program against.
#ifndef MORVANE_BENCH_RAW_FRAME_H
#define MORVANE_BENCH_RAW_FRAME_H

#include <windows.h>
#include <commctrl.h>

struct RawFrame
{
    HWND hFrame = NULL;
    HWND hReBar = NULL;
    HWND hToolBar = NULL;
    HWND hDialogBar = NULL;
    HWND hView = NULL;
    HACCEL hAccel = NULL;
    HBITMAP hbmToolBar = NULL;
    REBARBANDINFOA dialogBand = {}; // the dialog bar's band as it was first inserted
    bool bQuitOnDestroy = false; // the frame is the program's main window
};

// Makes the frame at rc (CW_USEDEFAULT allowed), shown and painted when bShow.
bool CreateRawFrame(RawFrame& frame, HINSTANCE hInst, const RECT& rc, bool bShow);
// Destroys the frame's windows and frees its bitmap and accelerators.
void DestroyRawFrame(RawFrame& frame);
// The rebar along the top, its height as its bands need; the view gets the rest.
void LayoutRawFrame(const RawFrame& frame);

// The band record the raw frame gives a bar: sized to the bar, with a gripper.
REBARBANDINFOA RawBandFor(HWND hWndChild);

#endif
