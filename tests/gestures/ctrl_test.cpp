// Ctrl held while a floating frame moves keeps it floating, over the rebar too; let go,
// the next step of the same move docks it as usual.
#include "GesturesKit.h"

namespace
{
enum class Move { DragOut, PickUp };

struct CtrlCase
{
    Move move;
    bool bLetGoMidMove; // Ctrl goes up over the rebar, the button still down
};

void PrintTo(const CtrlCase& c, std::ostream* os)
{
    *os << (c.move == Move::DragOut ? "drag-out" : "pick-up") << (c.bLetGoMidMove ? ", Ctrl let go" : ", Ctrl held");
}

class CtrlHeld : public GesturesKit, public ::testing::WithParamInterface<CtrlCase>
{
};
}

// Both kinds of move come to the rebar with the button down and Ctrl held. The state in mid-move
// is gone once Run returns, so calls placed between the input steps note it, and the expectations
// follow after the run.
TEST_P(CtrlHeld, KeepsTheFrameFloatingOverTheReBar)
{
    const CtrlCase& c = GetParam();
    CControlBar* pBar = ToolBar();
    std::vector<InputStep> steps;
    POINT ptFrom;
    if (c.move == Move::DragOut)
    {
        ptFrom = Below(pBar, 80);
        steps = DragOut(pBar, ptFrom);
    }
    else
    {
        // Float ends with the button up, so this branch adds a press on the caption; the steps of
        // DragOut leave the button down.
        CMiniReBarDockFrameWnd* pFrame = Float(pBar);
        ASSERT_NE(pFrame, nullptr);
        ptFrom = HitTestPoint(pFrame->m_hWnd, HTCAPTION);
        steps = { InputStep::Move(ptFrom), InputStep::Press() };
    }
    HWND hFrame = NULL;
    // Looked up when the step runs: in a drag-out there is no frame yet while the steps are being
    // built.
    steps.push_back(InputStep::Call([&] { hFrame = FloatingFrameOf(pBar) != NULL ? FloatingFrameOf(pBar)->m_hWnd : NULL; }));
    steps.push_back(InputStep::HoldKey(VK_CONTROL));
    // Onto the rebar and along it, each step well inside the docking margin.
    const RECT rcReBar = WindowRect(ReBar());
    // With a rebar from y 20 to 80, the pointer comes in at 74 and then glides up to 26, 100
    // pixels further right.
    const POINT ptOver = { ptFrom.x + 30, rcReBar.bottom - 6 };
    Append(steps, Glide(ptFrom, ptOver));
    Append(steps, Glide(ptOver, { ptOver.x + 100, rcReBar.top + 6 }));
    struct Seen
    {
        bool bFloating = false;
        // No real count is -1, so a note that did not run cannot pass for an empty rebar.
        int nBands = -1;
        HWND hWndCapture = NULL;
    } held, released;
    auto note = [&](Seen& seen) {
        return InputStep::Call([&] {
            // The handle must match as well: another frame in place of the first does not count as
            // still floating.
            seen.bFloating = FloatingFrameOf(pBar) != NULL && FloatingFrameOf(pBar)->m_hWnd == hFrame;
            seen.nBands = BandCount();
            seen.hWndCapture = ::GetCapture();
        });
    };
    steps.push_back(note(held));
    if (c.bLetGoMidMove)
    {
        steps.push_back(InputStep::LetGoKey(VK_CONTROL));
        // Two pixels below the last point, so that the pointer really moves after Ctrl went up.
        // The note comes before the release, while the drag still holds the capture.
        steps.push_back(InputStep::Move(ptOver.x + 100, rcReBar.top + 8));
        steps.push_back(note(released));
        steps.push_back(InputStep::Release());
    }
    else
    {
        // The button goes up before Ctrl does; the other way round, the frame would be free to
        // dock.
        steps.push_back(InputStep::Release());
        steps.push_back(note(released));
        steps.push_back(InputStep::LetGoKey(VK_CONTROL));
    }
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_NE(hFrame, nullptr) << "the band did not float";
    EXPECT_TRUE(held.bFloating) << "the frame docked with Ctrl held";
    EXPECT_EQ(held.nBands, 1);
    EXPECT_EQ(held.hWndCapture, hFrame) << "the move did not go on";
    if (c.bLetGoMidMove)
    {
        EXPECT_FALSE(released.bFloating) << "the first step after Ctrl went up did not dock";
        EXPECT_EQ(released.nBands, 2);
        EXPECT_EQ(released.hWndCapture, ReBar()) << "the rebar did not take the drag over";
        EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());
    }
    else
    {
        // Let go over the rebar, it stays there, floating.
        EXPECT_TRUE(released.bFloating);
        EXPECT_EQ(released.nBands, 1);
        EXPECT_EQ(released.hWndCapture, nullptr);
        RECT rcOverlap;
        const RECT rcFrame = SettledWindowRect(hFrame);
        // Any shared area is enough. The rebar's rectangle was taken before the steps ran.
        EXPECT_TRUE(::IntersectRect(&rcOverlap, &rcFrame, &rcReBar)) << "the frame is not over the rebar";
        EXPECT_TRUE(::IsWindowVisible(hFrame));
    }
    EXPECT_EQ(::GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, CtrlHeld,
                         ::testing::Values(CtrlCase{ Move::DragOut, false }, CtrlCase{ Move::DragOut, true },
                                           CtrlCase{ Move::PickUp, false }, CtrlCase{ Move::PickUp, true }),
                         [](const ::testing::TestParamInfo<CtrlCase>& info) {
                             // Gives names such as "PickUpLetGoMidMove": googletest takes no
                             // spaces or commas in them, so the text of PrintTo would not do.
                             return std::string(info.param.move == Move::DragOut ? "DragOut" : "PickUp") +
                                    (info.param.bLetGoMidMove ? "LetGoMidMove" : "HeldToTheRelease");
                         });
