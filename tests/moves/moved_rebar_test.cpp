// The main window moved or resized by another program while a floating frame moves under
// the mouse: each step of the move tests the rebar where it is now, not where the move
// first found it.
#include "MovesKit.h"

namespace
{
const POINT kFramePlace = { 300, 300 };

struct MovedCase
{
    const char* name;
    RECT rcMain;   // where the main window goes in the middle of the move
    POINT ptOld;   // where the cursor then goes, from the rebar's middle as it was
    bool bDocks;
};

using MovedReBar = MovesKit;

TEST_F(MovedReBar, EachStepTestsTheReBarWhereItIsNow)
{
    const RECT& rc = kFrameRect;
    const MovedCase cases[] = {
        { "moved down: where the rebar is now", { rc.left, rc.top + 100, rc.right, rc.bottom + 100 }, { 0, 100 }, true },
        { "moved up: where the rebar was", { rc.left, rc.top - 60, rc.right, rc.bottom - 60 }, { 0, 0 }, false },
        { "narrower: where its right end was", { rc.left, rc.top, rc.right - 300, rc.bottom }, { 350, 0 }, false },
        { "wider: beyond its old right end", { rc.left, rc.top, rc.right + 250, rc.bottom }, { 500, 0 }, true },
    };
    HWND hBar = ToolBar()->m_hWnd;
    HWND hWndMain = Frame()->m_hWnd;
    for (const MovedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (FloatingFrame() == NULL)
            FloatToolBar(kFramePlace);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(::SetWindowPos(m_hWndFloat, NULL, kFramePlace.x, kFramePlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        const RECT rcReBar = WindowRect(ReBar());
        const POINT ptMiddle = { (rcReBar.left + rcReBar.right) / 2, (rcReBar.top + rcReBar.bottom) / 2 };
        const POINT ptTo = Offset(ptMiddle, c.ptOld.x, c.ptOld.y);
        // Well below the rebar as it was and as it will be, in line with where the cursor goes.
        const POINT ptWait = { ptTo.x, std::max(rcReBar.bottom + 30, ptTo.y + 40) };
        const POINT ptCaption = CaptionPoint(m_hWndFloat);

        bool bDockedBefore = true, bDocked = false;
        std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
        Append(steps, Glide(ptCaption, ptWait, 20));
        steps.push_back(InputStep::Call([&] {
            bDockedBefore = BandOf(hBar) >= 0;
            FromOutside([&] {
                ::SetWindowPos(hWndMain, NULL, c.rcMain.left, c.rcMain.top, c.rcMain.right - c.rcMain.left,
                               c.rcMain.bottom - c.rcMain.top, SWP_NOZORDER | SWP_NOACTIVATE);
            });
        }));
        steps.push_back(InputStep::Move(ptTo));
        steps.push_back(InputStep::Call([&] { bDocked = BandOf(hBar) >= 0; }));
        steps.push_back(InputStep::Release());
        const bool bRan = m_driver.Run(steps);
        ::SetWindowPos(hWndMain, NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
        UiDriver::PumpUntilIdle();
        ASSERT_TRUE(bRan);

        EXPECT_FALSE(bDockedBefore) << "the frame docked on its way";
        EXPECT_EQ(bDocked, c.bDocks);
        EXPECT_EQ(::GetCapture(), nullptr);
        ::Sleep(::GetDoubleClickTime() + 50); // the next press on the caption is not a double-click
    }
}
}
