// A UI thread that does not come back to the test: the driver says so, and lets go of
// what the steps hold. Otherwise the test would hang without a word until the runner's
// time is up. And one that is slow to take its input: a double-click stays one.
#include "MainFrameKit.h"
#include "MessageSpy.h"

namespace
{
using StuckUiThread = MainFrameKit;
using SlowUiThread = MainFrameKit;

TEST_F(StuckUiThread, TheDriverReportsItWhileItLasts)
{
    UiDriver::PumpUntilIdle();
    bool bAbortedMeanwhile = false;
    const std::vector<InputStep> steps = { InputStep::Call([&] {
        // Away, taking no message: the driver gives the step up, reports it with the
        // windows that had the focus and the activation (the main frame's), and then
        // posts the end of the run.
        const DWORD dwStart = ::GetTickCount();
        while (!bAbortedMeanwhile && ::GetTickCount() - dwStart < 5000)
        {
            bAbortedMeanwhile = (HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) != 0;
            ::Sleep(10);
        }
    }) };
    EXPECT_FALSE(m_driver.Run(steps, 300));
    EXPECT_TRUE(bAbortedMeanwhile) << "the report waited for the UI thread";
}

// Steps that end inside a loop they began (a floating frame's move by its caption, the
// button still down): each was acknowledged from inside the loop, and nothing else
// would end it.
TEST_F(StuckUiThread, ALoopThatOutlivesTheStepsIsReportedAndEnded)
{
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(ToolBar(), { 300, 300 });
    ASSERT_NE(pFrame, nullptr);
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);
    // Onto the caption from beside it: the press comes where the pointer really is.
    const std::vector<InputStep> steps = { InputStep::Move(ptCaption.x - 6, ptCaption.y), InputStep::Move(ptCaption),
                                           InputStep::Press(), InputStep::Move(ptCaption.x + 30, ptCaption.y + 20) };
    EXPECT_FALSE(m_driver.Run(steps, 1000));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Each button message taken late, as on a busy machine: the two presses of a
// double-click still come within the double-click time.
TEST_F(SlowUiThread, ADoubleClickStaysOneWhenTheUiThreadTakesItsInputLate)
{
    struct SlowHook
    {
        static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
        {
            const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
            if (code == HC_ACTION && wParam == PM_REMOVE && pMsg->message >= WM_LBUTTONDOWN &&
                pMsg->message <= WM_LBUTTONDBLCLK)
                ::Sleep(::GetDoubleClickTime() / 2);
            return ::CallNextHookEx(NULL, code, wParam, lParam);
        }
    };
    HHOOK hHook = ::SetWindowsHookExA(WH_GETMESSAGE, &SlowHook::Proc, NULL, ::GetCurrentThreadId());
    MessageSpy spy({ WM_LBUTTONDBLCLK });
    const RECT rcView = WindowRect(View());
    const POINT pt = { (rcView.left + rcView.right) / 2, (rcView.top + rcView.bottom) / 2 };
    const bool bRan = m_driver.Run({ InputStep::Move(pt), InputStep::DoubleClickPress(), InputStep::Release() });
    ::UnhookWindowsHookEx(hHook);
    ASSERT_TRUE(bRan);
    EXPECT_EQ(spy.For(View()).size(), 1u);
}
}
