// A close that reaches a floating frame during its move, as a window manager's Alt+F4
// does (a posted SC_CLOSE), or another program's: the move ends first, then the frame
// closes (its toolbar hides), and nothing holds the mouse afterwards.
#include "MovesKit.h"

namespace
{
// How often the window had been told that its move ended when it was hidden.
HWND g_hWndWatched = NULL;
const MovingSpy* g_pSpy = NULL;
int g_nExitsAtHide = -1;

LRESULT CALLBACK NoteHide(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && p->hwnd == g_hWndWatched && p->message == WM_SHOWWINDOW && !p->wParam && g_pSpy != NULL)
        g_nExitsAtHide = g_pSpy->nExits;
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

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
        MovingSpy spy(m_hWndFloat);
        g_hWndWatched = m_hWndFloat;
        g_pSpy = &spy;
        g_nExitsAtHide = -1;
        HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &NoteHide, NULL, ::GetCurrentThreadId());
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
            rcAfterClose = WindowRect(m_hWndFloat);
        }));
        Append(steps, Glide(Offset(ptCaption, 40, 30), Offset(ptCaption, 120, 90)));
        steps.push_back(InputStep::Release());
        const bool bRan = m_driver.Run(steps);
        ::UnhookWindowsHookEx(hHook);
        g_pSpy = NULL;
        ASSERT_TRUE(bRan);
        UiDriver::PumpUntilIdle();

        EXPECT_EQ(spy.nExits, 1);
        EXPECT_EQ(g_nExitsAtHide, 1) << "the frame closed in the middle of its move";
        EXPECT_EQ(hWndCapture, nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(::IsWindowVisible(hBar)); // closed: its toolbar hides
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
        EXPECT_EQ(BandCount(), 1);
        EXPECT_EQ(CRect(WindowRect(m_hWndFloat)), rcAfterClose); // the mouse moved it no more
        ::Sleep(::GetDoubleClickTime() + 50); // the next press on the caption is not a double-click
    }
}
}
