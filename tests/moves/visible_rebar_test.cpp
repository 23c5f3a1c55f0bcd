// Only a rebar the user can see takes a band: the part of it that shows in the main
// window's client area, nothing of a minimized or hidden main window or a hidden rebar;
// and minimizing the main window ends a floating frame's move.
#include "MovesKit.h"

namespace
{
const int kUnset = 12345;

struct ShownCase
{
    const char* name;
    RECT rcReBar;
    RECT rcShown; // the main window's client area
    POINT ptCursor;
    bool bOver;
    int nIndex;
    bool bHorz;
};

const RECT kReBar = { 100, 200, 400, 240 };     // midpoint y 220
const RECT kEmptyReBar = { 100, 200, 400, 200 }; // without bands a rebar has no height
const RECT kWhole = { 100, 200, 400, 600 };
const ShownCase kShownCases[] = {
    // Shown whole: the rebar's own rules, to the pixel.
    { "whole, left edge - 4", kReBar, kWhole, { 96, 210 }, true, 0, true },
    { "whole, left edge - 5", kReBar, kWhole, { 95, 210 }, false, 0, false },
    { "whole, bottom edge + 3", kReBar, kWhole, { 250, 243 }, true, -1, true },
    { "whole, bottom edge + 4", kReBar, kWhole, { 250, 244 }, false, 0, false },
    { "whole, on the midpoint", kReBar, kWhole, { 250, 220 }, true, -1, true },
    // The client area ends at y 220: the part 200..220 counts, its midpoint 210.
    { "top half, within 4 of the shown part", kReBar, { 100, 200, 400, 220 }, { 250, 223 }, true, -1, true },
    { "top half, beyond", kReBar, { 100, 200, 400, 220 }, { 250, 224 }, false, 0, false },
    { "top half, above its midpoint", kReBar, { 100, 200, 400, 220 }, { 250, 209 }, true, 0, true },
    // The client area ends above the rebar: none of it shows.
    { "below the client area", kReBar, { 100, 150, 400, 200 }, { 250, 210 }, false, 0, false },
    { "below an empty client area", kReBar, { 100, 200, 400, 200 }, { 250, 201 }, false, 0, false },
    // The client area 100..140 wide: the part shows as high as wide, so it is vertical.
    { "narrow, vertical by what shows", kReBar, { 100, 200, 140, 600 }, { 125, 201 }, true, -1, false },
    // A rebar without bands counts where it lies, 4 pixels around, while it lies in the
    // client area.
    { "no bands, 4 above", kEmptyReBar, { 100, 150, 400, 600 }, { 250, 196 }, true, 0, true },
    { "no bands, 5 above", kEmptyReBar, { 100, 150, 400, 600 }, { 250, 195 }, false, 0, false },
    { "no bands, 3 below", kEmptyReBar, { 100, 150, 400, 600 }, { 250, 203 }, true, -1, true },
    { "no bands, below the client area", kEmptyReBar, { 100, 150, 400, 199 }, { 250, 200 }, false, 0, false },
    { "no bands, on an empty client area", kEmptyReBar, { 100, 200, 400, 200 }, { 250, 200 }, false, 0, false },
};

TEST(HitTestShownArea, Table)
{
    for (const ShownCase& c : kShownCases)
    {
        SCOPED_TRACE(c.name);
        int nIndex = kUnset;
        bool bHorz = !c.bHorz;
        const BOOL bOver = CMiniReBarDockFrameWnd::HitTestShownArea(c.rcReBar, c.rcShown, c.ptCursor, &nIndex, &bHorz);
        EXPECT_EQ(bOver != FALSE, c.bOver);
        if (c.bOver)
        {
            EXPECT_EQ(nIndex, c.nIndex);
            EXPECT_EQ(bHorz, c.bHorz);
        }
        else
            EXPECT_EQ(nIndex, kUnset);
    }
}

using VisibleReBar = MovesKit;

TEST_F(VisibleReBar, NoHitWhileTheUserCannotSeeIt)
{
    HWND hWndMain = Frame()->m_hWnd;
    const struct
    {
        const char* name;
        HWND hWnd;
        int nHide, nShow;
    } cases[] = {
        { "main window minimized", hWndMain, SW_MINIMIZE, SW_RESTORE },
        { "main window hidden", hWndMain, SW_HIDE, SW_SHOW },
        { "rebar hidden", ReBar(), SW_HIDE, SW_SHOW },
    };
    CMiniReBarDockFrameWnd frame; // the test uses nothing of the frame
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Over the rebar where it is once the main window is at rest: a window manager
        // may still be answering the last case's restore and move.
        SettledWindowRect(hWndMain);
        const RECT rc = WindowRect(ReBar());
        ASSERT_TRUE(::SetCursorPos((rc.left + rc.right) / 2, rc.top + 2));
        int nIndex = kUnset;
        bool bHorz = false;
        ASSERT_NE(frame.HitTestReBar(&nIndex, &bHorz), nullptr);
        ::ShowWindow(c.hWnd, c.nHide);
        if (c.nHide == SW_MINIMIZE)
            AwaitMinimizedOffScreen(c.hWnd);
        UiDriver::PumpUntilIdle();
        nIndex = kUnset;
        EXPECT_EQ(frame.HitTestReBar(&nIndex, &bHorz), nullptr);
        EXPECT_EQ(nIndex, kUnset);
        ::ShowWindow(c.hWnd, c.nShow);
        // A window manager restores a window in its own time.
        UiDriver::PumpUntil([&] { return !::IsIconic(hWndMain); });
        ::SetWindowPos(hWndMain, NULL, kFrameRect.left, kFrameRect.top, kFrameRect.right - kFrameRect.left,
                       kFrameRect.bottom - kFrameRect.top, SWP_NOZORDER);
        UiDriver::PumpUntilIdle();
    }
}

