#include "UiDriver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "Desktop.h"
#include "afxwin.h"

namespace
{
const UINT WM_STEP_ACK = WM_APP + 0x3A1;
const UINT WM_KEY_STATE = WM_APP + 0x3A2; // answers the UI thread's GetKeyState(wParam)
const UINT WM_STEPS_ABORTED = WM_APP + 0x3A3;
const DWORD kInputSeenTimeoutMs = 1500; // a move onto the cursor's own spot produces nothing
const DWORD kMoveRepeatMs = 40;
const int kStrayStepsToFail = 3;
// Under a window manager, the least time between steps of a window's move (a top-level
// window holds the mouse), as a mouse reports some 125 moves a second: the window
// manager's own work on a window the steps just made (it focuses a new floating frame)
// comes in its own time, and steps faster than any mouse can outrun it.
const DWORD kWindowManagerMovePaceMs = 8;

// The program's own loop idles once its queue is empty after a message that made it
// busy, until OnIdle has nothing more to do, and then waits for the next message. The
// tests pump by the same rule: idle time follows a message, never a clock.
bool g_bIdleDue = true; // as the loop starts
LONG g_lIdleCount = 0;

void DispatchAsTheLoop(MSG& msg)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || !pApp->PreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (pApp != NULL && pApp->IsIdleMessage(&msg))
    {
        g_bIdleDue = true;
        g_lIdleCount = 0;
    }
}

void IdleAsTheLoop()
{
    MSG msg;
    while (g_bIdleDue && AfxGetApp() != NULL && !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
    {
        if (!AfxGetApp()->OnIdle(g_lIdleCount++))
            g_bIdleDue = false;
    }
}

bool TopLevelHoldsCapture(DWORD dwThread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(dwThread, &info) && info.hwndCapture != NULL &&
           ::GetAncestor(info.hwndCapture, GA_ROOT) == info.hwndCapture;
}

bool InputPending()
{
    MSG msg;
    return ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_INPUT) != FALSE;
}

void SendMouse(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

void SendKey(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(input));
}

// Wine takes the state of Ctrl, Shift and Alt from the X server at every pointer event:
// a modifier pressed with SendInput alone is up again at the next mouse move. So a
// modifier that is held goes down and up where the X server sees it (XTest, through
// xdotool); where there is no X server, through SendInput.
const char* XKeyName(WORD vk)
{
    switch (vk)
    {
    case VK_CONTROL: return "ctrl";
    case VK_SHIFT: return "shift";
    case VK_MENU: return "alt";
    default: return NULL;
    }
}

bool SendXKey(WORD vk, bool bUp)
{
    const char* pszKey = XKeyName(vk);
    if (pszKey == NULL)
        return false;
    char szArguments[32];
    wsprintfA(szArguments, "%s %s", bUp ? "keyup" : "keydown", pszKey);
    return RunXdotool(szArguments);
}

void SendHeldKey(WORD vk, bool bUp)
{
    if (!SendXKey(vk, bUp))
        SendKey(vk, bUp);
}

std::string Describe(HWND hWnd, DWORD dwUiThread)
{
    if (hWnd == NULL)
        return "none";
    char szClass[64] = "", szTitle[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    // The title as the window keeps it, without a message: GetWindowText sends
    // WM_GETTEXT to a window of another thread of the process, and the report this is
    // for is made when the UI thread answers nothing.
    WCHAR szTitleW[64] = L"";
    ::InternalGetWindowText(hWnd, szTitleW, 64);
    ::WideCharToMultiByte(CP_ACP, 0, szTitleW, -1, szTitle, sizeof(szTitle), NULL, NULL);
    DWORD dwProcess = 0;
    const DWORD dwThread = ::GetWindowThreadProcessId(hWnd, &dwProcess);
    char sz[256];
    std::snprintf(sz, sizeof(sz), "%p (%s \"%s\"%s)", static_cast<void*>(hWnd), szClass, szTitle,
                  dwProcess != ::GetCurrentProcessId() ? ", another program's"
                  : dwThread != dwUiThread         ? ", another thread's"
                                                   : "");
    return sz;
}

const char* StepName(InputStep::Kind kind)
{
    switch (kind)
    {
    case InputStep::MoveTo: return "a move";
    case InputStep::LeftDown: return "a press of the left button";
    case InputStep::LeftUp: return "a release of the left button";
    case InputStep::RightDown: return "a press of the right button";
    case InputStep::RightUp: return "a release of the right button";
    case InputStep::KeyPress: return "a key";
    case InputStep::OnUiThread: return "a call";
    case InputStep::LeftClick: return "a click";
    case InputStep::LeftClickAndPress: return "a double-click's click and second press";
    case InputStep::KeyDown: return "a key held down";
    case InputStep::KeyUp: return "a held key let go";
    case InputStep::XClick: return "a click through the X server";
    case InputStep::XLeftDown: return "a press through the X server";
    case InputStep::XMoveTo: return "a move through the X server";
    }
    return "a step";
}
}

