// A move a window manager makes itself: it tells the frame that a move begins and ends
// (WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE) and moves the window, with no WM_MOVING between.
// One that ends with the cursor over the rebar docks the band there, as a last move
// step would; one that ends elsewhere leaves the frame floating. The messages come from
// another thread, as the window manager's would.
#include "MovesKit.h"

namespace
{
using ForeignMove = MovesKit;

TEST_F(ForeignMove, EndingOverTheReBarDocks)
{
    HWND hBar = ToolBar()->m_hWnd;
    const RECT rcReBar = WindowRect(ReBar());
    const struct
    {
        const char* name;
        POINT ptEnd; // the cursor where the move ends
        int nIndex;  // the band's index then, -1 when it floats on
    } cases[] = {
        { "below the rebar", { 500, rcReBar.bottom + 60 }, -1 },
        { "over its upper half", { 500, rcReBar.top + 2 }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (FloatingFrame() == NULL)
            FloatToolBar({ 300, 300 });
        ASSERT_FALSE(HasFatalFailure());
        HWND hWndFrame = m_hWndFloat;
        ASSERT_TRUE(m_driver.Run({ InputStep::Move(c.ptEnd), InputStep::Call([&] {
                                       FromOutside([&] {
                                           ::SendMessageA(hWndFrame, WM_ENTERSIZEMOVE, 0, 0);
                                           ::SetWindowPos(hWndFrame, NULL, c.ptEnd.x - 30, c.ptEnd.y - 8, 0, 0,
                                                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                                           ::SendMessageA(hWndFrame, WM_EXITSIZEMOVE, 0, 0);
                                       });
                                   }) }));
        UiDriver::PumpUntilIdle();

        EXPECT_EQ(BandOf(hBar), c.nIndex);
        EXPECT_EQ(::IsWindow(hWndFrame) != FALSE, c.nIndex < 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(::IsWindowVisible(hBar));
    }
}
}
