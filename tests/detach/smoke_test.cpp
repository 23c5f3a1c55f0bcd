/*
 * Drags the dialog bar out of the rebar and back in one button press, checking band and frame
 * counts midway and after release.
 */
#include "MainFrameKit.h"
#include "MiniReBarDockFrameWnd.h"

using DetachSmoke = MainFrameKit;

TEST_F(DetachSmoke, DragOutAndBack)
{
    HWND hDlgBar = DialogBar()->m_hWnd;
    const POINT grip = GripperOf(hDlgBar);
    const RECT rcReBar = WindowRect(ReBar());
    std::vector<InputStep> steps = { InputStep::Move(grip), InputStep::Press() };
    auto out = Glide(grip, { grip.x, rcReBar.bottom + 60 });
    steps.insert(steps.end(), out.begin(), out.end());
    int nBandsOut = -1;
    size_t nFramesOut = 0;
    // Runs between the glides, button still down, so it samples the drag itself and not a drop.
    steps.push_back(InputStep::Call([&] { nBandsOut = BandCount(); nFramesOut = FloatingFrames().size(); }));
    // With a rebar bottom of 100, the pointer returns from 160 to 97, inside the rectangle
    // measured beforehand.
    auto back = Glide({ grip.x, rcReBar.bottom + 60 }, { grip.x, rcReBar.bottom - 3 });
    steps.insert(steps.end(), back.begin(), back.end());
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    EXPECT_EQ(nBandsOut, 1);
    EXPECT_EQ(nFramesOut, 1u);
    EXPECT_EQ(BandCount(), 2);
    EXPECT_EQ(FloatingFrames().size(), 0u);
    EXPECT_EQ(::GetParent(hDlgBar), ReBar());
}
