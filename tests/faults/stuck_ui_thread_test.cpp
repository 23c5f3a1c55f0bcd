// A UI thread that does not come back to the test: the driver says so, and lets go of
// what the steps hold. Otherwise the test would hang without a word until the runner's
// time is up.
#include "MainFrameKit.h"

namespace
{
using StuckUiThread = MainFrameKit;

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
}
