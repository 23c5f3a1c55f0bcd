// A re-dock while the program is in front does not call for the foreground: the drag
// the rebar takes over keeps the mouse as it is. The fault seam records the calls.
#include "FaultSweepKit.h"

namespace
{
using Foreground = FaultSweepKit;

TEST_F(Foreground, NotCalledForByARedockWhileTheProgramIsInFront)
{
    Prepare(Path::Redock);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(::GetWindowThreadProcessId(::GetForegroundWindow(), NULL), ::GetCurrentThreadId());
    int nCalls = 0;
    for (const SiteCalls& calls : Run(Path::Redock))
        nCalls += calls.site.call == Call::kSetForegroundWindow ? calls.nCalls : 0;
    EXPECT_EQ(nCalls, 0);
    EXPECT_EQ(Breaches(Path::Redock), "");
}
}
