// While the About box is up it lies above every other window of the main window, on the
// X server's stacking, after a real click (through the X server, where a window manager
// sees it too) on any of them, plain or with Alt held: a window manager raises the window
// clicked, disabled or not, and tells the program nothing of it; one with Alt it keeps
// from the program altogether.
#include "MainFrameKit.h"
#include "XScreen.h"

namespace
{
HWND AboutBox()
{
    return ::FindWindowA("#32770", "About Morvane");
}

// A click at pt with Alt held, through the X server, with no move between press and
// release; then Alt goes up, after a tap of Ctrl (Alt alone let go would open the
// focused window's menu).
void AltClickThroughX(POINT pt)
{
    char szArguments[160];
    wsprintfA(szArguments,
              "mousemove %ld %ld keydown alt sleep 0.05 mousedown 1 sleep 0.05 mouseup 1 sleep 0.05 key ctrl keyup alt",
              pt.x, pt.y);
    ASSERT_TRUE(RunXdotool(szArguments)) << "no xdotool";
    EXPECT_TRUE(UiDriver::PumpUntil([] { return ::GetAsyncKeyState(VK_MENU) >= 0; }, 3000)) << "Alt stays down";
}

using ModalAbove = MainFrameKit;

TEST_F(ModalAbove, AboutBoxStaysAboveWhateverIsClickedUnderIt)
{
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(ToolBar(), { 600, 450 });
    ASSERT_NE(pFrame, nullptr);
    HWND hWndFrame = pFrame->m_hWnd;
    HWND hWndMain = Frame()->m_hWnd;
    const int nBands = BandCount();
    const RECT rcFrame = SettledWindowRect(hWndFrame);
    RECT rcBar = WindowRect(ToolBar()->m_hWnd);
    const RECT rcView = WindowRect(View());
    const POINT ptCaption = CaptionPoint(hWndFrame);
    const POINT ptBar = { rcBar.left + 6, (rcBar.top + rcBar.bottom) / 2 };
    const POINT ptView = { rcView.left + 40, rcView.bottom - 40 };
    const struct
    {
        const char* name;
        POINT pt;
        bool bAlt; // with Alt held
    } cases[] = {
        { "a click on the floating frame's caption", ptCaption, false },
        { "an Alt+click on the floating frame's caption", ptCaption, true },
        { "a click on the floating toolbar", ptBar, false },
        { "an Alt+click on the floating toolbar", ptBar, true },
        { "a click on the main window's view", ptView, false },
        { "an Alt+click on the main window's view", ptView, true },
    };

    // Whether the X server shows the About box above both windows, within a moment; what
    // it shows when not.
    auto aboutAbove = [&](const char* pszAfter) {
        std::string strWhy;
        HWND hWndAbout = AboutBox();
        const bool bAbove = UiDriver::PumpUntil(
            [&] {
                return XScreen::IsAboveOnScreen(hWndAbout, hWndFrame, &strWhy) &&
                       XScreen::IsAboveOnScreen(hWndAbout, hWndMain, &strWhy);
            },
            1000);
        // ... and keeps it there once the window manager and the program are done.
        UiDriver::PumpUntil([] { return false; }, 500);
        EXPECT_TRUE(bAbove && XScreen::IsAboveOnScreen(hWndAbout, hWndFrame, &strWhy) &&
                    XScreen::IsAboveOnScreen(hWndAbout, hWndMain, &strWhy))
            << "the About box is not above after " << pszAfter << ": " << strWhy;
    };

    std::vector<InputStep> steps = {
        InputStep::Call([this] { Frame()->PostMessage(WM_COMMAND, ID_APP_ABOUT); }),
        // The pointer over a disabled window makes no message: the dialog's loop finds its
        // queue empty and shows the About box.
        InputStep::Move(cases[0].pt),
        InputStep::Call([&] {
            ASSERT_NE(AboutBox(), nullptr) << "no About box came up";
            aboutAbove("it came up");
        }),
    };
    for (const auto& c : cases)
    {
        if (c.bAlt)
            steps.push_back(InputStep::Call([&] { AltClickThroughX(c.pt); }));
        else
            steps.push_back(InputStep::ClickThroughX(c.pt));
        steps.push_back(InputStep::Call([&] { aboutAbove(c.name); }));
    }
    steps.push_back(InputStep::Call([&] {
        EXPECT_FALSE(::IsWindowEnabled(hWndFrame));
        ::PostMessageA(AboutBox(), WM_COMMAND, IDCANCEL, 0);
    }));
    m_driver.AllowInputElsewhere(true); // the clicks on disabled windows reach no one, as they should
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();

    EXPECT_EQ(AboutBox(), nullptr);
    EXPECT_EQ(BandCount(), nBands);
    EXPECT_EQ(CRect(SettledWindowRect(hWndFrame)), CRect(rcFrame)) << "the disabled frame moved";
}
}
