// A UI thread that never comes back from a step: the driver says so while it is still
// away. A report that waited for that thread would never come, and the test would hang
// without a word until the runner's time is up.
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
}
