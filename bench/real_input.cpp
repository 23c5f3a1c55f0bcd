/*
 * Drives a window with mouse input from SendInput and times how long the window takes to respond.
 * Run sends its steps from a worker thread while the calling thread dispatches messages, and waits
 * after each step until that thread is idle. MoveBackToBack instead sends each move from a hook as
 * soon as the window has taken the one before. Both keep their state in globals that the hooks
 * read, so one run at a time is possible, on the thread that owns the target window.
 */
#include "real_input.h"

#include <thread>

namespace
{
const UINT WM_IDLE_ACK = WM_APP + 0x2B1;
// Each wait of Run's worker gets this time afresh; it does not limit the run as a whole.
const DWORD kStepTimeoutMs = 5000;
RealInput* g_pActive = NULL;  // the one whose steps are running
volatile bool g_bArmed = false; // a timed step's input went out; its effect is awaited
POINT g_ptExpected = {};

// At 10,000,000 ticks per second this gives 10, so a difference of 250 ticks is 25 microseconds.
double TicksPerUs()
{
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    return static_cast<double>(freq.QuadPart) / 1e6;
}

LONGLONG Now()
{
    LARGE_INTEGER li;
    ::QueryPerformanceCounter(&li);
    return li.QuadPart;
}

void SendMouse(DWORD dwFlags, POINT pt)
{
    // Absolute coordinates run from 0 to 65535 across the screen: the smallest value
    // that maps to the pixel.
    const LONG cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    // Button events carry no position and act where the pointer already is, so their callers pass
    // an empty point.
    if (dwFlags & MOUSEEVENTF_ABSOLUTE)
    {
        // Rounded up: on a screen 1920 wide, x 100 gives 3414, which maps back to 100, while 3413
        // would fall on pixel 99.
        input.mi.dx = (pt.x * 65536 + cx - 1) / cx;
        input.mi.dy = (pt.y * 65536 + cy - 1) / cy;
    }
    ::SendInput(1, &input, sizeof(input));
}
}

// Both events reset themselves, so one signal releases one wait. The message-only window belongs
// to the constructing thread, so Run must be called there for its messages to be dispatched.
RealInput::RealInput()
    : m_hWndAck(NULL), m_hMarked(::CreateEventA(NULL, FALSE, FALSE, NULL)),
      m_hIdle(::CreateEventA(NULL, FALSE, FALSE, NULL)), m_hWndTarget(NULL), m_effect(WindowMoved), m_llMarked(0),
      m_dCpuMarkedUs(0)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &AckWndProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MorvaneBenchIdleAck";
    ::RegisterClassA(&wc); // fails harmlessly when already registered
    m_hWndAck = ::CreateWindowA(wc.lpszClassName, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
}

RealInput::~RealInput()
{
    ::DestroyWindow(m_hWndAck);
    ::CloseHandle(m_hMarked);
    ::CloseHandle(m_hIdle);
}

// Disarming makes the first effect of a timed step the only one that counts. The times are stored
// before the event is set, because the worker reads them as soon as its wait ends.
void RealInput::Marked()
{
    if (!g_bArmed)
        return;
    m_llMarked = Now();
    m_dCpuMarkedUs = CpuUsNow();
    g_bArmed = false;
    ::SetEvent(m_hMarked);
}

// Called after the window procedure has handled the message, so the time includes that work. Being
// a hook, it also sees moves made inside the system's move loop. Changes flagged SWP_NOMOVE are
// ignored.
LRESULT CALLBACK RealInput::CallWndProcRetHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && g_pActive != NULL && g_pActive->m_effect == WindowMoved &&
        pMsg->message == WM_WINDOWPOSCHANGED && pMsg->hwnd == g_pActive->m_hWndTarget &&
        (reinterpret_cast<const WINDOWPOS*>(pMsg->lParam)->flags & SWP_NOMOVE) == 0)
        g_pActive->Marked();
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