// So small that the menu wraps and the rebar lies below the window's bottom edge: a
// frame moved over where the rebar lies keeps its band, and the move goes on.
TEST_F(VisibleReBar, SmallMainWindowTakesNoBand)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    HWND hWndMain = Frame()->m_hWnd;
    ASSERT_TRUE(::SetWindowPos(hWndMain, NULL, 0, 0, 120, 48, SWP_NOZORDER | SWP_NOMOVE));
    UiDriver::PumpUntilIdle();
    const RECT rcReBar = WindowRect(ReBar());
    ASSERT_GE(rcReBar.top, WindowRect(hWndMain).bottom) << "the rebar still shows";

    const POINT ptCaption = CaptionPoint(m_hWndFloat);
    const POINT ptOver = { (rcReBar.left + rcReBar.right) / 2, rcReBar.top + 2 };
    bool bStillMoving = false;
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, ptOver, 10))
        steps.push_back(step);
    steps.push_back(InputStep::Call([&] { bStillMoving = ::GetCapture() == m_hWndFloat; }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_TRUE(bStillMoving);
    EXPECT_EQ(FloatingFrame(), m_hWndFloat);
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(VisibleReBar, MinimizingTheMainWindowEndsTheMove)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    HWND hWndMain = Frame()->m_hWnd;
    const POINT ptCaption = CaptionPoint(m_hWndFloat);
    RECT rcDock = WindowRect(ReBar());
    ::InflateRect(&rcDock, 4, 4); // where a floating band docks
    bool bMoveEnded = false;
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, { ptCaption.x, ptCaption.y + 40 }, 10))
        steps.push_back(step);
    steps.push_back(InputStep::Call([&] { PostFromOutside(hWndMain, WM_SYSCOMMAND, SC_MINIMIZE, 0); }));
    steps.push_back(InputStep::Call([&] { bMoveEnded = ::GetCapture() != m_hWndFloat; }));
    // On to where the rebar was (the program sees none of it now).
    steps.push_back(InputStep::Move(ptCaption.x, rcDock.top + 6));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_TRUE(::IsIconic(hWndMain));
    EXPECT_TRUE(bMoveEnded);
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), -1);
    EXPECT_EQ(FloatingFrame(), m_hWndFloat);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// With both bars floating the rebar has no bands, and no height: a frame brought back
// to it still docks.
TEST_F(VisibleReBar, AReBarWithoutBandsTakesABand)
{
    FloatBar(DialogBar(), { 300, 450 });
    ASSERT_FALSE(HasFatalFailure());
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BandCount(), 0);
    const RECT rcReBar = WindowRect(ReBar());

    const POINT ptCaption = CaptionPoint(m_hWndFloat);
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, { ptCaption.x, rcReBar.top + 2 }, 10))
        steps.push_back(step);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(BandCount(), 1);
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}
}
