// The program's message loop ends once the main window is gone, also when the main
// window is closed from outside during the system's own move of it, whose loop takes
// the quit message.
#include <atomic>
#include <thread>
#include "Desktop.h"
#include "MovesKit.h"

namespace
{
const int kWatchdogCode = 77; // what the loop returns when only the watchdog ended it

void SendMouse(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

bool InMoveLoop(DWORD dwThread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(dwThread, &info) && info.hwndCapture != NULL;
}

bool WaitFor(const std::function<bool()>& done, DWORD dwMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - dwStart > dwMs)
            return false;
        ::Sleep(10);
    }
    return true;
}

using MessageLoop = MovesKit;

TEST_F(MessageLoop, EndsWhenTheMainWindowClosesDuringItsOwnMove)
{
    SKIP_UNDER_WINDOW_MANAGER("it moves the main window itself: the system's move loop never runs in the program");
    HWND hWndMain = Frame()->m_hWnd;
    const RECT rc = WindowRect(hWndMain);
    POINT ptClient = { 0, 0 };
    ::ClientToScreen(hWndMain, &ptClient);
    const POINT ptCaption = { (rc.left + rc.right) / 2, rc.top + 6 };
    ASSERT_EQ(::SendMessageA(hWndMain, WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
    ASSERT_TRUE(::SetCursorPos(ptCaption.x, ptCaption.y));
    UiDriver::PumpUntilIdle();

    const DWORD dwUiThread = ::GetCurrentThreadId();
    std::atomic<bool> bRunEnded{ false };
    std::atomic<bool> bInMove{ false }, bClosed{ false };
    std::thread user([&] {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        bInMove = WaitFor([&] { return InMoveLoop(dwUiThread); }, 5000);
        ::SetCursorPos(ptCaption.x + 30, ptCaption.y + 20);
        ::Sleep(100);
        ::PostMessageA(hWndMain, WM_CLOSE, 0, 0); // another program closes it
        bClosed = WaitFor([&] { return !::IsWindow(hWndMain); }, 5000);
        SendMouse(MOUSEEVENTF_LEFTUP);
        if (!WaitFor([&] { return bRunEnded.load(); }, 5000))
            ::PostThreadMessageA(dwUiThread, WM_QUIT, kWatchdogCode, 0);
    });
    const int nExitCode = AfxGetApp()->Run();
    bRunEnded = true;
    user.join();

    EXPECT_TRUE(bInMove);
    EXPECT_TRUE(bClosed);
    EXPECT_EQ(nExitCode, 0);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}
}
