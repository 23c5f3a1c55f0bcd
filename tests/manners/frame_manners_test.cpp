// What another program asks of the main window and its floating frames, sent or posted
// from another thread as a taskbar or an automation tool would, leaves them consistent:
// a floating frame shows exactly while the main window is shown, not minimized, and its
// bar visible; no window holds the mouse with no button down once a system command is
// over. Each case is a row: the state, the message, the invariant.
#include <functional>
#include <string>
#include <thread>
#include "Desktop.h"
#include "MainFrameKit.h"
#include "XScreen.h"

namespace
{
// Runs fn on another thread while this (the user-interface) thread takes its messages,
// until fn is done and the queue is empty. bSentOnly: meanwhile this thread handles only
// the messages sent to it, as a thread busy in a SendMessage of its own does: what fn
// does comes all at once, before the program takes what it posted itself on the way.
void FromAnotherThread(const std::function<void()>& fn, bool bSentOnly = false)
{
    HANDLE hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread other([&] {
        fn();
        ::SetEvent(hDone);
    });
    const DWORD dwWake = bSentOnly ? QS_SENDMESSAGE : QS_ALLINPUT;
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, dwWake) != WAIT_OBJECT_0)
    {
        MSG msg;
        if (bSentOnly)
            ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        else
            UiDriver::PumpUntilIdle();
    }
    other.join();
    ::CloseHandle(hDone);
    UiDriver::PumpUntilIdle();
}

HWND CaptureOf(DWORD dwThread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(dwThread, &info);
    return info.hwndCapture;
}

// Lets the program run without input for a while, as the user looks at the result:
// what the screen shows has been drawn by then.
void Settle()
{
    const DWORD dwStart = ::GetTickCount();
    do
    {
        UiDriver::PumpUntilIdle();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < 500);
}

COLORREF ScreenPixel(POINT pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF colour = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return colour;
}

const POINT kFloatAt = { 1000, 300 }; // clear of the main window: only the desktop lies there

class AnotherProgram : public MainFrameKit
{
protected:
    void SetUp() override
    {
        MainFrameKit::SetUp();
        if (HasFatalFailure())
            return;
        m_hWndMain = Frame()->m_hWnd;
        m_ptFrameMiddle = { kFloatAt.x + 30, kFloatAt.y + 12 };
        m_desktopColour = ScreenPixel(m_ptFrameMiddle);
    }

    // Drags the bar out by its gripper to kFloatAt and lets go; its floating frame.
    HWND Float(CControlBar* pBar)
    {
        return CWnd::SafeHwnd(FloatAndLetGo(pBar, { kFloatAt.x + 10, kFloatAt.y + 10 }));
    }

    void Minimize()
    {
        ::ShowWindow(m_hWndMain, SW_MINIMIZE);
        AwaitMinimizedOffScreen(m_hWndMain);
        Settle();
    }

    void Restore()
    {
        ::ShowWindow(m_hWndMain, SW_RESTORE);
        Settle();
    }

    // The frame shows exactly as the rule says, to the program and on the screen; shown,
    // it holds its bar, shown too, neither minimized nor maximized.
    void ExpectShownByTheRule(HWND hWndFrame, CControlBar* pBar, const char* pszWhen)
    {
        SCOPED_TRACE(pszWhen);
        if (!::IsWindow(hWndFrame))
            return; // the bar went back into the rebar
        const bool bShouldShow = ::IsWindowVisible(m_hWndMain) && !::IsIconic(m_hWndMain) &&
                                 ::IsWindowVisible(pBar->m_hWnd) && ::GetParent(::GetParent(pBar->m_hWnd)) == hWndFrame;
        EXPECT_EQ(::IsWindowVisible(hWndFrame) != FALSE, bShouldShow) << "the program's own record";
        const bool bOnScreen = ScreenPixel(m_ptFrameMiddle) != m_desktopColour;
        EXPECT_EQ(bOnScreen, bShouldShow) << "what the screen shows where the frame lies";
        if (bShouldShow)
        {
            EXPECT_FALSE(::IsIconic(hWndFrame));
            EXPECT_FALSE(::IsZoomed(hWndFrame));
            RECT rcClient = {};
            ::GetClientRect(hWndFrame, &rcClient);
            const RECT rcBar = WindowRect(pBar->m_hWnd);
            EXPECT_EQ(rcClient.bottom, rcBar.bottom - rcBar.top) << "the frame does not fit its bar";
        }
    }

