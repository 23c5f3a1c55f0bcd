// A move a window manager makes itself: it tells the frame that a move begins and ends
// (WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE) and moves the window, with no WM_MOVING between;
// or, as openbox's Alt+drag does, it moves the window with no word to the program, which
// hears only where the window went once the move is over. One that ends with the cursor
// over the rebar docks the band there, as a last move step would; one that ends
// elsewhere leaves the frame floating; a disabled frame goes back where it was. Moves that
// are not a window manager's dock nothing, wherever the cursor is.
#include <algorithm>
#include <functional>
#include "Desktop.h"
#include "MovesKit.h"
#include "XScreen.h"

namespace
{
class ForeignMove : public MovesKit
{
protected:
    // A window manager's move of the floating toolbar's frame that ends with the cursor
    // below the rebar, where the band floats on, and one that ends over the rebar's upper
    // half, where it docks first. The toolbar floats at ptFloat while it does not float;
    // move moves the frame hWndFrame so that the cursor ends at ptEnd.
    void ExpectMovesToEndAsAWindowManagersDo(int nEndX, int nBelow, POINT ptFloat,
                                             const std::function<void(HWND hWndFrame, POINT ptEnd)>& move)
    {
        HWND hBar = ToolBar()->m_hWnd;
        const RECT rcReBar = WindowRect(ReBar());
        const struct
        {
            const char* name;
            POINT ptEnd; // the cursor where the move ends
            int nIndex;  // the band's index then, -1 when it floats on
        } cases[] = {
            { "below the rebar", { nEndX, rcReBar.bottom + nBelow }, -1 },
            { "over its upper half", { nEndX, rcReBar.top + 2 }, 0 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            if (FloatingFrame() == NULL)
                FloatToolBar(ptFloat);
            ASSERT_FALSE(HasFatalFailure());
            HWND hWndFrame = m_hWndFloat;
            move(hWndFrame, c.ptEnd);
            ASSERT_FALSE(HasFatalFailure());

            EXPECT_EQ(BandOf(hBar), c.nIndex);
            EXPECT_EQ(::IsWindow(hWndFrame) != FALSE, c.nIndex < 0);
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_TRUE(::IsWindowVisible(hBar));
        }
    }
};

TEST_F(ForeignMove, EndingOverTheReBarDocks)
{
    ExpectMovesToEndAsAWindowManagersDo(500, 60, { 300, 300 }, [&](HWND hWndFrame, POINT ptEnd) {
        ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptEnd), InputStep::Call([&] {
                                       FromOutside([&] {
                                           ::SendMessageA(hWndFrame, WM_ENTERSIZEMOVE, 0, 0);
                                           ::SetWindowPos(hWndFrame, NULL, ptEnd.x - 30, ptEnd.y - 8, 0, 0,
                                                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                                           ::SendMessageA(hWndFrame, WM_EXITSIZEMOVE, 0, 0);
                                       });
                                   }) }));
        UiDriver::PumpUntilIdle();
    });
}

// Drags from ptFrom to ptTo with Alt held, through the X server, as the user makes a
// window manager move a window, and lets the program run until moved() holds. Alt stays
// down: LetGoOfAlt lets go of it.
::testing::AssertionResult AltDragThroughX(POINT ptFrom, POINT ptTo, const std::function<bool()>& moved)
{
    char szArguments[256];
    wsprintfA(szArguments,
              "mousemove %ld %ld keydown alt sleep 0.05 mousedown 1 sleep 0.05 mousemove %ld %ld sleep 0.05 "
              "mousemove %ld %ld sleep 0.05 mousemove %ld %ld sleep 0.05 mouseup 1",
              ptFrom.x, ptFrom.y, ptFrom.x + (ptTo.x - ptFrom.x) / 3, ptFrom.y + (ptTo.y - ptFrom.y) / 3,
              ptFrom.x + (ptTo.x - ptFrom.x) * 2 / 3, ptFrom.y + (ptTo.y - ptFrom.y) * 2 / 3, ptTo.x, ptTo.y);
    if (!RunXdotool(szArguments))
        return ::testing::AssertionFailure() << "no xdotool";
    if (!UiDriver::PumpUntil(moved, 5000))
        return ::testing::AssertionFailure()
               << "the window manager's move did not reach the program, or did not do what it should";
    return ::testing::AssertionSuccess();
}

// Alt goes up, after a tap of Ctrl: Alt alone, with no press in between that Wine saw,
// would open the menu of the window with the focus.
void LetGoOfAlt()
{
    RunXdotool("key ctrl keyup alt");
    UiDriver::PumpUntil([] { return ::GetAsyncKeyState(VK_MENU) >= 0; }, 3000);
    UiDriver::PumpUntil([] { return false; }, 300); // what the window manager still does
}

