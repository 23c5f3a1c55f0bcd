// Floating frames behave as owned tool windows: disabled under a modal dialog of their
// frame, always above it, hidden while it is minimized, drawn active with it, and
// passing the main frame's keys to it. Real input throughout.
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include "Desktop.h"
#include "MainFrameKit.h"
#include "XScreen.h"

namespace
{
// The middle of a toolbar's first button.
POINT FirstButtonOf(HWND hWndToolBar)
{
    RECT rc = {};
    ::SendMessageA(hWndToolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
    POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
    ::ClientToScreen(hWndToolBar, &pt);
    return pt;
}

HWND AboutBox()
{
    return ::FindWindowA("#32770", "About Morvane");
}

BOOL CALLBACK CountDialogs(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (std::string(szClass) == "#32770")
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// The command of the last accelerator that reached g_hWndCommandTarget.
UINT g_nAcceleratorCommand = 0;
HWND g_hWndCommandTarget = NULL;

LRESULT CALLBACK NoteAcceleratorCommand(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && p->hwnd == g_hWndCommandTarget && p->message == WM_COMMAND && HIWORD(p->wParam) == 1)
        g_nAcceleratorCommand = LOWORD(p->wParam);
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

// Runs fn on a thread of its own, as another program would act on the program's
// windows, while this thread goes on taking its messages.
void FromAnotherThread(const std::function<void()>& fn)
{
    HANDLE hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread other([&] {
        fn();
        ::SetEvent(hDone);
    });
    while (::MsgWaitForMultipleObjectsEx(1, &hDone, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
        UiDriver::PumpUntilIdle();
    other.join();
    ::CloseHandle(hDone);
}

// The colour the screen shows a few pixels into a window's caption from its left end.
COLORREF CaptionColour(HWND hWnd)
{
    const RECT rc = WindowRect(hWnd);
    return XScreen::PixelAt({ rc.left + 5, rc.top + 5 });
}
}

class Manners : public MainFrameKit
{
protected:
    // Drags the toolbar out by its gripper and releases it there; its floating frame.
    HWND FloatToolBar(POINT ptOut = { 500, 400 }) { return FloatBar(ToolBar(), ptOut); }

    HWND FloatBar(CControlBar* pBar, POINT ptOut)
    {
        CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(pBar, ptOut);
        EXPECT_NE(pFrame, nullptr) << "the bar did not float";
        return pFrame != NULL ? pFrame->m_hWnd : NULL;
    }

    // Clicks at pt, then lets the program run without input for a while, as the user
    // looks at the result.
    void ClickAt(POINT pt)
    {
        EXPECT_TRUE(m_driver.Run({ InputStep::Move(pt), InputStep::Press(), InputStep::Release() }));
        Settle();
    }

    static void Settle()
    {
        const DWORD dwStart = ::GetTickCount();
        do
        {
            UiDriver::PumpUntilIdle();
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
        } while (::GetTickCount() - dwStart < kSettleMs);
    }

    static const DWORD kSettleMs = 700;

    // Whether the screen shows the captions of these windows in one colour, that one (or,
    // with bOther, another one), within a moment, with no input to help them there; what
    // it shows when not.
    static ::testing::AssertionResult CaptionsShow(const std::vector<HWND>& wnds, COLORREF colour, bool bOther = false)
    {
        std::vector<POINT> points;
        for (HWND hWnd : wnds)
        {
            const RECT rc = WindowRect(hWnd);
            points.push_back({ rc.left + 5, rc.top + 5 });
        }
        std::vector<COLORREF> colours;
        const DWORD dwStart = ::GetTickCount();
        for (;;)
        {
            if (XScreen::ReadPixels(points, colours))
            {
                const COLORREF first = colours[0];
                if (std::all_of(colours.begin(), colours.end(), [first](COLORREF c) { return c == first; }) &&
                    (first == colour) != bOther)
                    return ::testing::AssertionSuccess();
            }
            if (::GetTickCount() - dwStart > kSettleMs)
                break;
            UiDriver::PumpUntilIdle();
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
        }
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "the captions show";
        for (COLORREF c : colours)
            failure << " " << std::hex << c;
        failure << (bOther ? ", not all other than " : ", not all ") << std::hex << colour;
        return failure;
    }

    // Whether the X server shows hWnd above the main window; says what it shows when not.
    ::testing::AssertionResult AboveMainOnScreen(HWND hWnd) const
    {
        std::string strWhy;
        if (XScreen::IsAboveOnScreen(hWnd, Frame()->m_hWnd, &strWhy))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << strWhy;
    }

    POINT ViewPoint() const
    {
        const RECT rc = WindowRect(View());
        return { rc.left + 40, rc.bottom - 40 };
    }
};

// The About box over a floating band: the floating frame takes no press (no drag, no
// re-dock, no second About box from its button), and all is enabled again afterwards.
TEST_F(Manners, AboutBoxDisablesTheFloatingFramesAndGivesThemBack)
{
    HWND hWndFrame = FloatToolBar();
    ASSERT_NE(hWndFrame, nullptr);
    const int nBands = BandCount();
    const RECT rcFrame = SettledWindowRect(hWndFrame);
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptCaption = CaptionPoint(hWndFrame);

    bool bSeenDisabled = false, bMainDisabled = false;
    int nAboutBoxes = 0;
    std::vector<InputStep> steps = {
        InputStep::Call([this] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
        InputStep::Call([&] {
            bSeenDisabled = !::IsWindowEnabled(hWndFrame);
            bMainDisabled = !::IsWindowEnabled(Frame()->m_hWnd);
        }),
        // Its About button, then a drag of its caption onto the rebar.
        InputStep::Move(rcFrame.right - 12, rcFrame.bottom - 12), InputStep::Press(), InputStep::Release(),
        InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, { (rcReBar.left + rcReBar.right) / 2, rcReBar.top + 4 }, 1000))
        steps.push_back(step);
    steps.push_back(InputStep::Release());
    steps.push_back(InputStep::Call([&] {
        ::EnumThreadWindows(::GetCurrentThreadId(), &CountDialogs, reinterpret_cast<LPARAM>(&nAboutBoxes));
        if (HWND hWndAbout = AboutBox())
            ::PostMessageA(hWndAbout, WM_COMMAND, IDCANCEL, 0);
    }));
    m_driver.AllowInputElsewhere(true); // the input on disabled windows reaches no one, as it should
    ASSERT_TRUE(m_driver.Run(steps));
    Settle();

    EXPECT_TRUE(bMainDisabled);
    EXPECT_TRUE(bSeenDisabled) << "the floating frame takes input under the About box";
    EXPECT_EQ(nAboutBoxes, 1);
    EXPECT_EQ(BandCount(), nBands) << "a disabled floating frame docked";
    EXPECT_EQ(AboutBox(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Frame()->m_hWnd));
    ASSERT_TRUE(::IsWindow(hWndFrame));
    EXPECT_TRUE(::IsWindowEnabled(hWndFrame));
    EXPECT_TRUE(AboveMainOnScreen(hWndFrame)) << "the floating frame is left below the main window";
}

// Whatever brings the main window up, its floating frame stays above it.
TEST_F(Manners, FloatingFrameStaysAboveItsMainWindow)
{
    HWND hWndFrame = FloatToolBar();
    ASSERT_NE(hWndFrame, nullptr);
    HWND hWndMain = Frame()->m_hWnd;
    HWND hWndOther = ::CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                                       150, NULL, NULL, NULL, NULL);

    const struct
    {
        const char* pszWhat;
        std::function<void()> bringUp;
    } cases[] = {
        { "a click on a floating button, then in the view", [&] {
              ClickAt(FirstButtonOf(ToolBar()->m_hWnd));
              ClickAt(ViewPoint());
          } },
        { "a restore", [&] {
              ::ShowWindow(hWndMain, SW_MINIMIZE);
              AwaitMinimizedOffScreen(hWndMain);
              UiDriver::PumpUntilIdle();
              EXPECT_FALSE(::IsWindowVisible(hWndFrame)) << "minimized, the main window still shows its floating frame";
              ::ShowWindow(hWndMain, SW_RESTORE);
              Settle();
              EXPECT_TRUE(::IsWindowVisible(hWndFrame)) << "restored, the main window does not show its floating frame";
          } },
        { "another program's activation", [&] {
              ::SetForegroundWindow(hWndOther);
              UiDriver::PumpUntilIdle();
              ::SetForegroundWindow(hWndMain);
              Settle();
          } },
        { "another program's raise", [&] {
              ::SetWindowPos(hWndMain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
              UiDriver::PumpUntilIdle();
          } },
        { "the About box closing", [&] {
              ASSERT_TRUE(m_driver.Run({ InputStep::Call([&] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
                                         InputStep::Key(VK_ESCAPE) }));
              Settle();
              EXPECT_EQ(AboutBox(), nullptr);
          } },
    };
    for (const auto& c : cases)
    {
        c.bringUp();
        EXPECT_TRUE(AboveMainOnScreen(hWndFrame)) << "below the main window after " << c.pszWhat;
        EXPECT_TRUE(::IsWindowVisible(hWndFrame)) << c.pszWhat;
    }
    ::DestroyWindow(hWndOther);
}

// With both bands floating, each frame lies above the main window on the screen after
// whatever brings the main window up, with no input to help it there.
TEST_F(Manners, TwoFloatingFramesStayAboveTheMainWindowOnTheScreen)
{
    HWND hWndToolFrame = FloatToolBar({ 500, 400 });
    HWND hWndDialogFrame = FloatBar(DialogBar(), { 700, 300 });
    ASSERT_NE(hWndToolFrame, nullptr);
    ASSERT_NE(hWndDialogFrame, nullptr);
    HWND hWndMain = Frame()->m_hWnd;
    HWND hWndOther = ::CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                                       150, NULL, NULL, NULL, NULL);
    const struct
    {
        const char* pszWhat;
        std::function<void()> bringUp;
    } cases[] = {
        { "a restore", [&] {
              ::ShowWindow(hWndMain, SW_MINIMIZE);
              AwaitMinimizedOffScreen(hWndMain);
              UiDriver::PumpUntilIdle();
              ::ShowWindow(hWndMain, SW_RESTORE);
          } },
        { "the About box closing", [&] {
              ASSERT_TRUE(m_driver.Run({ InputStep::Call([&] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
                                         InputStep::Key(VK_ESCAPE) }));
          } },
        { "a click in the view after one on a floating button", [&] {
              ClickAt(FirstButtonOf(ToolBar()->m_hWnd));
              ClickAt(ViewPoint());
          } },
        { "another program's activation", [&] {
              ::SetForegroundWindow(hWndOther);
              UiDriver::PumpUntilIdle();
              ::SetForegroundWindow(hWndMain);
          } },
        { "another program's raise", [&] {
              ::SetWindowPos(hWndMain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          } },
        { "another program's hide and show", [&] {
              ::ShowWindow(hWndMain, SW_HIDE);
              UiDriver::PumpUntilIdle();
              ::ShowWindow(hWndMain, SW_SHOW);
          } },
    };
    for (const auto& c : cases)
    {
        c.bringUp();
        Settle();
        EXPECT_TRUE(AboveMainOnScreen(hWndToolFrame)) << "the toolbar's frame, after " << c.pszWhat;
        EXPECT_TRUE(AboveMainOnScreen(hWndDialogFrame)) << "the dialog bar's frame, after " << c.pszWhat;
    }
    ::DestroyWindow(hWndOther);
}

// A floating frame away from the main window, not over it, lies above it on the screen
// too after a restore (Wine raises the main window on the X server alone, and leaves a
// raise of a frame it has on top already out).
TEST_F(Manners, FloatingFrameAwayFromTheMainWindowStaysAboveItAfterARestore)
{
    HWND hWndFrame = FloatBar(DialogBar(), { 700, 300 });
    ASSERT_NE(hWndFrame, nullptr);
    HWND hWndMain = Frame()->m_hWnd;
    ::SetWindowPos(hWndMain, NULL, 10, 40, 560, 260, SWP_NOZORDER);
    ::SetWindowPos(hWndFrame, NULL, 900, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    EXPECT_TRUE(AboveMainOnScreen(hWndFrame)) << "moved away";
    for (int nRound = 1; nRound <= 2; ++nRound)
    {
        ::ShowWindow(hWndMain, SW_MINIMIZE);
        AwaitMinimizedOffScreen(hWndMain);
        UiDriver::PumpUntilIdle();
        ::ShowWindow(hWndMain, SW_RESTORE);
        Settle();
        EXPECT_TRUE(AboveMainOnScreen(hWndFrame)) << "restore " << nRound;
    }
}

// Made always on top by another program, the main window keeps its floating frames above
// it on the screen, also after a restore, and takes their bands back as before. (Wine
// leaves a window that owns shown windows where it was, and made the first floating
// frame topmost instead.) A floating frame is always on top exactly when its main
// window is.
TEST_F(Manners, TopmostMainWindowKeepsItsFloatingFramesAboveAndTakesThemBack)
{
    HWND hWndToolFrame = FloatToolBar({ 500, 400 });
    HWND hWndDialogFrame = FloatBar(DialogBar(), { 700, 300 });
    ASSERT_NE(hWndToolFrame, nullptr);
    ASSERT_NE(hWndDialogFrame, nullptr);
    HWND hWndMain = Frame()->m_hWnd;
    FromAnotherThread([hWndMain] {
        ::SetWindowPos(hWndMain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    });
    Settle();
    const auto topmost = [](HWND hWnd) { return (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_EQ(topmost(hWndToolFrame), topmost(hWndMain)) << "the toolbar's frame and the main window";
    EXPECT_EQ(topmost(hWndDialogFrame), topmost(hWndMain)) << "the dialog bar's frame and the main window";
    EXPECT_TRUE(AboveMainOnScreen(hWndToolFrame)) << "made topmost";
    EXPECT_TRUE(AboveMainOnScreen(hWndDialogFrame)) << "made topmost";

    ::ShowWindow(hWndMain, SW_MINIMIZE);
    AwaitMinimizedOffScreen(hWndMain);
    UiDriver::PumpUntilIdle();
    ::ShowWindow(hWndMain, SW_RESTORE);
    Settle();
    EXPECT_TRUE(AboveMainOnScreen(hWndToolFrame)) << "restored";
    EXPECT_TRUE(AboveMainOnScreen(hWndDialogFrame)) << "restored";

    const int nBands = BandCount();
    const POINT ptCaption = CaptionPoint(hWndToolFrame);
    const RECT rcReBar = WindowRect(ReBar());
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, { (rcReBar.left + rcReBar.right) / 2, rcReBar.bottom - 2 }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    Settle();
    EXPECT_FALSE(::IsWindow(hWndToolFrame)) << "the toolbar did not dock";
    EXPECT_EQ(BandCount(), nBands + 1);
    EXPECT_TRUE(AboveMainOnScreen(hWndDialogFrame)) << "after the toolbar docked";
}

// Docking one band back from its active frame leaves the other floating frame above the
// main window, which the hand-over may activate.
TEST_F(Manners, RedockLeavesTheOtherFloatingFrameAboveTheMainWindow)
{
    HWND hWndToolFrame = FloatToolBar({ 500, 400 });
    HWND hWndDialogFrame = FloatBar(DialogBar(), { 700, 300 });
    ASSERT_NE(hWndToolFrame, nullptr);
    ASSERT_NE(hWndDialogFrame, nullptr);
    ClickAt(FirstButtonOf(ToolBar()->m_hWnd)); // the toolbar's frame is the active window
    const POINT ptCaption = CaptionPoint(hWndToolFrame);
    const RECT rcReBar = WindowRect(ReBar());
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, { (rcReBar.left + rcReBar.right) / 2, rcReBar.bottom - 2 }))
        steps.push_back(step);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    Settle();
    ASSERT_FALSE(::IsWindow(hWndToolFrame)) << "the toolbar did not dock";
    EXPECT_TRUE(AboveMainOnScreen(hWndDialogFrame)) << "the re-dock buried the other floating frame";
}

// A band floated while the program is active draws its frame's caption active at once,
// as the main window's is drawn, the second band's too; all draw inactive together once
// another program is active, and active again with the main window.
TEST_F(Manners, FramesFloatedWhileActiveAreDrawnActiveWithTheMainWindow)
{
    SKIP_UNDER_WINDOW_MANAGER("it draws the main window's title bar itself, in colours of its own");
    HWND hWndMain = Frame()->m_hWnd;
    const COLORREF activeColour = CaptionColour(hWndMain);
    HWND hWndToolFrame = FloatToolBar({ 600, 420 });
    ASSERT_NE(hWndToolFrame, nullptr);
    EXPECT_TRUE(CaptionsShow({ hWndMain, hWndToolFrame }, activeColour)) << "the first band floated";
    HWND hWndDialogFrame = FloatBar(DialogBar(), { 700, 250 });
    ASSERT_NE(hWndDialogFrame, nullptr);
    EXPECT_TRUE(CaptionsShow({ hWndMain, hWndToolFrame, hWndDialogFrame }, activeColour)) << "the second band floated";

    HWND hWndOther = ::CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 700, 200,
                                       150, NULL, NULL, NULL, NULL);
    ::SetForegroundWindow(hWndOther);
    EXPECT_TRUE(CaptionsShow({ hWndMain, hWndToolFrame, hWndDialogFrame }, activeColour, true)) << "another program active";
    ClickAt(ViewPoint());
    EXPECT_TRUE(CaptionsShow({ hWndMain, hWndToolFrame, hWndDialogFrame }, activeColour)) << "a click in the view";
    ClickAt(FirstButtonOf(ToolBar()->m_hWnd));
    EXPECT_TRUE(CaptionsShow({ hWndMain, hWndToolFrame, hWndDialogFrame }, activeColour)) << "a click on a floating button";
    ::DestroyWindow(hWndOther);
}

// An active floating frame leaves its main window's caption drawn active.
TEST_F(Manners, ActiveFloatingFrameLeavesTheCaptionOfItsMainWindowActive)
{
    SKIP_UNDER_WINDOW_MANAGER("it draws the main window's title bar itself, active only while the main window has "
                              "the focus");
    HWND hWndMain = Frame()->m_hWnd;
    HWND hWndFrame = FloatToolBar({ 600, 420 });
    ASSERT_NE(hWndFrame, nullptr);
    ClickAt(FirstButtonOf(ToolBar()->m_hWnd)); // Cut, which does nothing
    ASSERT_EQ(::GetActiveWindow(), hWndFrame);
    EXPECT_EQ(CaptionColour(hWndMain), ::GetSysColor(COLOR_ACTIVECAPTION)) << "the main window's caption is drawn inactive";
}

// An active floating frame draws its caption active; the main window's menu keys and
// accelerators work from it.
TEST_F(Manners, ActiveFloatingFrameIsDrawnActiveAndTakesTheKeysOfItsMainWindow)
{
    HWND hWndMain = Frame()->m_hWnd;
    HWND hWndFrame = FloatToolBar({ 600, 420 });
    ASSERT_NE(hWndFrame, nullptr);
    ClickAt(FirstButtonOf(ToolBar()->m_hWnd)); // Cut, which does nothing
    ASSERT_EQ(::GetActiveWindow(), hWndFrame);
    EXPECT_EQ(CaptionColour(hWndFrame), ::GetSysColor(COLOR_ACTIVECAPTION))
        << "the floating frame's caption is drawn inactive";

    // F10 and Alt open the main window's menu; its accelerators reach it.
    for (WORD vk : { VK_F10, VK_MENU })
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(m_driver.Run({ InputStep::Key(vk), InputStep::Call([&] {
                                       ::GetGUIThreadInfo(::GetCurrentThreadId(), &info);
                                   }),
                                   InputStep::Key(VK_ESCAPE), InputStep::Key(VK_ESCAPE) }));
        EXPECT_TRUE((info.flags & GUI_INMENUMODE) != 0 && info.hwndMenuOwner == hWndMain)
            << "key " << vk << ": menu mode " << (info.flags & GUI_INMENUMODE) << ", menu owner " << info.hwndMenuOwner;
        UiDriver::PumpUntilIdle();
    }

    g_nAcceleratorCommand = 0;
    g_hWndCommandTarget = hWndMain;
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &NoteAcceleratorCommand, NULL, ::GetCurrentThreadId());
    ClickAt(FirstButtonOf(ToolBar()->m_hWnd));
    // F6 (the next pane), which no menu item shows grayed.
    ASSERT_TRUE(m_driver.Run({ InputStep::Key(VK_F6) }));
    UiDriver::PumpUntilIdle();
    ::UnhookWindowsHookEx(hHook);
    EXPECT_EQ(g_nAcceleratorCommand, static_cast<UINT>(ID_NEXT_PANE));
}