    HWND m_hWndMain = NULL;
    POINT m_ptFrameMiddle = {};
    COLORREF m_desktopColour = 0;
};

// --- A floating frame shows exactly when its main window shows and its bar is visible --

struct ShowCase
{
    const char* pszName;
    bool bHideToolbarFirst; // the toolbar hidden before the main window is minimized
    std::function<void(HWND hWndMain, HWND hWndFrame, HWND hWndBar)> message;
    bool bMinimized = true; // the message comes while the main window is minimized
};

void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.pszName;
}

void PostSysCommand(HWND hWnd, UINT nCommand)
{
    ::PostMessageA(hWnd, WM_SYSCOMMAND, nCommand, 0);
}

void SendSysCommand(HWND hWnd, UINT nCommand)
{
    ::SendMessageA(hWnd, WM_SYSCOMMAND, nCommand, 0);
}

const ShowCase kShowCases[] = {
    { "ViewToolbar", false, [](HWND hMain, HWND, HWND) { ::PostMessageA(hMain, WM_COMMAND, ID_VIEW_TOOLBAR, 0); } },
    { "ViewToolbarTwice", false, [](HWND hMain, HWND, HWND) {
          ::PostMessageA(hMain, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
          ::PostMessageA(hMain, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
      } },
    { "ViewToolbarHiddenBefore", true, [](HWND hMain, HWND, HWND) { ::PostMessageA(hMain, WM_COMMAND, ID_VIEW_TOOLBAR, 0); } },
    { "CloseToTheFrame", false, [](HWND, HWND hFrame, HWND) { ::PostMessageA(hFrame, WM_CLOSE, 0, 0); } },
    { "ScCloseToTheFrame", false, [](HWND, HWND hFrame, HWND) { PostSysCommand(hFrame, SC_CLOSE); } },
    { "HideTheToolbar", false, [](HWND, HWND, HWND hBar) { ::ShowWindow(hBar, SW_HIDE); } },
    { "ScRestoreToTheFrame", false, [](HWND, HWND hFrame, HWND) { SendSysCommand(hFrame, SC_RESTORE); } },
    { "ScMaximizeToTheFrame", false, [](HWND, HWND hFrame, HWND) { SendSysCommand(hFrame, SC_MAXIMIZE); } },
    { "ScMinimizeToTheFrame", false, [](HWND, HWND hFrame, HWND) { SendSysCommand(hFrame, SC_MINIMIZE); } },
    { "ShowTheFrame", false, [](HWND, HWND hFrame, HWND) { ::ShowWindow(hFrame, SW_SHOW); } },
    { "ShowTheFrameNoActivate", false, [](HWND, HWND hFrame, HWND) { ::ShowWindow(hFrame, SW_SHOWNOACTIVATE); } },
    { "RestoreTheFrame", false, [](HWND, HWND hFrame, HWND) { ::ShowWindow(hFrame, SW_RESTORE); } },
    { "ShowTheFrameBySetWindowPos", false, [](HWND, HWND hFrame, HWND) {
          ::SetWindowPos(hFrame, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      } },
    { "ShowTheFrameWithItsBarHidden", true, [](HWND, HWND hFrame, HWND) { ::ShowWindow(hFrame, SW_SHOWNOACTIVATE); } },
    // The main window shown: the frame, which has neither box, is neither maximized nor
    // minimized, nor shown without its bar.
    { "ScMaximizeToTheShownFrame", false, [](HWND, HWND hFrame, HWND) { SendSysCommand(hFrame, SC_MAXIMIZE); }, false },
    { "ScMinimizeToTheShownFrame", false, [](HWND, HWND hFrame, HWND) { SendSysCommand(hFrame, SC_MINIMIZE); }, false },
    { "ShowTheFrameWithItsBarHiddenShown", true, [](HWND, HWND hFrame, HWND) { ::ShowWindow(hFrame, SW_SHOWNOACTIVATE); }, false },
};

class FloatingFrameShown : public AnotherProgram, public ::testing::WithParamInterface<ShowCase>
{
};
}

// Minimized (in most rows) with the toolbar floating, another program sends its message;
// the frame shows as the rule says while the main window is an icon, and again once it
// is restored.
TEST_P(FloatingFrameShown, AfterTheMessageAndAfterTheRestore)
{
    const ShowCase& c = GetParam();
    CControlBar* pBar = ToolBar();
    HWND hWndFrame = Float(pBar);
    ASSERT_NE(hWndFrame, nullptr);
    ExpectShownByTheRule(hWndFrame, pBar, "floated");
    if (c.bHideToolbarFirst)
    {
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        Settle();
        ASSERT_FALSE(::IsWindowVisible(pBar->m_hWnd));
    }
    const RECT rcFrame = WindowRect(hWndFrame);
    if (c.bMinimized)
    {
        Minimize();
        ExpectShownByTheRule(hWndFrame, pBar, "minimized");
    }
    HWND hWndMain = m_hWndMain, hWndBar = pBar->m_hWnd;
    FromAnotherThread([&] { c.message(hWndMain, hWndFrame, hWndBar); });
    Settle();
    ExpectShownByTheRule(hWndFrame, pBar, "after the message");
    if (c.bMinimized)
    {
        Restore();
        ExpectShownByTheRule(hWndFrame, pBar, "restored");
    }
    if (::IsWindowVisible(hWndFrame))
    {
        EXPECT_EQ(CRect(WindowRect(hWndFrame)).TopLeft(), CRect(rcFrame).TopLeft()) << "the frame moved";
    }

    // The main window's own hide and show, from another program too.
    FromAnotherThread([&] { ::ShowWindow(hWndMain, SW_HIDE); });
    Settle();
    ExpectShownByTheRule(hWndFrame, pBar, "main window hidden");
    FromAnotherThread([&] { ::ShowWindow(hWndMain, SW_SHOWNOACTIVATE); });
    Settle();
    ExpectShownByTheRule(hWndFrame, pBar, "main window shown again");
}

INSTANTIATE_TEST_SUITE_P(FromAnotherProgram, FloatingFrameShown, ::testing::ValuesIn(kShowCases),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.pszName; });

// --- No capture is left with no button down after a system command ----------------------

struct CaptureCase
{
    const char* pszName;
    bool bToTheFloatingFrame; // else to the main window
    UINT nCommand;
    LPARAM lParam;
    bool bFrameHidden = false; // the toolbar hidden, its frame with it, the main window not minimized
};

void PrintTo(const CaptureCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const CaptureCase kCaptureCases[] = {
    { "ScMoveToTheMainWindow", false, SC_MOVE, 0 },
    { "ScSizeToTheMainWindow", false, SC_SIZE, 0 },
    { "ScKeyMenuToTheMainWindow", false, SC_KEYMENU, 0 },
    { "ScKeyMenuSpaceToTheMainWindow", false, SC_KEYMENU, ' ' },
    { "ScMoveToTheFloatingFrame", true, SC_MOVE, 0 },
    { "ScSizeToTheFloatingFrame", true, SC_SIZE, 0 },
    { "ScKeyMenuToTheFloatingFrame", true, SC_KEYMENU, 0 },
    { "ScKeyMenuSpaceToTheFloatingFrame", true, SC_KEYMENU, ' ' },
    { "ScMoveToAHiddenFloatingFrame", true, SC_MOVE, 0, true },
    { "ScSizeToAHiddenFloatingFrame", true, SC_SIZE, 0, true },
    { "ScKeyMenuSpaceToAHiddenFloatingFrame", true, SC_KEYMENU, ' ', true },
};

namespace
{
class NoCaptureLeft : public AnotherProgram, public ::testing::WithParamInterface<CaptureCase>
{
};
}

// Minimized with the toolbar floating (or with the floating toolbar hidden), another
// program posts a system command: a moment later no window of the program holds the
// mouse, and the program goes on as before.
TEST_P(NoCaptureLeft, AfterASystemCommandPostedWhereNothingShows)
{
    const CaptureCase& c = GetParam();
    CControlBar* pBar = ToolBar();
    HWND hWndFrame = Float(pBar);
    ASSERT_NE(hWndFrame, nullptr);
    if (c.bFrameHidden)
    {
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        Settle();
        ASSERT_FALSE(::IsWindowVisible(hWndFrame));
    }
    else
        Minimize();
    HWND hWndTarget = c.bToTheFloatingFrame ? hWndFrame : m_hWndMain;
    const DWORD dwUiThread = ::GetCurrentThreadId();
    HWND hWndHolding = NULL;
    FromAnotherThread([&] {
        ::PostMessageA(hWndTarget, WM_SYSCOMMAND, c.nCommand, c.lParam);
        ::Sleep(400);
        hWndHolding = CaptureOf(dwUiThread);
        // A loop that holds the mouse waits for a key: Escape, as the user would press.
        for (int i = 0; i < 5 && CaptureOf(dwUiThread) != NULL; ++i)
        {
            INPUT key[2] = {};
            key[0].type = key[1].type = INPUT_KEYBOARD;
            key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
            key[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, key, sizeof(INPUT));
            ::Sleep(200);
        }
    });
    EXPECT_EQ(hWndHolding, nullptr) << "a window holds the mouse with no button down";
    EXPECT_EQ(::GetCapture(), nullptr);
    Restore();
    ExpectShownByTheRule(hWndFrame, pBar, "restored");
    EXPECT_FALSE(::IsIconic(m_hWndMain));
}

INSTANTIATE_TEST_SUITE_P(FromAnotherProgram, NoCaptureLeft, ::testing::ValuesIn(kCaptureCases),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) { return info.param.pszName; });

// --- A bar hidden or shown by another program shows as the program says ------------------

namespace
{
// What the other program does to the bar (or its band).
enum class Outside
{
    HideBand,             // RB_SHOWBAND, FALSE
    HideBar,              // ShowWindow, SW_HIDE
    ShowBar,              // ShowWindow, SW_SHOW
    ShowBarAsync,         // ShowWindowAsync, SW_SHOW
    ShowBarBySetWindowPos // SetWindowPos, SWP_SHOWWINDOW
};

struct LostBarCase
{
    const char* pszName;
    bool bDialogBar; // else the toolbar
    bool bFloating;
    bool bMinimized;
    // A show comes to a toolbar that View > Toolbar hid before; to the dialog bar, which
    // no command hides, right after the other program hid its band, before the program
    // has looked at that.
    Outside outside;
    bool bReBarHidden = false; // the rebar is hidden around it, as another program may do
};

void PrintTo(const LostBarCase& c, std::ostream* os)
{
    *os << c.pszName;
}

bool IsShow(Outside outside)
{
    return outside != Outside::HideBand && outside != Outside::HideBar;
}

const LostBarCase kLostBarCases[] = {
    { "DialogBarsBandWhileMinimized", true, false, true, Outside::HideBand },
    { "DialogBarsBand", true, false, false, Outside::HideBand },
    { "DialogBarDocked", true, false, false, Outside::HideBar },
    { "DialogBarFloating", true, true, false, Outside::HideBar },
    { "DialogBarFloatingWhileMinimized", true, true, true, Outside::HideBar },
    { "ToolbarsBandWhileMinimized", false, false, true, Outside::HideBand },
    { "ToolbarFloating", false, true, false, Outside::HideBar },
    { "ToolbarFloatingWhileMinimized", false, true, true, Outside::HideBar },
    { "ToolbarDocked", false, false, false, Outside::HideBar },
    { "ToolbarDockedInAHiddenReBar", false, false, false, Outside::HideBar, true },
    { "DialogBarShownInItsHiddenBand", true, false, false, Outside::ShowBar },
    { "ToolbarShownDocked", false, false, false, Outside::ShowBar },
    { "ToolbarShownDockedInAHiddenReBar", false, false, false, Outside::ShowBarAsync, true },
    { "ToolbarShownDockedWhileMinimized", false, false, true, Outside::ShowBarBySetWindowPos },
    { "ToolbarShownFloatingWhileMinimized", false, true, true, Outside::ShowBarAsync },
};

class NoBarLost : public AnotherProgram, public ::testing::WithParamInterface<LostBarCase>
{
protected:
    bool ToolbarChecked()
    {
        HMENU hView = ::GetSubMenu(::GetMenu(m_hWndMain), 2);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), MAKELPARAM(2, FALSE));
        return (::GetMenuState(hView, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    // The screen's colours along a row across the rebar, through its bars.
    std::vector<COLORREF> ReBarRow()
    {
        const RECT rc = WindowRect(ReBar());
        std::vector<POINT> points;
        for (LONG x = rc.left + 2; x < rc.right - 2; x += 3)
            points.push_back({ x, (rc.top + rc.bottom) / 2 });
        std::vector<COLORREF> colours;
        EXPECT_TRUE(XScreen::ReadPixels(points, colours)) << "the screen could not be read";
        return colours;
    }

    // What the user sees of a docked bar is its band: both show, or neither, and with
    // every bar shown the rebar looks as it did at the start (once the main window is
    // on the screen).
    void ExpectBandAsBar(HWND hWndBar, const char* pszWhen)
    {
        SCOPED_TRACE(pszWhen);
        const bool bBandHidden = (ReadBand(Quindle(), BandOf(hWndBar)).rbbi.fStyle & RBBS_HIDDEN) != 0;
        EXPECT_EQ(bBandHidden, !::IsWindowVisible(hWndBar)) << "the bar and its band disagree";
        if (!::IsIconic(m_hWndMain) && ::IsWindowVisible(ToolBar()->m_hWnd) && ::IsWindowVisible(DialogBar()->m_hWnd))
        {
            EXPECT_TRUE(ReBarRow() == m_shownRow) << "the rebar does not show its bars in their bands";
        }
    }

    std::vector<COLORREF> m_shownRow; // the rebar as it shows at the start, every bar docked
};
}

// Another program hides a bar or its band, or shows a bar whose band is hidden: a bar
// that no command shows again comes back at once; one that a command shows or hides
// says so on the menu, and the command turns it round. Either way a docked bar shows
// exactly with its band, in its place, and a floating frame exactly as its bar does.
TEST_P(NoBarLost, WhenAnotherProgramHidesOrShowsIt)
{
    const LostBarCase& c = GetParam();
    CControlBar* pBar = c.bDialogBar ? DialogBar() : ToolBar();
    HWND hWndBar = pBar->m_hWnd, hWndReBar = ReBar();
    m_shownRow = ReBarRow();
    HWND hWndFrame = c.bFloating ? Float(pBar) : NULL;
    if (c.bFloating)
    {
        ASSERT_NE(hWndFrame, nullptr);
    }
    const bool bShow = IsShow(c.outside);
    if (bShow && !c.bDialogBar)
    {
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        Settle();
        ASSERT_FALSE(::IsWindowVisible(hWndBar));
    }
    if (c.bMinimized)
        Minimize();
    const int nBand = BandOf(hWndBar);
    FromAnotherThread(
        [&] {
            if (c.bReBarHidden)
                ::ShowWindow(hWndReBar, SW_HIDE);
            if (c.outside == Outside::HideBand || (bShow && c.bDialogBar))
                ::SendMessageA(hWndReBar, RB_SHOWBAND, static_cast<WPARAM>(nBand), FALSE);
            switch (c.outside)
            {
            case Outside::HideBar: ::ShowWindow(hWndBar, SW_HIDE); break;
            case Outside::ShowBar: ::ShowWindow(hWndBar, SW_SHOW); break;
            case Outside::ShowBarAsync: ::ShowWindowAsync(hWndBar, SW_SHOW); break;
            case Outside::ShowBarBySetWindowPos:
                ::SetWindowPos(hWndBar, NULL, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
                break;
            default: break;
            }
            if (c.bReBarHidden)
                ::ShowWindow(hWndReBar, SW_SHOW);
        },
        c.bDialogBar && bShow);
    Settle();
    if (c.bFloating)
        ExpectShownByTheRule(hWndFrame, pBar, "after the other program");
    else
        ExpectBandAsBar(hWndBar, "after the other program");
    if (c.bMinimized)
    {
        Restore();
        if (c.bFloating)
            ExpectShownByTheRule(hWndFrame, pBar, "restored");
        else
            ExpectBandAsBar(hWndBar, "restored");
    }

    if (!c.bDialogBar)
    {
        // The toolbar has View > Toolbar to show and hide it; the menu says what shows.
        EXPECT_EQ(::IsWindowVisible(hWndBar) != FALSE, bShow);
        EXPECT_EQ(ToolbarChecked(), bShow);
        if (bShow)
        {
            Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
            Settle();
            EXPECT_FALSE(ToolbarChecked());
            EXPECT_FALSE(::IsWindowVisible(hWndBar));
            if (c.bFloating)
                ExpectShownByTheRule(hWndFrame, pBar, "hidden by the menu");
            else
                ExpectBandAsBar(hWndBar, "hidden by the menu");
        }
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        Settle();
        EXPECT_TRUE(ToolbarChecked());
    }
    EXPECT_TRUE(::IsWindowVisible(hWndBar)) << "the bar cannot be seen";
    if (c.bFloating)
        ExpectShownByTheRule(hWndFrame, pBar, "in the end");
    else
    {
        EXPECT_EQ(ReadBand(Quindle(), BandOf(hWndBar)).rbbi.fStyle & RBBS_HIDDEN, 0u) << "its band is hidden";
        ExpectBandAsBar(hWndBar, "in the end");
    }
}

INSTANTIATE_TEST_SUITE_P(FromAnotherProgram, NoBarLost, ::testing::ValuesIn(kLostBarCases),
                         [](const ::testing::TestParamInfo<LostBarCase>& info) { return info.param.pszName; });

// --- Manners of the floating frames ---------------------------------------------------------

namespace
{
// A window of another thread, with its own queue, as another program's window is.
class OtherProgramWindow
{
public:
    OtherProgramWindow()
    {
        HANDLE hReady = ::CreateEventA(NULL, TRUE, FALSE, NULL);
        m_thread = std::thread([this, hReady] {
            m_hWnd = ::CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 650,
                                       300, 200, NULL, NULL, NULL, NULL);
            ::SetEvent(hReady);
            MSG msg;
            while (::GetMessageA(&msg, NULL, 0, 0) > 0)
                ::DispatchMessageA(&msg);
            ::DestroyWindow(m_hWnd);
        });
        ::WaitForSingleObject(hReady, INFINITE);
        ::CloseHandle(hReady);
        m_dwThread = ::GetWindowThreadProcessId(m_hWnd, NULL);
    }
    ~OtherProgramWindow()
    {
        ::PostThreadMessageA(m_dwThread, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND m_hWnd = NULL;

private:
    std::thread m_thread;
    DWORD m_dwThread = 0;
};

// The colour of a window's caption a few pixels in from its top-left corner, read off
// the screen.
COLORREF CaptionColour(HWND hWnd)
{
    const RECT rc = WindowRect(hWnd);
    return ScreenPixel({ rc.left + 5, rc.top + 5 });
}

HWND AboutBox()
{
    return ::FindWindowA("#32770", "About Morvane");
}

using FloatingFrameManners = AnotherProgram;
}

// A floating frame disabled before the About box opens stays disabled once it closes:
// the modal state gives each window back what it had.
TEST_F(FloatingFrameManners, ModalStateGivesADisabledFloatingFrameBackDisabled)
{
    HWND hWndFrame = Float(ToolBar());
    ASSERT_NE(hWndFrame, nullptr);
    ::EnableWindow(hWndFrame, FALSE);
    HWND hWndAbout = NULL;
    m_driver.AllowInputElsewhere(true);
    ASSERT_TRUE(m_driver.Run({ InputStep::Call([this] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
                               InputStep::Call([&] { hWndAbout = AboutBox(); }), InputStep::Key(VK_ESCAPE) }));
    Settle();
    ASSERT_NE(hWndAbout, nullptr) << "no About box came up";
    EXPECT_EQ(AboutBox(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(m_hWndMain));
    EXPECT_FALSE(::IsWindowEnabled(hWndFrame)) << "the About box enabled a frame it had not disabled";
}

// Once another program's window is active, the main window and its floating frame both
// draw their captions inactive, on the screen.
TEST_F(FloatingFrameManners, CaptionsDrawInactiveOnceAnotherProgramIsActive)
{
    Settle(); // a window manager draws the main window's title bar once it has focused it
    const COLORREF activeColour = CaptionColour(m_hWndMain);
    HWND hWndFrame = Float(ToolBar());
    ASSERT_NE(hWndFrame, nullptr);
    OtherProgramWindow other;
    ::SetForegroundWindow(other.m_hWnd);
    Settle();
    ASSERT_EQ(::GetForegroundWindow(), other.m_hWnd);
    EXPECT_EQ(CaptionColour(other.m_hWnd), activeColour) << "the other program's window is not drawn active";
    EXPECT_NE(CaptionColour(m_hWndMain), activeColour) << "the main window's caption is still drawn active";
    EXPECT_NE(CaptionColour(hWndFrame), activeColour) << "the floating frame's caption is still drawn active";
}

// View > Toolbar, twice from the keyboard, hides the floating toolbar and shows it again;
// the main window stays the active one and its view keeps the focus.
TEST_F(FloatingFrameManners, ViewToolbarShowsTheFloatingToolbarWithoutTakingActivationOrFocus)
{
    SKIP_UNDER_WINDOW_MANAGER("it focuses each window it maps (openbox's focusNew), the floating frame shown again too");
    HWND hWndFrame = Float(ToolBar());
    ASSERT_NE(hWndFrame, nullptr);
    const RECT rcView = WindowRect(View());
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(rcView.left + 40, rcView.bottom - 40), InputStep::Press(),
                               InputStep::Release() }));
    Settle();
    ASSERT_EQ(::GetActiveWindow(), m_hWndMain);
    ASSERT_EQ(::GetFocus(), View());
    for (bool bShown : { false, true })
    {
        SCOPED_TRACE(bShown ? "shown again" : "hidden");
        ASSERT_TRUE(m_driver.Run({ InputStep::Key(VK_F10), InputStep::Key('V'), InputStep::Key('T') }));
        Settle();
        EXPECT_EQ(::IsWindowVisible(hWndFrame) != FALSE, bShown);
        EXPECT_EQ(::GetActiveWindow(), m_hWndMain);
        EXPECT_EQ(::GetFocus(), View());
    }
}
