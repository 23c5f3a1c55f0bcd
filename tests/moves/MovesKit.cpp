#include "MovesKit.h"

#include <thread>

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

void MovesKit::FloatBar(CControlBar* pBar, POINT ptFrame)
{
    HWND hBar = pBar->m_hWnd;
    const POINT ptGrip = GripperOf(hBar);
    const POINT ptOut = { ptFrame.x + 10, ptFrame.y + 10 }; // the frame's corner lies 10 pixels up and left
    // Straight down out of the rebar, then across.
    std::vector<InputStep> steps = DragOut(hBar, { ptGrip.x, ptOut.y });
    Append(steps, Glide({ ptGrip.x, ptOut.y }, ptOut));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(hBar);
    ASSERT_NE(pFrame, nullptr);
    m_hWndFloat = pFrame->m_hWnd;
    ASSERT_EQ(BandOf(hBar), -1);
    ASSERT_EQ(CPoint(CRect(SettledWindowRect(m_hWndFloat)).TopLeft()), CPoint(ptFrame));
    ASSERT_EQ(::GetCapture(), nullptr);
}

HWND MovesKit::FloatingFrame() const
{
    const std::vector<CMiniDockFrameWnd*> frames = FloatingFrames();
    EXPECT_LE(frames.size(), 1u);
    return frames.size() == 1 ? frames[0]->m_hWnd : NULL;
}