bool RunXdotool(const char* pszArguments)
{
    std::string strCommand = std::string("/usr/bin/xdotool ") + pszArguments;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    ::WaitForSingleObject(pi.hProcess, 10000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}

bool ReleaseThroughX()
{
    return RunXdotool("mouseup 1");
}

std::vector<InputStep> Glide(POINT from, POINT to, int nStep)
{
    const int nDistance = std::max(std::abs(static_cast<int>(to.x - from.x)), std::abs(static_cast<int>(to.y - from.y)));
    const int nCount = std::max(1, (nDistance + nStep - 1) / nStep);
    std::vector<InputStep> steps;
    for (int i = 1; i <= nCount; ++i)
        steps.push_back(InputStep::Move(from.x + (to.x - from.x) * i / nCount, from.y + (to.y - from.y) * i / nCount));
    return steps;
}

void Append(std::vector<InputStep>& steps, const std::vector<InputStep>& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
}

void FromOutside(const std::function<void()>& fn)
{
    HANDLE hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread outside([&] {
        fn();
        ::SetEvent(hDone);
    });
    // Only what is sent: posted messages and input stay queued for whoever comes next.
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0)
    {
        MSG msg;
        ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    outside.join();
    ::CloseHandle(hDone);
}

void PostFromOutside(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FromOutside([=] { ::PostMessageA(hWnd, message, wParam, lParam); });
}

UiDriver* UiDriver::s_pRunning = NULL;

UiDriver::UiDriver() : m_hSeenEvent(::CreateEventA(NULL, FALSE, FALSE, NULL)), m_pPendingAck(NULL)
{
}

// Says which step failed and where the input would have gone.
void UiDriver::ReportStrayStep(size_t nStep, size_t nSteps, const InputStep& step, const char* pszWhat) const
{
    const DWORD dwUiThread = m_dwUiThread;
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(dwUiThread, &info);
    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    std::fprintf(stderr,
                 "UiDriver: step %u of %u, %s (at %ld, %ld), %s.\n  focus: %s\n  active: %s\n  capture: %s\n"
                 "  foreground: %s\n  under the cursor at (%ld, %ld): %s\n",
                 static_cast<unsigned>(nStep + 1), static_cast<unsigned>(nSteps), StepName(step.kind), step.pt.x,
                 step.pt.y, pszWhat, Describe(info.hwndFocus, dwUiThread).c_str(),
                 Describe(info.hwndActive, dwUiThread).c_str(), Describe(info.hwndCapture, dwUiThread).c_str(),
                 Describe(::GetForegroundWindow(), dwUiThread).c_str(), ptCursor.x, ptCursor.y,
                 Describe(::WindowFromPoint(ptCursor), dwUiThread).c_str());
    std::fflush(stderr);
}

UiDriver::~UiDriver()
{
    ::CloseHandle(m_hSeenEvent);
}

LRESULT CALLBACK UiDriver::GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    UiDriver* pDriver = s_pRunning;
    if (code == HC_ACTION && wParam == PM_REMOVE && pDriver != NULL)
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        const bool bInput = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                            (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                            (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK);
        if (bInput)
        {
            pDriver->m_nSeenMessage = pMsg->message;
            pDriver->m_xSeen = pMsg->pt.x;
            pDriver->m_ySeen = pMsg->pt.y;
            ++pDriver->m_nSeenCount;
            ::SetEvent(pDriver->m_hSeenEvent);
        }
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

namespace
{
void CompleteAck(const InputStep* pStep, HANDLE hDone)
{
    if (pStep != NULL && pStep->callback)
        pStep->callback();
    ::SetEvent(hDone);
}
}

// A step is acknowledged once the UI thread has taken all the input waiting for it:
// also the moves the platform makes up itself when a window moves under the cursor.
// Posted messages outrank input, so the wait runs on a timer, which ranks below it.
LRESULT CALLBACK UiDriver::AckWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UiDriver* pDriver = s_pRunning;
    if (message == WM_KEY_STATE)
        return static_cast<USHORT>(::GetKeyState(static_cast<int>(wParam)));
    if (message == WM_STEP_ACK && pDriver != NULL)
    {
        StepAck* pAck = reinterpret_cast<StepAck*>(lParam);
        if (!InputPending())
            CompleteAck(pAck->pStep, pAck->hDone);
        else
        {
            pDriver->m_pPendingAck = pAck;
            ::SetTimer(hWnd, 1, USER_TIMER_MINIMUM, NULL);
        }
        return 0;
    }
    if (message == WM_TIMER && pDriver != NULL && pDriver->m_pPendingAck != NULL)
    {
        if (!InputPending())
        {
            ::KillTimer(hWnd, 1);
            StepAck* pAck = pDriver->m_pPendingAck;
            pDriver->m_pPendingAck = NULL;
            CompleteAck(pAck->pStep, pAck->hDone);
        }
        return 0;
    }
    if (message == WM_STEPS_ABORTED)
    {
        // Whatever move or drag the steps began ends with the capture it holds.
        ::ReleaseCapture();
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Waits until the UI thread has taken an input message matching the step.
bool UiDriver::WaitSeen(unsigned nCountBefore, UINT nMessage, const POINT* pPt, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        const UINT nSeen = m_nSeenMessage;
        if (m_nSeenCount != nCountBefore &&
            (nMessage == 0 || nSeen == nMessage || nSeen == nMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE))
        {
            if (pPt == NULL || (m_xSeen == pPt->x && m_ySeen == pPt->y))
                return true;
        }
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        ::WaitForSingleObject(m_hSeenEvent, dwTimeoutMs - dwElapsed);
    }
}

bool UiDriver::RunStep(const InputStep& step)
{
    const unsigned nBefore = m_nSeenCount;
    bool bSeen = true;
    switch (step.kind)
    {
    case InputStep::MoveTo:
    {
        // Exact pixels: the cursor is placed, and the platform reports the move (a move
        // onto the cursor's own spot reports nothing). Wine may put the cursor back where
        // an older pointer event left it: place it again.
        POINT ptNow;
        ::GetCursorPos(&ptNow);
        if (ptNow.x == step.pt.x && ptNow.y == step.pt.y)
            break;
        const DWORD dwStart = ::GetTickCount();
        do
        {
            POINT ptCursor;
            if (!::GetCursorPos(&ptCursor) || ptCursor.x != step.pt.x || ptCursor.y != step.pt.y)
                ::SetCursorPos(step.pt.x, step.pt.y);
            bSeen = WaitSeen(nBefore, WM_MOUSEMOVE, &step.pt, kMoveRepeatMs);
        } while (!bSeen && ::GetTickCount() - dwStart < kInputSeenTimeoutMs);
        break;
    }
    case InputStep::LeftDown:
    case InputStep::LeftUp:
    case InputStep::RightDown:
    case InputStep::RightUp:
    {
        const bool bRight = step.kind == InputStep::RightDown || step.kind == InputStep::RightUp;
        const bool bDown = step.kind == InputStep::LeftDown || step.kind == InputStep::RightDown;
        SendMouse(bRight ? (bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                         : (bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
        (bRight ? m_bRightDown : m_bLeftDown) = bDown;
        bSeen = WaitSeen(nBefore, 0, NULL, kInputSeenTimeoutMs);
        break;
    }
    case InputStep::KeyPress:
        SendKey(step.vk, false);
        bSeen = WaitSeen(nBefore, 0, NULL, kInputSeenTimeoutMs);
        SendKey(step.vk, true);
        bSeen = WaitSeen(nBefore + 1, 0, NULL, kInputSeenTimeoutMs) && bSeen;
        break;
    case InputStep::LeftClick:
    {
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, click, sizeof(INPUT));
        bSeen = WaitSeen(nBefore, 0, NULL, kInputSeenTimeoutMs);
        bSeen = WaitSeen(nBefore + 1, 0, NULL, kInputSeenTimeoutMs) && bSeen;
        break;
    }
    case InputStep::LeftClickAndPress:
    {
        INPUT presses[3] = {};
        for (INPUT& input : presses)
            input.type = INPUT_MOUSE;
        presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        presses[2].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        ::SendInput(3, presses, sizeof(INPUT));
        m_bLeftDown = true;
        for (unsigned i = 0; i < 3; ++i)
            bSeen = WaitSeen(nBefore + i, 0, NULL, kInputSeenTimeoutMs) && bSeen;
        break;
    }
    case InputStep::KeyDown:
    case InputStep::KeyUp:
    {
        // Done once the UI thread's own key state says so. A key that comes through the
        // X server may reach the queue after a mouse move made meanwhile, and its
        // message may come twice, the first not yet the one that sets the key state.
        const bool bUp = step.kind == InputStep::KeyUp;
        SendHeldKey(step.vk, bUp);
        const DWORD dwStart = ::GetTickCount();
        DWORD_PTR dwState = 0;
        while (::SendMessageTimeoutA(m_hWndAck, WM_KEY_STATE, step.vk, 0, SMTO_NORMAL, kInputSeenTimeoutMs, &dwState) &&
               (static_cast<SHORT>(dwState) < 0) == bUp && ::GetTickCount() - dwStart < kInputSeenTimeoutMs)
            ::Sleep(5);
        m_heldKeys.erase(std::remove(m_heldKeys.begin(), m_heldKeys.end(), step.vk), m_heldKeys.end());
        if (!bUp)
            m_heldKeys.push_back(step.vk);
        break;
    }
    case InputStep::XLeftDown:
        bSeen = RunXdotool("mousedown 1") && WaitSeen(nBefore, 0, NULL, kInputSeenTimeoutMs);
        m_bLeftDown = true;
        break;
    case InputStep::XMoveTo:
    {
        char szArguments[64];
        wsprintfA(szArguments, "mousemove %ld %ld", step.pt.x, step.pt.y);
        bSeen = RunXdotool(szArguments) && WaitSeen(nBefore, WM_MOUSEMOVE, &step.pt, kInputSeenTimeoutMs);
        break;
    }
    case InputStep::XClick:
    {
        char szArguments[64];
        wsprintfA(szArguments, "mousemove %ld %ld click 1", step.pt.x, step.pt.y);
        RunXdotool(szArguments);
        break;
    }
    case InputStep::OnUiThread:
        break;
    }
    return bSeen;
}

bool UiDriver::Run(const std::vector<InputStep>& steps, DWORD dwTimeoutMs)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &AckWndProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MorvaneTestAck";
    ::RegisterClassA(&wc); // fails harmlessly when already registered
    HWND hWndAck = ::CreateWindowA(wc.lpszClassName, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    m_hWndAck = hWndAck;
    s_pRunning = this;
    m_pPendingAck = NULL;
    m_dwUiThread = ::GetCurrentThreadId();
    m_bLeftDown = m_bRightDown = false;
    HHOOK hHook = ::SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, NULL, ::GetCurrentThreadId());

    std::atomic<bool> bOk{ true };
    HANDLE hFinished = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE hBack = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread worker([&] {
        // Let go of what the steps hold, and end the UI thread's move or drag, so that
        // it comes back to the test.
        auto letGo = [&] {
            if (m_bLeftDown)
                SendMouse(MOUSEEVENTF_LEFTUP);
            if (m_bRightDown)
                SendMouse(MOUSEEVENTF_RIGHTUP);
            ::PostMessageA(hWndAck, WM_STEPS_ABORTED, 0, 0);
        };
        HANDLE hDone = ::CreateEventA(NULL, FALSE, FALSE, NULL);
        int nStrayInARow = 0;
        for (size_t nStep = 0; nStep < steps.size(); ++nStep)
        {
            const InputStep& step = steps[nStep];
            // One step's input may rightly miss the program (a release after its window
            // went, a move the platform merged); several in a row went somewhere else.
            const DWORD dwStepStart = ::GetTickCount();
            nStrayInARow = RunStep(step) ? 0 : nStrayInARow + 1;
            if (nStrayInARow >= kStrayStepsToFail && !m_bInputMayLeave)
            {
                ReportStrayStep(nStep, steps.size(), step,
                                "is the last of several in a row whose input never reached the program's UI thread");
                bOk = false;
                break;
            }
            // The UI thread acknowledges once it is back for more messages.
            StepAck ack = { &step, hDone };
            ::PostMessageA(hWndAck, WM_STEP_ACK, 0, reinterpret_cast<LPARAM>(&ack));
            if (::WaitForSingleObject(hDone, dwTimeoutMs) != WAIT_OBJECT_0)
            {
                // The UI thread is stuck; the ack may still come, so stop here.
                ReportStrayStep(nStep, steps.size(), step, "was not acknowledged: the UI thread did not come back");
                bOk = false;
                break;
            }
            const DWORD dwStepMs = ::GetTickCount() - dwStepStart;
            if (step.kind != InputStep::OnUiThread && WindowManagerName() != NULL &&
                dwStepMs < kWindowManagerMovePaceMs && TopLevelHoldsCapture(m_dwUiThread))
                ::Sleep(kWindowManagerMovePaceMs - dwStepMs);
        }
        if (!bOk)
            letGo();
        // Nothing stays held for the next run, also when a step was not acknowledged.
        for (WORD vk : m_heldKeys)
            SendHeldKey(vk, true);
        m_heldKeys.clear();
        ::CloseHandle(hDone);
        ::SetEvent(hFinished);
        // The UI thread comes back to the test once the steps are done, unless a loop
        // that they began (a move, a drag) goes on without them: every step was
        // acknowledged from inside it, and nothing else would end it.
        if (!steps.empty() && ::WaitForSingleObject(hBack, dwTimeoutMs) != WAIT_OBJECT_0)
        {
            ReportStrayStep(steps.size() - 1, steps.size(), steps.back(),
                            "was the last, and the UI thread did not come back from a loop the steps began");
            bOk = false;
            letGo();
        }
    });

    // The idle time looks into the queue, so the wait wakes for what is there already,
    // not only for what comes after.
    while (::MsgWaitForMultipleObjectsEx(1, &hFinished, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
    {
        MSG msg;
        // A timer that is always due keeps the queue from ever running dry: look for the
        // end of the steps between messages too.
        while (::WaitForSingleObject(hFinished, 0) != WAIT_OBJECT_0 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                continue; // the main window of one test ended; the test goes on
            DispatchAsTheLoop(msg);
        }
        if (::WaitForSingleObject(hFinished, 0) != WAIT_OBJECT_0)
            IdleAsTheLoop();
    }
    ::SetEvent(hBack);
    worker.join();
    ::CloseHandle(hBack);
    ::CloseHandle(hFinished);
    ::UnhookWindowsHookEx(hHook);
    ::DestroyWindow(hWndAck);
    s_pRunning = NULL;
    PumpUntilIdle();
    return bOk;
}

bool UiDriver::PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        PumpUntilIdle();
        if (done())
            return true;
        if (::GetTickCount() - dwStart >= dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
}

void UiDriver::PumpUntilIdle()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;
        DispatchAsTheLoop(msg);
        // A timer comes out only when nothing else waits: the queue is as empty as a
        // timer that is always due lets it be.
        if (msg.message == WM_TIMER)
            break;
    }
    IdleAsTheLoop();
}
