// A floating frame whose caption comes to rest out of the user's reach comes back so
// that its caption shows; one whose caption can still be taken hold of stays.
#include "Desktop.h"
#include "MovesKit.h"

namespace
{
struct ReachCase
{
    const char* name;
    RECT rcCaption;
    std::vector<RECT> work;
    bool bMoves;
    POINT ptOffset;
};

const RECT kScreen = { 0, 0, 1280, 1000 };   // the taskbar takes the bottom 24
const RECT kLeftScreen = { -1024, -200, 0, 568 };
const LONG kUnsetOffset = 12345;

TEST(CaptionReachOffset, Table)
{
    const ReachCase cases[] = {
        { "inside", { 100, 100, 300, 118 }, { kScreen }, false, {} },
        { "24 pixels show at the left edge", { -176, 100, 24, 118 }, { kScreen }, false, {} },
        { "23 pixels show at the left edge", { -177, 100, 23, 118 }, { kScreen }, true, { 177, 0 } },
        { "4 rows show at the top", { 100, -14, 300, 4 }, { kScreen }, false, {} },
        { "3 rows show at the top", { 100, -15, 300, 3 }, { kScreen }, true, { 0, 15 } },
        { "under the taskbar", { 100, 1000, 300, 1018 }, { kScreen }, true, { 0, -18 } },
        { "far off, up and left", { -3000, -3000, -2800, -2982 }, { kScreen }, true, { 3000, 3000 } },
        { "far off, down and right", { 5000, 5000, 5200, 5018 }, { kScreen }, true, { -3920, -4018 } },
        { "wider than the work area: its left end", { 2000, 50, 3400, 68 }, { kScreen }, true, { -2000, 0 } },
        { "shows on the other monitor", { -300, 0, -100, 18 }, { kScreen, kLeftScreen }, false, {} },
        { "between two monitors, nearer the left one", { -1500, 600, -1300, 618 }, { kScreen, kLeftScreen }, true,
          { 476, -50 } },
        { "monitor gone", { -300, 0, -100, 18 }, { kScreen }, true, { 300, 0 } },
        { "no monitor at all", { -3000, 0, -2800, 18 }, {}, false, {} },
    };
    for (const ReachCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        POINT ptOffset = { kUnsetOffset, kUnsetOffset };
        const BOOL bMoves = CMiniFrameWnd::CaptionReachOffset(c.rcCaption, c.work.data(),
                                                               static_cast<int>(c.work.size()), &ptOffset);
        EXPECT_EQ(bMoves != FALSE, c.bMoves);
        if (c.bMoves)
        {
            EXPECT_EQ(CPoint(ptOffset), CPoint(c.ptOffset));
        }
    }
}

using WithinReach = MovesKit;

TEST_F(WithinReach, MovedOffTheScreenByAnotherProgramComesBack)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_hWndFloat, MONITOR_DEFAULTTOPRIMARY), &info));
    const CSize size = CRect(SettledWindowRect(m_hWndFloat)).Size();
    POINT ptClient = { 0, 0 };
    ::ClientToScreen(m_hWndFloat, &ptClient);
    const LONG cyCaption = ptClient.y - SettledWindowRect(m_hWndFloat).top; // the top edge and the caption
    const struct
    {
        const char* name;
        CPoint ptTo;
        CPoint ptRest;
    } cases[] = {
        { "partly off, caption in reach: stays", CPoint(-size.cx + 40, 200), CPoint(-size.cx + 40, 200) },
        { "far up and left", CPoint(-3000, -3000), CPoint(info.rcWork.left, info.rcWork.top) },
        { "below the bottom", CPoint(200, info.rcWork.bottom + 50),
          CPoint(200, info.rcWork.bottom - cyCaption) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FromOutside([&] {
            ::SetWindowPos(m_hWndFloat, NULL, c.ptTo.x, c.ptTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        UiDriver::PumpUntilIdle();
        const CRect rcRest = SettledWindowRect(m_hWndFloat);
        if (WindowManagerName() != NULL && c.ptRest != c.ptTo)
        {
            // A window manager keeps the windows it manages on the screen, and may bring
            // this one further in than the program would: its caption shows whole.
            EXPECT_EQ(rcRest.left, c.ptRest.x);
            EXPECT_GE(rcRest.top, info.rcWork.top);
            EXPECT_LE(rcRest.top + cyCaption, info.rcWork.bottom);
        }
        else
        {
            EXPECT_EQ(rcRest.TopLeft(), c.ptRest);
        }
    }
}

// Moved off the screen by another program while hidden (View > Toolbar), a floating
// toolbar comes back within reach when View > Toolbar shows it again.
TEST_F(WithinReach, MovedOffTheScreenWhileHiddenComesBackWhenShown)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_hWndFloat, MONITOR_DEFAULTTOPRIMARY), &info));
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    UiDriver::PumpUntilIdle();
    ASSERT_FALSE(::IsWindowVisible(m_hWndFloat));

    FromOutside([&] {
        ::SetWindowPos(m_hWndFloat, NULL, -3000, -3000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    UiDriver::PumpUntilIdle();
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(-3000, -3000)); // hidden, it may lie anywhere

    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    UiDriver::PumpUntilIdle();
    ASSERT_TRUE(::IsWindowVisible(m_hWndFloat));
    EXPECT_EQ(FloatingFrame(), m_hWndFloat);
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(info.rcWork.left, info.rcWork.top));
}

// The move loop's own end: the frame taken by the near end of its caption towards the
// screen's right edge shows too little of it there, and comes back once released. It
// keeps 20 pixels on the screen, more than a tenth of it, which is as far as a window
// manager lets a program put a window off the screen.
TEST_F(WithinReach, MovedToTheEdgeByTheMouseComesBackAtTheMovesEnd)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    const RECT rcStart = SettledWindowRect(m_hWndFloat);
    const POINT ptGrab = { rcStart.left + 6, CaptionPoint(m_hWndFloat).y };
    ASSERT_EQ(::SendMessageA(m_hWndFloat, WM_NCHITTEST, 0, MAKELPARAM(ptGrab.x, ptGrab.y)), HTCAPTION);
    const int xEdge = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int xShown = 20;
    ASSERT_LT(rcStart.right - rcStart.left, 10 * xShown) << "the frame is so wide that 20 pixels are less than a tenth of it";
    const int xTo = xEdge + 1 - xShown + 6;
    std::vector<InputStep> steps = { InputStep::Move(ptGrab), InputStep::Press() };
    for (const InputStep& step : Glide(ptGrab, { xTo, ptGrab.y }, 40))
        steps.push_back(step);
    RECT rcInMove = {};
    steps.push_back(InputStep::Call([&] { rcInMove = SettledWindowRect(m_hWndFloat); }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(rcInMove.left, xTo - 6); // while it moved it followed the mouse
    const LONG cx = rcStart.right - rcStart.left;
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(xEdge + 1 - cx, rcStart.top));
}
}