// WM_TIMER is retrieved only when no posted message, input or paint is waiting, so its arrival
// shows that the thread has caught up. The timer is killed at once to give one signal per request.
LRESULT CALLBACK RealInput::AckWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLE_ACK)
    {
        ::SetTimer(hWnd, 1, USER_TIMER_MINIMUM, NULL);
        return 0;
    }
    if (message == WM_TIMER && g_pActive != NULL)
    {
        ::KillTimer(hWnd, 1);
        ::SetEvent(g_pActive->m_hIdle);
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// The steps need their own thread because a press can start a move loop that holds this one inside
// DispatchMessageA until the release. With WindowMoved, a timed step that leaves the target in
// place times out and fails the run; earlier timings stay in pLatencies.
bool RealInput::Run(const std::vector<RealInputStep>& steps, Effect effect, HWND hWndTarget, Timings* pLatencies)
{
    m_effect = effect;
    m_hWndTarget = hWndTarget;
    g_pActive = this;
    g_bArmed = false;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &CallWndProcRetHook, NULL, ::GetCurrentThreadId());
    const double dTicksPerUs = TicksPerUs();

    bool bOk = true;
    // Reset by hand, because both loops below test it and a wait must not clear it.
    HANDLE hFinished = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread worker([&] {
        for (const RealInputStep& step : steps)
        {
            LONGLONG llSent = 0;
            double dCpuSentUs = 0;
            switch (step.kind)
            {
            case RealInputStep::MoveTo:
                g_ptExpected = step.pt;
                // Armed before the input goes out, or a quick effect could be missed.
                g_bArmed = step.bTimed;
                dCpuSentUs = CpuUsNow();
                llSent = Now();
                SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, step.pt);
                break;
            case RealInputStep::Press: SendMouse(MOUSEEVENTF_LEFTDOWN, {}); break;
            case RealInputStep::Release: SendMouse(MOUSEEVENTF_LEFTUP, {}); break;
            }
            if (step.kind == RealInputStep::MoveTo && step.bTimed)
            {
                if (::WaitForSingleObject(m_hMarked, kStepTimeoutMs) != WAIT_OBJECT_0)
                {
                    bOk = false;
                    break;
                }
                pLatencies->wall.push_back(static_cast<double>(m_llMarked - llSent) / dTicksPerUs);
                // Without the core clock only wall gets an entry, so the two lists can differ in
                // length.
                if (CoreClockIsOpen())
                    pLatencies->cpu.push_back(m_dCpuMarkedUs - dCpuSentUs);
            }
            ::PostMessageA(m_hWndAck, WM_IDLE_ACK, 0, 0);
            // Waiting here keeps the repainting caused by this step out of the next step's time.
            if (::WaitForSingleObject(m_hIdle, kStepTimeoutMs) != WAIT_OBJECT_0)
            {
                bOk = false;
                break;
            }
        }
        g_bArmed = false;
        if (!bOk)
            SendMouse(MOUSEEVENTF_LEFTUP, {}); // a move loop still waiting for it ends
        ::SetEvent(hFinished);
    });

    while (::MsgWaitForMultipleObjects(1, &hFinished, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    {
        MSG msg;
        while (::WaitForSingleObject(hFinished, 0) != WAIT_OBJECT_0 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            // Marked after the dispatch, so the handler's work is included. The position check
            // rejects moves other than the one just sent.
            if (effect == MouseMoveDispatched && msg.message == WM_MOUSEMOVE && msg.hwnd == hWndTarget &&
                msg.pt.x == g_ptExpected.x && msg.pt.y == g_ptExpected.y)
                Marked();
        }
    }
    // The worker uses this function's locals by reference, so it must end before they are
    // released.
    worker.join();
    ::CloseHandle(hFinished);
    ::UnhookWindowsHookEx(hHook);
    ::KillTimer(m_hWndAck, 1);
    g_pActive = NULL;
    return bOk;
}

namespace
{
// The move under way in MoveBackToBack: its window, its points and where it has got to.
struct BackToBack
{
    HWND hWnd = NULL;
    POINT ptFirst = {};
    const std::vector<POINT>* pPath = NULL;
    size_t nNext = 0;    // the next point of the path to send
    bool bStarted = false;
    LONGLONG llStart = 0, llEnd = 0;
    double dCpuStartUs = 0, dCpuEndUs = 0;
};
BackToBack g_backToBack;

// Entering the move loop sends ptFirst, which is not timed. With a path of 3 points, the window's
// first move starts the clock and sends point 0, the next two send points 1 and 2, and the fourth
// stops the clock and releases the button: 3 moves timed.
LRESULT CALLBACK BackToBackHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    BackToBack& move = g_backToBack;
    if (code == HC_ACTION && pMsg->hwnd == move.hWnd)
    {
        if (pMsg->message == WM_ENTERSIZEMOVE && !move.bStarted)
        {
            move.bStarted = true;
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, move.ptFirst);
        }
        else if (pMsg->message == WM_WINDOWPOSCHANGED && move.bStarted &&
                 (reinterpret_cast<const WINDOWPOS*>(pMsg->lParam)->flags & SWP_NOMOVE) == 0)
        {
            // The window has taken the previous move: the next goes at once.
            if (move.nNext == move.pPath->size())
            {
                move.llEnd = Now();
                move.dCpuEndUs = CpuUsNow();
                SendMouse(MOUSEEVENTF_LEFTUP, {});
            }
            else if (move.nNext < move.pPath->size())
            {
                if (move.nNext == 0)
                {
                    move.dCpuStartUs = CpuUsNow();
                    move.llStart = Now();
                }
                SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (*move.pPath)[move.nNext]);
            }
            // Goes one past the path's size after the last move, so later position changes match
            // neither branch.
            ++move.nNext;
        }
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
}

// The two times mean something only when true is returned. path is used through a pointer and must
// stay unchanged until then.
bool MoveBackToBack(HWND hWnd, POINT ptPress, POINT ptFirst, const std::vector<POINT>& path, double* pdWallUs,
                    double* pdCpuUs)
{
    g_backToBack = BackToBack();
    g_backToBack.hWnd = hWnd;
    g_backToBack.ptFirst = ptFirst;
    g_backToBack.pPath = &path;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &BackToBackHook, NULL, ::GetCurrentThreadId());
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ptPress);
    SendMouse(MOUSEEVENTF_LEFTDOWN, {});
    // The press starts the move loop, which runs inside its dispatch until the release.
    const DWORD dwStart = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms.
    while (g_backToBack.llEnd == 0 && ::GetTickCount() - dwStart < kStepTimeoutMs)
    {
        MSG msg;
        if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    ::UnhookWindowsHookEx(hHook);
    const bool bDone = g_backToBack.llEnd != 0;
    if (!bDone)
        SendMouse(MOUSEEVENTF_LEFTUP, {}); // a move loop still waiting for it ends
    *pdWallUs = static_cast<double>(g_backToBack.llEnd - g_backToBack.llStart) / TicksPerUs();
    *pdCpuUs = g_backToBack.dCpuEndUs - g_backToBack.dCpuStartUs;
    return bDone;
}
