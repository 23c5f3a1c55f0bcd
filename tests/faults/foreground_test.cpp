// A re-dock while the program is in front does not call for the foreground: the drag
// the rebar takes over keeps the mouse as it is. The fault seam counts the calls.
#include "FaultSweepKit.h"

namespace
{
using Foreground = FaultSweepKit;

TEST_F(Foreground, NotCalledForByARedockWhileTheProgramIsInFront)
{
    Prepare(Path::Redock);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(::GetWindowThreadProcessId(::GetForegroundWindow(), NULL), ::GetCurrentThreadId());
    const CallCounts counts = Run(Path::Redock);
    EXPECT_EQ(counts[static_cast<size_t>(Call::SetForegroundWindow)], 0);
    EXPECT_EQ(Breaches(Path::Redock), "");
}
}
