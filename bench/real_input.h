// Real mouse input for the benchmark's latency rows. A thread of its own sends the
// input (SendInput), one step at a time, while this (the user-interface) thread pumps
// messages, or runs whatever loop a step starts (a window's move loop). A timed step is
// measured from the moment its input is sent to the moment this thread shows its
// effect: the window named moved (its WM_WINDOWPOSCHANGED has returned), or the mouse
// move for the window named dispatched. The next step goes only once this thread has
// been idle: a timer, which ranks below input, posted messages and paints, came through.
#ifndef MORVANE_BENCH_REAL_INPUT_H
#define MORVANE_BENCH_REAL_INPUT_H

#include <vector>
#include <windows.h>
#include "bench_table.h"
#include "core_clock.h"

struct RealInputStep
{
    enum Kind { MoveTo, Press, Release };
    Kind kind;
    POINT pt;   // MoveTo: screen point
    bool bTimed; // MoveTo: its latency is a sample
};

class RealInput
{
public:
    enum Effect { WindowMoved, MouseMoveDispatched };

    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // Runs the steps; the latencies of the timed ones, in microseconds, go to pLatencies
    // (with the processor time from the input to its effect, when the core clock reads).
    // False when a step's effect or the idle that follows it did not come in time.
    bool Run(const std::vector<RealInputStep>& steps, Effect effect, HWND hWndTarget, Timings* pLatencies);

private:
    static LRESULT CALLBACK CallWndProcRetHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK AckWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Marked();

    HWND m_hWndAck;
    HANDLE m_hMarked;  // the timed step's effect was seen
    HANDLE m_hIdle;    // the UI thread came through idle
    HWND m_hWndTarget;
    Effect m_effect;
    volatile LONGLONG m_llMarked;
    double m_dCpuMarkedUs;
};

// A window's move by its caption under the real mouse, step after step with nothing in
// between: the press at ptPress, then, once the move has begun (WM_ENTERSIZEMOVE), one
// untimed move to ptFirst and the moves to the points of path, each sent from this
// thread the moment the window has taken the previous one (its WM_WINDOWPOSCHANGED),
// then the release. What the timed moves took together, from the input of the first to
// the window at the last point, goes to pdWallUs and pdCpuUs (processor time, 0 when the
// core clock does not read). False when the move did not go through all the points.
bool MoveBackToBack(HWND hWnd, POINT ptPress, POINT ptFirst, const std::vector<POINT>& path, double* pdWallUs,
                    double* pdCpuUs);

#endif
