/*
 * Drags a bar out of the rebar by its gripper, checks that it floats where asked with the mouse
 * let go, and finds the one floating frame.
 */
#include "MovesKit.h"

void MovesKit::FloatBar(CControlBar* pBar, POINT ptFrame)
{
    HWND hBar = pBar->m_hWnd;
    const POINT ptGrip = GripperOf(hBar);
    const POINT ptOut = { ptFrame.x + 10, ptFrame.y + 10 }; // the frame's corner lies 10 pixels up and left
    // Straight down out of the rebar, then across.
    std::vector<InputStep> steps = DragOut(hBar, { ptGrip.x, ptOut.y });
    Append(steps, Glide({ ptGrip.x, ptOut.y }, ptOut));
    steps.push_back(InputStep::Release());
    // A failed ASSERT leaves only this function, so a caller must check HasFatalFailure() before
    // using m_hWndFloat.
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
    // Two or more frames fail the test without stopping it, and yield NULL as none does.
    EXPECT_LE(frames.size(), 1u);
    return frames.size() == 1 ? frames[0]->m_hWnd : NULL;
}