TEST_F(ForeignMove, WindowManagersAltDragEndingOverTheReBarDocks)
{
    if (WindowManagerName() == NULL)
        GTEST_SKIP() << "no window manager moves windows on this desktop";
    ExpectMovesToEndAsAWindowManagersDo(520, 80, { 300, 380 }, [&](HWND hWndFrame, POINT ptEnd) {
        const RECT rcBefore = SettledWindowRect(hWndFrame);
        const POINT ptFrom = CaptionPoint(hWndFrame);
        const POINT ptExpected = { rcBefore.left + ptEnd.x - ptFrom.x, rcBefore.top + ptEnd.y - ptFrom.y };
        EXPECT_TRUE(AltDragThroughX(ptFrom, ptEnd, [&] {
            return !::IsWindow(hWndFrame) || CPoint(CRect(WindowRect(hWndFrame)).TopLeft()) == CPoint(ptExpected);
        }));
        LetGoOfAlt();
    });
}

// Under the About box the frame is disabled: the window manager moves it all the same,
// and it goes back where it was, docks nothing and leaves the About box above it.
TEST_F(ForeignMove, WindowManagersAltDragOfADisabledFrameIsUndone)
{
    if (WindowManagerName() == NULL)
        GTEST_SKIP() << "no window manager moves windows on this desktop";
    FloatToolBar({ 300, 380 });
    ASSERT_FALSE(HasFatalFailure());
    HWND hWndFrame = m_hWndFloat;
    const RECT rcBefore = SettledWindowRect(hWndFrame);
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptFrom = CaptionPoint(hWndFrame);
    const POINT ptEnd = { 520, rcReBar.top + 2 };
    HWND hWndAbout = NULL;
    bool bMovedBack = false;
    std::string strWhyNotAbove;
    m_driver.AllowInputElsewhere(true); // the pointer over disabled windows makes no message
    ASSERT_TRUE(m_driver.Run({
        InputStep::Call([this] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
        InputStep::Move(ptFrom), // the dialog's loop finds its queue empty and shows the About box
        InputStep::Call([&] {
            hWndAbout = ::FindWindowA("#32770", "About Morvane");
            ASSERT_NE(hWndAbout, nullptr);
            // Moved (the window manager's word reaches the program), then put back.
            const CPoint ptMoved(rcBefore.left + ptEnd.x - ptFrom.x, rcBefore.top + ptEnd.y - ptFrom.y);
            MessageSpy spy({ WM_WINDOWPOSCHANGED }, MessageSpy::SentOnly);
            EXPECT_TRUE(AltDragThroughX(ptFrom, ptEnd, [&] {
                const std::vector<MessageSpy::Seen> seen = spy.For(hWndFrame);
                return std::any_of(seen.begin(), seen.end(),
                                   [&](const MessageSpy::Seen& s) { return CRect(s.rc).TopLeft() == ptMoved; });
            }));
            bMovedBack = CRect(SettledWindowRect(hWndFrame)) == CRect(rcBefore);
            XScreen::IsAboveOnScreen(hWndAbout, hWndFrame, &strWhyNotAbove);
            ::PostMessageA(hWndAbout, WM_COMMAND, IDCANCEL, 0);
        }),
    }));
    LetGoOfAlt();
    UiDriver::PumpUntilIdle();

    EXPECT_TRUE(bMovedBack) << "the disabled frame stayed where the window manager put it";
    EXPECT_EQ(strWhyNotAbove, "") << "the About box is left below the frame";
    EXPECT_EQ(FloatingFrame(), hWndFrame) << "the disabled frame docked";
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Moves by the program itself and by another program are no window manager's, however
// they are made: the frame goes where they put it, the cursor on it over the rebar, and
// floats on.
TEST_F(ForeignMove, OtherMovesOverTheReBarDockNothing)
{
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptCursor = { 520, rcReBar.top + 2 };
    FloatToolBar({ 300, 380 });
    ASSERT_FALSE(HasFatalFailure());
    HWND hWndFrame = m_hWndFloat;
    const SIZE size = { WindowRect(hWndFrame).right - WindowRect(hWndFrame).left,
                        WindowRect(hWndFrame).bottom - WindowRect(hWndFrame).top };
    const struct
    {
        const char* name;
        std::function<void(POINT)> moveTo; // puts the frame's top-left corner there
    } cases[] = {
        { "its own SetWindowPos", [&](POINT pt) {
              ::SetWindowPos(hWndFrame, NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          } },
        { "its own MoveWindow", [&](POINT pt) { ::MoveWindow(hWndFrame, pt.x, pt.y, size.cx, size.cy, TRUE); } },
        { "another program's SetWindowPos", [&](POINT pt) {
              FromOutside([&] {
                  ::SetWindowPos(hWndFrame, NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
              });
          } },
        { "another program's MoveWindow", [&](POINT pt) {
              FromOutside([&] { ::MoveWindow(hWndFrame, pt.x, pt.y, size.cx, size.cy, TRUE); });
          } },
    };
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptCursor) }));
    int nCase = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each to another place under the cursor, so that each is a move.
        const POINT ptTo = { ptCursor.x - 20 - 4 * nCase++, ptCursor.y - 10 };
        c.moveTo(ptTo);
        UiDriver::PumpUntil([] { return false; }, 300); // the window manager's answer, where there is one
        ASSERT_EQ(FloatingFrame(), hWndFrame) << "the frame docked";
        EXPECT_EQ(CPoint(CRect(SettledWindowRect(hWndFrame)).TopLeft()), CPoint(ptTo));
    }
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), -1);
}
}
