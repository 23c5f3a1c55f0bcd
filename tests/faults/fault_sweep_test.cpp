// Every fallible platform call that the program makes on four of the user's paths, made
// to fail in turn, one per case: the program must survive each with nothing lost.
#include <vector>
#include "FaultSweepKit.h"

namespace
{
// The calls each path makes, by kind: the least that PathCallsTest below counts. A
// drag may take a move step more now and then (Wine reports the pointer where an older
// event left it, once, and then where it is), which repeats the calls of a step; paints
// come when the queue runs dry, so a path may paint once more, or (a detach) not at all.
// Each count here is a case of the sweep, the Nth call of its kind failing.
struct PathCalls
{
    Path path;
    Call call;
    int nCalls;
};
const PathCalls kCalls[] = {
    { Path::Detach, Call::CreateWindowExA, 2 },
    { Path::Detach, Call::SetParent, 1 },
    { Path::Detach, Call::SetWindowPos, 11 },
    { Path::Detach, Call::ShowWindow, 2 },
    { Path::Detach, Call::RedrawWindow, 1 },
    { Path::Detach, Call::SetWindowLongPtrA_, 2 },
    { Path::Detach, Call::SetWindowsHookExA, 2 },
    { Path::Detach, Call::LoadCursorA, 3 },
    { Path::Detach, Call::AdjustWindowRectEx, 2 },
    { Path::Detach, Call::GetWindowRect, 8 },
    { Path::Detach, Call::GetClientRect, 5 },
    { Path::Detach, Call::GetCursorPos, 1 },
    { Path::Detach, Call::MapWindowPoints, 2 },
    { Path::Detach, Call::SetCapture, 1 },
    { Path::Detach, Call::ReleaseCapture, 2 },
    { Path::Detach, Call::RbGetBandInfo, 4 },
    { Path::Detach, Call::RbShowBand, 1 },
    { Path::Detach, Call::RbDeleteBand, 1 },
    { Path::Detach, Call::BeginPaint, 0 },

    { Path::Redock, Call::DestroyWindow, 1 },
    { Path::Redock, Call::SetWindowPos, 7 },
    { Path::Redock, Call::RedrawWindow, 1 },
    { Path::Redock, Call::SetWindowLongPtrA_, 2 },
    { Path::Redock, Call::GetWindowRect, 7 },
    { Path::Redock, Call::GetClientRect, 7 },
    { Path::Redock, Call::GetCursorPos, 3 },
    { Path::Redock, Call::MapWindowPoints, 4 },
    { Path::Redock, Call::SetForegroundWindow, 0 }, // only when the program is not in the foreground
    { Path::Redock, Call::PostMessageA, 1 },
    { Path::Redock, Call::RbGetBandInfo, 1 },
    { Path::Redock, Call::RbInsertBand, 1 },
    { Path::Redock, Call::BeginPaint, 1 },

    { Path::PickUp, Call::SetWindowPos, 4 },
    { Path::PickUp, Call::GetWindowRect, 6 },
    { Path::PickUp, Call::GetClientRect, 4 },
    { Path::PickUp, Call::GetCursorPos, 4 },
    { Path::PickUp, Call::MapWindowPoints, 4 },
    { Path::PickUp, Call::SetCapture, 1 },
    { Path::PickUp, Call::ReleaseCapture, 1 },

    { Path::ViewToolbar, Call::SetWindowPos, 2 },
    { Path::ViewToolbar, Call::ShowWindow, 1 },
    { Path::ViewToolbar, Call::GetWindowRect, 2 },
    { Path::ViewToolbar, Call::GetClientRect, 1 },
    { Path::ViewToolbar, Call::RbGetBandInfo, 1 },
    { Path::ViewToolbar, Call::RbShowBand, 1 },
    { Path::ViewToolbar, Call::BeginPaint, 0 },
};

struct Fault
{
    Path path;
    Call call;
    int nAt;
};

std::vector<Fault> AllFaults()
{
    std::vector<Fault> faults;
    for (const PathCalls& row : kCalls)
    {
        for (int n = 1; n <= row.nCalls; ++n)
        {
            faults.push_back({ row.path, row.call, n });
        }
    }
    return faults;
}

// The calls a path makes are those the sweep fails: a call added to a path, or one that
// went away, shows here first.
class PathCallsTest : public FaultSweepKit, public ::testing::WithParamInterface<Path>
{
};

TEST_P(PathCallsTest, AreTheSweepsCases)
{
    const Path path = GetParam();
    Prepare(path);
    ASSERT_FALSE(HasFatalFailure());
    const CallCounts counts = Run(path);
    std::vector<bool> bListed(kCallKinds, false);
    for (const PathCalls& row : kCalls)
    {
        if (row.path != path)
            continue;
        bListed[static_cast<size_t>(row.call)] = true;
        EXPECT_GE(counts[static_cast<size_t>(row.call)], row.nCalls) << CallName(row.call);
    }
    for (int i = 0; i < kCallKinds; ++i)
    {
        if (!bListed[static_cast<size_t>(i)])
        {
            EXPECT_EQ(counts[static_cast<size_t>(i)], 0) << CallName(static_cast<Call>(i)) << " is not swept";
        }
    }
    EXPECT_EQ(Breaches(path), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, PathCallsTest,
                         ::testing::Values(Path::Detach, Path::Redock, Path::PickUp, Path::ViewToolbar),
                         [](const ::testing::TestParamInfo<Path>& info) { return PathName(info.param); });

class FaultSweep : public FaultSweepKit, public ::testing::WithParamInterface<Fault>
{
};

// After the one failure: each bar in one place and showing as before or as asked, no
// empty frame or band, no capture left, a plain detach and re-dock that work, and the
// USER and GDI objects back where they were.
TEST_P(FaultSweep, NothingIsLost)
{
    const Fault fault = GetParam();
    Prepare(fault.path);
    ASSERT_FALSE(HasFatalFailure());
    Run(fault.path, fault.call, fault.nAt);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(FaultSeam::Injected()) << "the path made fewer calls than the sweep counts";
    EXPECT_EQ(Breaches(fault.path), "");
    ASSERT_EQ(RecoverAndCycle(), "");
    const GuiObjectCounts recovered = CountGuiObjects();
    EXPECT_EQ(recovered.nUser, m_guiStart.nUser);
    // The program makes no GDI object on these paths but the paint's device context;
    // Wine keeps some for windows in places it has not drawn them before. What is kept
    // stays: another cycle leaves the count as it is.
    ASSERT_EQ(RecoverAndCycle(), "");
    const GuiObjectCounts again = CountGuiObjects();
    EXPECT_EQ(again.nUser, m_guiStart.nUser);
    EXPECT_EQ(again.nGdi, recovered.nGdi);
}

INSTANTIATE_TEST_SUITE_P(EachCall, FaultSweep, ::testing::ValuesIn(AllFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(PathName(info.param.path)) + "_" + CallName(info.param.call) + "_" +
                                    std::to_string(info.param.nAt);
                         });
}
