// Helpers for the re-dock tests: the main frame fixture with the floating frame of a
// detached band at hand, drag steps whose points are only known mid-drag, and a spy on
// what the rebar is sent and takes from its queue.
#ifndef MORVANE_TESTS_REDOCKKIT_H
#define MORVANE_TESTS_REDOCKKIT_H

#include <functional>
#include <string>
#include <vector>
#include "MainFrameKit.h"
#include "MiniReBarDockFrameWnd.h"

// The record a floating frame keeps, in the same form.
BandRecord SavedRecord(const CMiniReBarDockFrameWnd* pFrame);
// Compares every field the band record carries, the text by its contents.
void ExpectSameBand(const BandRecord& expected, const BandRecord& actual);

class RedockKit : public MainFrameKit
{
protected:
    // The one floating frame of a detached band; NULL when there is none (a test
    // failure when there are more).
    CMiniReBarDockFrameWnd* FloatingFrame() const;

    // The rebar's rectangle grown by the 4 pixels within which a floating band docks.
    RECT DockArea() const;
};

// Moves from wherever the cursor is when they begin to target(), in nCount even steps;
// the target is asked for on the UI thread at that moment, for points that depend on
// what the drag has done so far (the rebar changes height when a band leaves it).
void AppendLateGlide(std::vector<InputStep>& steps, int nCount, std::function<POINT()> target);
// nCount moves whose points pointAt(0 .. nCount-1) are asked for, all together, on the
// UI thread when the first of them is due.
void AppendLateMoves(std::vector<InputStep>& steps, int nCount, std::function<POINT(int)> pointAt);

// Watches the re-dock on the UI thread while it lives: each RB_INSERTBANDA the rebar is
// sent, with the size of the inserted window at that moment (and, through onInsert, as
// it is sent); each WM_LBUTTONDOWN the rebar takes from its message queue (posted or
// real); and, through afterMoving, each step of a floating frame's move once the frame
// has handled it (a re-dock included), with the window rectangle the step proposed: the
// frame's own steps, exactly, also those the platform adds (a move after a window moved
// under the cursor).
class DockSpy
{
public:
    explicit DockSpy(HWND hReBar);
    ~DockSpy();
    DockSpy(const DockSpy&) = delete;
    DockSpy& operator=(const DockSpy&) = delete;

    struct Insert
    {
        WPARAM nIndex;
        HWND hwndChild;
        SIZE sizeChild; // the child's window as the bar left it, just before the insert
    };
    std::vector<Insert> inserts;
    std::vector<MSG> presses;
    std::function<void(const RECT& rcProposed)> afterMoving;
    // Each RB_INSERTBANDA the rebar is sent, as it is sent.
    std::function<void()> onInsert;

private:
    HWND m_hReBar;
    HHOOK m_hSentHook;
    HHOOK m_hReturnHook;
    HHOOK m_hQueueHook;
    static DockSpy* s_pActive;
    static LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ReturnHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK QueueHook(int code, WPARAM wParam, LPARAM lParam);
};

#endif
