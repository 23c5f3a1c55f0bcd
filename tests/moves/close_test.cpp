// A close that reaches a floating frame during its move, as a window manager's Alt+F4
// does (a posted SC_CLOSE), or another program's: the move ends first, then the frame
// closes (its toolbar hides), and nothing holds the mouse afterwards.
#include "MovesKit.h"

namespace
{
using CloseInAMove = MovesKit;

TEST_F(CloseInAMove, EndsTheMoveFirst)
{
    const struct
    {
        const char* name;
        bool bSent; // sent, as another program may; else posted, as a window manager does
    } cases[] = { { "SC_CLOSE posted", false }, { "SC_CLOSE sent", true } };
    HWND hBar = ToolBar()->m_hWnd;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!::IsWindowVisible(hBar))
        {
            Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); // the toolbar shows again, in its frame
            UiDriver::PumpUntilIdle();
        }
        if (FloatingFrame() == NULL)
            FloatToolBar({ 300, 300 });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(::SetWindowPos(m_hWndFloat, NULL, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        const POINT ptCaption = CaptionPoint(m_hWndFloat);
        MessageSpy spy({ WM_EXITSIZEMOVE, WM_SHOWWINDOW }, MessageSpy::SentOnly);
        HWND hWndCapture = reinterpret_cast<HWND>(-1);
        CRect rcAfterClose;
        std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
        Append(steps, Glide(ptCaption, Offset(ptCaption, 40, 30)));
        steps.push_back(InputStep::Call([&] {
            if (c.bSent)
                FromOutside([&] { ::SendMessageA(m_hWndFloat, WM_SYSCOMMAND, SC_CLOSE, 0); });
            else
                PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_CLOSE, 0);
        }));
        steps.push_back(InputStep::Call([&] {
            hWndCapture = ::GetCapture();
            rcAfterClose = SettledWindowRect(m_hWndFloat);
        }));
        Append(steps, Glide(Offset(ptCaption, 40, 30), Offset(ptCaption, 120, 90)));
        steps.push_back(InputStep::Release());
        ASSERT_TRUE(m_driver.Run(steps));
        UiDriver::PumpUntilIdle();

        // The move ended, then the frame hid, once each.
        const std::vector<MessageSpy::Seen> seen = spy.For(m_hWndFloat);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_EXITSIZEMOVE)) << "the frame closed in the middle of its move";
        EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_SHOWWINDOW));
        EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(FALSE));
        EXPECT_EQ(hWndCapture, nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(::IsWindowVisible(hBar)); // closed: its toolbar hides
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
        EXPECT_EQ(BandCount(), 1);
        EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)), rcAfterClose); // the mouse moved it no more
        ::Sleep(::GetDoubleClickTime() + 50); // the next press on the caption is not a double-click
    }
}
}
