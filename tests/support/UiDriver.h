// Real input for in-process tests. The steps run on a thread of their own, one at a
// time, while the test's (user-interface) thread pumps messages; each step waits until
// the UI thread has taken the input it produced from its queue and then come back for
// more, so a step that starts a modal loop (a window move, a dialog) is acknowledged
// from inside that loop. Steps never rely on fixed sleeps alone.
#ifndef MORVANE_TESTS_UIDRIVER_H
#define MORVANE_TESTS_UIDRIVER_H

#include <atomic>
#include <functional>
#include <vector>
#include <windows.h>

struct InputStep
{
    enum Kind { MoveTo, LeftDown, LeftUp, RightDown, RightUp, KeyPress, OnUiThread, LeftClick, KeyDown, KeyUp, XClick,
                XLeftDown, XMoveTo, LeftClickAndPress };
    Kind kind;
    POINT pt;                        // MoveTo: screen point
    WORD vk;                         // KeyPress: virtual key
    std::function<void()> callback;  // OnUiThread: runs on the UI thread, inside whatever loop is pumping

    static InputStep Move(int x, int y) { return { MoveTo, { x, y }, 0, {} }; }
    static InputStep Move(POINT pt) { return { MoveTo, pt, 0, {} }; }
    static InputStep Press() { return { LeftDown, {}, 0, {} }; }
    static InputStep Release() { return { LeftUp, {}, 0, {} }; }
    static InputStep RightPress() { return { RightDown, {}, 0, {} }; }
    static InputStep RightRelease() { return { RightUp, {}, 0, {} }; }
    static InputStep Key(WORD vk) { return { KeyPress, {}, vk, {} }; }
    static InputStep Call(std::function<void()> fn) { return { OnUiThread, {}, 0, std::move(fn) }; }
    // Press and release at once, for a loop that takes the mouse alone (a caption button's).
    static InputStep Click() { return { LeftClick, {}, 0, {} }; }
    // A double-click up to its second press (a Release ends it): the platform takes two
    // presses for a double-click only within the double-click time, which steps made one
    // at a time, each waiting for the program, can outlast on a busy machine; these come
    // at once.
    static InputStep DoubleClickPress() { return { LeftClickAndPress, {}, 0, {} }; }
    // A key that stays down across the steps that follow; Run lets go of it at the end.
    static InputStep HoldKey(WORD vk) { return { KeyDown, {}, vk, {} }; }
    static InputStep LetGoKey(WORD vk) { return { KeyUp, {}, vk, {} }; }
    // A click at pt through the X server, where a window manager sees it too: on its title
    // bar, which the platform's own input never reaches. Its outcome is for the test to
    // wait for (UiDriver::PumpUntil): the click may reach the window manager alone.
    static InputStep ClickThroughX(POINT pt) { return { XClick, pt, 0, {} }; }
    // The left button down through the X server, at the cursor: the X server then sends
    // its release to the top-level window under the cursor now, for as long as that window
    // is there (ReleaseThroughX lets go of it).
    static InputStep PressThroughX() { return { XLeftDown, {}, 0, {} }; }
    // A move through the X server. While the X server holds the button's release for a
    // window, Move leaves the X server's pointer where it is (Wine warps the pointer only
    // under a grab of its own, which it cannot take then).
    static InputStep MoveThroughX(POINT pt) { return { XMoveTo, pt, 0, {} }; }
};

// Lets go of the left button through the X server now, from whatever thread calls it;
// the UI thread takes the release from the X server only when it next looks there. False
// when there is no X server to tell.
bool ReleaseThroughX();

// Moves from one point to another in steps of at most nStep pixels (the last one exact).
std::vector<InputStep> Glide(POINT from, POINT to, int nStep = 8);
void Append(std::vector<InputStep>& steps, const std::vector<InputStep>& more);

// Runs xdotool (input through the X server, where a window manager sees it too) with
// these arguments; false when there is none to run. Its input may still be on its way on
// return: the caller waits for what it does.
bool RunXdotool(const char* pszArguments);

// Runs fn on a thread of its own, as another program would, while this thread takes
// what it sends.
void FromOutside(const std::function<void()>& fn);
// Posts the message from a thread of its own.
void PostFromOutside(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class UiDriver
{
public:
    UiDriver();
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // Runs the steps; returns false when one was not acknowledged in time, when the
    // input of several steps in a row never reached the UI thread (it went to another
    // window), or when the UI thread did not come back in that time after the last
    // (a move or drag the steps began goes on). Each stops the run at once, says on
    // stderr which step it was and where the focus, the capture and the cursor were,
    // and ends any move or drag the steps had begun.
    bool Run(const std::vector<InputStep>& steps, DWORD dwTimeoutMs = 20000);

    // For input that may rightly leave the program (a press on empty screen): a step
    // whose input the UI thread never takes then goes on after a moment.
    void AllowInputElsewhere(bool bAllow) { m_bInputMayLeave = bAllow; }

    // Pumps (through the application's accelerators) until the queue is empty, then
    // gives the application its idle time exactly as its own message loop would: only
    // when a message that makes it busy came since it last idled. Run pumps and idles
    // by the same rule while its steps run.
    static void PumpUntilIdle();
    // Pumps until done() holds, or the time is up; whether it holds.
    static bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000);

private:
    struct StepAck
    {
        const InputStep* pStep;
        HANDLE hDone;
    };

    // What the UI thread has last taken from its queue, as a message hook sees it.
    std::atomic<UINT> m_nSeenMessage{ 0 };
    std::atomic<LONG> m_xSeen{ 0 }, m_ySeen{ 0 };
    std::atomic<unsigned> m_nSeenCount{ 0 };
    HANDLE m_hSeenEvent;
    StepAck* m_pPendingAck; // a step waiting for the UI thread to take all its input
    std::vector<WORD> m_heldKeys; // keys the steps hold down (the worker thread's own)
    HWND m_hWndAck = NULL;        // the UI thread's window that acknowledges steps
    bool m_bInputMayLeave = false;
    DWORD m_dwUiThread = 0;
    bool m_bLeftDown = false, m_bRightDown = false; // as the steps left the buttons

    static UiDriver* s_pRunning; // the hooks and the acknowledging window reach it here
    static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK AckWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool RunStep(const InputStep& step); // false: its input never reached the UI thread
    void ReportStrayStep(size_t nStep, size_t nSteps, const InputStep& step, const char* pszWhat) const;
    bool WaitSeen(unsigned nCountBefore, UINT nMessage, const POINT* pPt, DWORD dwTimeoutMs);
};

#endif
