#include "UiDriver.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include "afxwin.h"

namespace
{
const UINT WM_STEP_ACK = WM_APP + 0x3A1;
const DWORD kInputSeenTimeoutMs = 1500; // a move onto the cursor's own spot produces nothing
const DWORD kMoveRepeatMs = 40;

// What the UI thread has taken from its queue: set by a WH_GETMESSAGE hook.
struct Seen
{
    std::atomic<UINT> message{ 0 };
    std::atomic<LONG> x{ 0 }, y{ 0 };
    std::atomic<unsigned> count{ 0 };
};
Seen g_seen;
HANDLE g_hSeenEvent = NULL;

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE)
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        const bool bInput = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                            (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                            (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK);
        if (bInput)
        {
            g_seen.message = pMsg->message;
            g_seen.x = pMsg->pt.x;
            g_seen.y = pMsg->pt.y;
            ++g_seen.count;
            ::SetEvent(g_hSeenEvent);
        }
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

struct StepAck
{
    const InputStep* pStep;
    HANDLE hDone;
};

bool InputPending()
{
    MSG msg;
    return ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_INPUT) != FALSE;
}

void CompleteAck(const StepAck* pAck)
{
    if (pAck->pStep != NULL && pAck->pStep->callback)
        pAck->pStep->callback();
    ::SetEvent(pAck->hDone);
}

// A step is acknowledged once the UI thread has taken all the input waiting for it:
// also the moves the platform makes up itself when a window moves under the cursor.
// Posted messages outrank input, so the wait runs on a timer, which ranks below it.
LRESULT CALLBACK AckWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static StepAck* s_pPending = NULL;
    if (message == WM_STEP_ACK)
    {
        StepAck* pAck = reinterpret_cast<StepAck*>(lParam);
        if (!InputPending())
            CompleteAck(pAck);
        else
        {
            s_pPending = pAck;
            ::SetTimer(hWnd, 1, USER_TIMER_MINIMUM, NULL);
        }
        return 0;
    }
    if (message == WM_TIMER && s_pPending != NULL)
    {
        if (!InputPending())
        {
            ::KillTimer(hWnd, 1);
            StepAck* pAck = s_pPending;
            s_pPending = NULL;
            CompleteAck(pAck);
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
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

// Waits until the UI thread has taken an input message matching the step.
bool WaitSeen(unsigned nCountBefore, UINT nMessage, const POINT* pPt, DWORD dwTimeoutMs = kInputSeenTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        if (g_seen.count != nCountBefore && (nMessage == 0 || g_seen.message == nMessage ||
                                             g_seen.message == nMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE))
        {
            if (pPt == NULL || (g_seen.x == pPt->x && g_seen.y == pPt->y))
                return true;
        }
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        ::WaitForSingleObject(g_hSeenEvent, dwTimeoutMs - dwElapsed);
    }
}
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

UiDriver::UiDriver()
{
    g_hSeenEvent = ::CreateEventA(NULL, FALSE, FALSE, NULL);
}

UiDriver::~UiDriver()
{
    ::CloseHandle(g_hSeenEvent);
    g_hSeenEvent = NULL;
}

bool UiDriver::Run(const std::vector<InputStep>& steps, DWORD dwTimeoutMs)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &AckWndProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MorvaneTestAck";
    ::RegisterClassA(&wc); // fails harmlessly when already registered
    HWND hWndAck = ::CreateWindowA(wc.lpszClassName, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    HHOOK hHook = ::SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, NULL, ::GetCurrentThreadId());

    std::atomic<bool> bOk{ true };
    HANDLE hFinished = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread worker([&] {
        HANDLE hDone = ::CreateEventA(NULL, FALSE, FALSE, NULL);
        for (const InputStep& step : steps)
        {
            const unsigned nBefore = g_seen.count;
            switch (step.kind)
            {
            case InputStep::MoveTo:
            {
                // Exact pixels: the cursor is placed, and the platform reports the move
                // (a move onto the cursor's own spot reports nothing). Wine may put the
                // cursor back where an older pointer event left it: place it again.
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
                } while (!WaitSeen(nBefore, WM_MOUSEMOVE, &step.pt, kMoveRepeatMs) &&
                         ::GetTickCount() - dwStart < kInputSeenTimeoutMs);
                break;
            }
            case InputStep::LeftDown: SendMouse(MOUSEEVENTF_LEFTDOWN); WaitSeen(nBefore, 0, NULL); break;
            case InputStep::LeftUp: SendMouse(MOUSEEVENTF_LEFTUP); WaitSeen(nBefore, 0, NULL); break;
            case InputStep::RightDown: SendMouse(MOUSEEVENTF_RIGHTDOWN); WaitSeen(nBefore, 0, NULL); break;
            case InputStep::RightUp: SendMouse(MOUSEEVENTF_RIGHTUP); WaitSeen(nBefore, 0, NULL); break;
            case InputStep::KeyPress:
                SendKey(step.vk, false);
                WaitSeen(nBefore, 0, NULL);
                SendKey(step.vk, true);
                WaitSeen(nBefore + 1, 0, NULL);
                break;
            case InputStep::OnUiThread:
                break;
            }
            // The UI thread acknowledges once it is back for more messages.
            StepAck ack = { &step, hDone };
            ::PostMessageA(hWndAck, WM_STEP_ACK, 0, reinterpret_cast<LPARAM>(&ack));
            if (::WaitForSingleObject(hDone, dwTimeoutMs) != WAIT_OBJECT_0)
            {
                bOk = false; // the UI thread is stuck; the ack may still come, so stop here
                break;
            }
        }
        ::CloseHandle(hDone);
        ::SetEvent(hFinished);
    });

    while (::MsgWaitForMultipleObjects(1, &hFinished, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    {
        MSG msg;
        // A timer that is always due keeps the queue from ever running dry: look for the
        // end of the steps between messages too.
        while (::WaitForSingleObject(hFinished, 0) != WAIT_OBJECT_0 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                continue; // the main window of one test ended; the test goes on
            if (AfxGetApp() == NULL || !AfxGetApp()->PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    worker.join();
    ::CloseHandle(hFinished);
    ::UnhookWindowsHookEx(hHook);
    ::DestroyWindow(hWndAck);
    PumpUntilIdle();
    return bOk;
}

void UiDriver::PumpUntilIdle()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
            continue;
        if (AfxGetApp() == NULL || !AfxGetApp()->PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // A timer comes out only when nothing else waits: the queue is as empty as a
        // timer that is always due lets it be.
        if (msg.message == WM_TIMER)
            break;
    }
    if (CWinApp* pApp = AfxGetApp())
    {
        for (LONG lCount = 0; pApp->OnIdle(lCount); ++lCount)
        {
        }
    }
}
