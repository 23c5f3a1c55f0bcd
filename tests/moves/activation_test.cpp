// A press on a floating frame's caption activates the frame, as a press on any
// caption does: once the move is over the frame is the active window, its caption is
// drawn active on the screen, and Alt+Space opens its own window menu.
#include "Desktop.h"
#include "MovesKit.h"

namespace
{
// The colour of the screen a few pixels into a window's caption.
COLORREF ScreenColourInCaption(HWND hWnd)
{
    const RECT rc = WindowRect(hWnd);
    HDC hdc = ::GetDC(NULL);
    const COLORREF colour = ::GetPixel(hdc, rc.left + 5, rc.top + 5);
    ::ReleaseDC(NULL, hdc);
    return colour;
}

// The window whose window menu (system menu) opened last while a spy lived.
HWND g_hWndSystemMenu = NULL;

LRESULT CALLBACK NoteSystemMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && p->message == WM_INITMENUPOPUP && HIWORD(p->lParam) != 0)
        g_hWndSystemMenu = p->hwnd;
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

using CaptionPress = MovesKit;

TEST_F(CaptionPress, ActivatesTheFrameItMoves)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    // The main window is the active one, by a click on its view.
    const RECT rcView = WindowRect(View());
    const POINT ptView = { rcView.right - 40, rcView.bottom - 40 };
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptView), InputStep::Press(), InputStep::Release() }));
    UiDriver::PumpUntilIdle();
    ASSERT_EQ(::GetActiveWindow(), Frame()->m_hWnd);

    const POINT ptCaption = CaptionPoint(m_hWndFloat);
    HWND hWndActiveInMove = NULL;
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, Offset(ptCaption, 40, 30)));
    steps.push_back(InputStep::Call([&] { hWndActiveInMove = ::GetActiveWindow(); }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();

    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(340, 330)); // it moved
    EXPECT_EQ(hWndActiveInMove, m_hWndFloat) << "not active while it moved";
    EXPECT_EQ(::GetActiveWindow(), m_hWndFloat);
    EXPECT_EQ(ScreenColourInCaption(m_hWndFloat), ::GetSysColor(COLOR_ACTIVECAPTION));

    // Alt+Space: the window menu that opens is the floating frame's.
    g_hWndSystemMenu = NULL;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &NoteSystemMenu, NULL, ::GetCurrentThreadId());
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    const bool bRan = m_driver.Run({ InputStep::HoldKey(VK_MENU), InputStep::Key(VK_SPACE), InputStep::LetGoKey(VK_MENU),
                                     InputStep::Call([&] { ::GetGUIThreadInfo(::GetCurrentThreadId(), &info); }),
                                     InputStep::Key(VK_ESCAPE), InputStep::Key(VK_ESCAPE) });
    ::UnhookWindowsHookEx(hHook);
    ASSERT_TRUE(bRan);
    UiDriver::PumpUntilIdle();
    EXPECT_TRUE((info.flags & GUI_INMENUMODE) != 0) << "no menu open after Alt+Space";
    EXPECT_EQ(info.hwndMenuOwner, m_hWndFloat);
    EXPECT_EQ(g_hWndSystemMenu, m_hWndFloat) << "the window menu that opened is another window's";
}

// The press that takes a band out began on the main window's rebar: the main window
// stays the active one while the new frame follows the mouse, and the band still docks.
TEST_F(CaptionPress, TheDetachLeavesTheMainWindowActiveAndTheBandStillDocks)
{
    HWND hBar = ToolBar()->m_hWnd;
    const POINT ptGrip = GripperOf(hBar);
    const POINT ptOut = { ptGrip.x, WindowRect(ReBar()).bottom + 60 };
    HWND hWndFrame = NULL, hWndActive = NULL;
    std::vector<InputStep> steps = DragOut(hBar, ptOut);
    steps.push_back(InputStep::Call([&] {
        CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(hBar);
        hWndFrame = pFrame != NULL ? pFrame->m_hWnd : NULL;
        hWndActive = ::GetActiveWindow();
    }));
    Append(steps, Glide(ptOut, { ptGrip.x + 30, WindowRect(ReBar()).bottom - 3 }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();

    ASSERT_NE(hWndFrame, nullptr) << "the band did not leave the rebar";
    // A window manager focuses each window it maps (openbox's focusNew), the new frame too.
    if (WindowManagerName() == NULL)
    {
        EXPECT_EQ(hWndActive, Frame()->m_hWnd);
    }
    EXPECT_GE(BandOf(hBar), 0);
    EXPECT_EQ(FloatingFrame(), nullptr);
    EXPECT_EQ(::GetActiveWindow(), Frame()->m_hWnd);
    EXPECT_EQ(::GetCapture(), nullptr);
}
}
