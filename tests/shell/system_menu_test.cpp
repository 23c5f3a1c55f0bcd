// The window menu belongs to the platform: however it is opened, for the main window
// or a floating frame, the program's command updates leave its items as they are, the
// menu that opens is the window's own, and its close box works afterwards. Real input.
#include <string>
#include <vector>
#include "Desktop.h"
#include "ShellKit.h"

namespace
{
const UINT kSystemCommands[] = { SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE };
const UINT WM_POPUPSYSTEMMENU_ = 0x0313; // what a taskbar sends for a window's menu

std::string MenuStates(HMENU hMenu)
{
    std::string states;
    for (UINT nID : kSystemCommands)
        states += std::to_string(::GetMenuState(hMenu, nID, MF_BYCOMMAND)) + " ";
    return states;
}

// The window menu's item states as each WM_INITMENUPOPUP for it reaches the window and
// as the window's handling of it ends.
class SystemMenuWatch
{
public:
    explicit SystemMenuWatch(HWND hWnd) : m_hWnd(hWnd), m_hMenu(::GetSystemMenu(hWnd, FALSE))
    {
        s_pWatch = this;
        m_hBefore = ::SetWindowsHookExA(WH_CALLWNDPROC, &Before, NULL, ::GetCurrentThreadId());
        m_hAfter = ::SetWindowsHookExA(WH_CALLWNDPROCRET, &After, NULL, ::GetCurrentThreadId());
    }
    ~SystemMenuWatch()
    {
        ::UnhookWindowsHookEx(m_hBefore);
        ::UnhookWindowsHookEx(m_hAfter);
        s_pWatch = nullptr;
    }

    std::vector<std::string> m_before, m_after;

private:
    static LRESULT CALLBACK Before(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pWatch != nullptr && p->hwnd == s_pWatch->m_hWnd &&
            p->message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(p->wParam) == s_pWatch->m_hMenu)
            s_pWatch->m_before.push_back(MenuStates(s_pWatch->m_hMenu));
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }
    static LRESULT CALLBACK After(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pWatch != nullptr && p->hwnd == s_pWatch->m_hWnd &&
            p->message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(p->wParam) == s_pWatch->m_hMenu)
            s_pWatch->m_after.push_back(MenuStates(s_pWatch->m_hMenu));
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static inline SystemMenuWatch* s_pWatch = nullptr;
    HWND m_hWnd;
    HMENU m_hMenu;
    HHOOK m_hBefore, m_hAfter;
};

enum class Opened { AltSpace, IconClick, CaptionRightClick, FromAnotherProgram };

struct SystemMenuCase
{
    const char* pszName;
    bool bFloating; // the toolbar's floating frame, else the main window
    Opened opened;
};

void PrintTo(const SystemMenuCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const SystemMenuCase kCases[] = {
    { "MainAltSpace", false, Opened::AltSpace },
    { "MainIconClick", false, Opened::IconClick },
    { "MainCaptionRightClick", false, Opened::CaptionRightClick },
    { "MainFromAnotherProgram", false, Opened::FromAnotherProgram },
    { "FloatingAltSpace", true, Opened::AltSpace },
    { "FloatingCaptionRightClick", true, Opened::CaptionRightClick },
    { "FloatingFromAnotherProgram", true, Opened::FromAnotherProgram },
};

class SystemMenu : public MainFrameKit, public ::testing::WithParamInterface<SystemMenuCase>
{
protected:
    // The toolbar floats in a frame of its own, away from the main window, and that frame
    // is the active window.
    HWND FloatToolBar()
    {
        CControlBar* pBar = ToolBar();
        Quindle()->DeleteBand(BandOf(pBar->m_hWnd));
        pBar->ShowWindow(SW_SHOW);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        Frame()->FloatControlBar(pBar, CPoint(950, 300), CBRS_ALIGN_TOP);
        CFrameWnd* pFrame = pBar->GetParentFrame();
        if (pFrame == NULL || pFrame == Frame())
            return NULL;
        ::SetForegroundWindow(pFrame->m_hWnd);
        UiDriver::PumpUntilIdle();
        return pFrame->m_hWnd;
    }

    std::vector<InputStep> OpenSteps(HWND hWnd, Opened opened) const
    {
        switch (opened)
        {
        case Opened::AltSpace:
            return { InputStep::HoldKey(VK_MENU), InputStep::Key(VK_SPACE), InputStep::LetGoKey(VK_MENU) };
        case Opened::IconClick:
            return { InputStep::Move(NonClientPoint(hWnd, HTSYSMENU)), InputStep::Press(), InputStep::Release() };
        case Opened::CaptionRightClick:
        {
            // The press starts a loop that takes nothing but the mouse until the release.
            const POINT pt = NonClientPoint(hWnd, HTCAPTION);
            return { InputStep::Move(pt), InputStep::Call([pt] { QueueClick(pt, true); }) };
        }
        case Opened::FromAnotherProgram:
        {
            const POINT pt = NonClientPoint(hWnd, HTCAPTION);
            return { InputStep::Call([hWnd, pt] { ::PostMessageA(hWnd, WM_POPUPSYSTEMMENU_, 0, MAKELPARAM(pt.x, pt.y)); }) };
        }
        }
        return {};
    }
};
}

TEST_P(SystemMenu, KeepsThePlatformsStatesAndTheCloseBoxWorksAfter)
{
    const SystemMenuCase& c = GetParam();
    if (!c.bFloating && (c.opened == Opened::IconClick || c.opened == Opened::CaptionRightClick))
        SKIP_UNDER_WINDOW_MANAGER("the main window's icon and caption lie in its title bar, whose menu is its own");
    HWND hWnd = Frame()->m_hWnd;
    if (c.bFloating)
    {
        hWnd = FloatToolBar();
        ASSERT_NE(hWnd, nullptr);
        ASSERT_EQ(::GetActiveWindow(), hWnd);
    }

    {
        SystemMenuWatch watch(hWnd);
        std::vector<InputStep> steps = OpenSteps(hWnd, c.opened);
        // Escape closes the menu; from the keyboard or the icon, a second one leaves the
        // menu mode that stays (a key for the window then does nothing).
        steps.push_back(InputStep::Key(VK_ESCAPE));
        steps.push_back(InputStep::Key(VK_ESCAPE));
        ASSERT_TRUE(m_driver.Run(steps));

        ASSERT_FALSE(watch.m_before.empty()) << "the window's own menu did not open";
        EXPECT_EQ(watch.m_after, watch.m_before) << "the program changed the window menu's items";
    }
    EXPECT_EQ(::GetMenuState(::GetSystemMenu(hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // The close box: the floating frame hides its toolbar, the main window closes.
    const POINT ptClose = NonClientPoint(hWnd, HTCLOSE);
    ASSERT_NE(ptClose.x, -1);
    if (!c.bFloating && WindowManagerName() != NULL)
    {
        // A window manager draws the main window's close box; Wine passes its click on
        // as the system command.
        ::PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    else
    {
        ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptClose), InputStep::Click() }));
    }
    UiDriver::PumpUntilIdle();
    if (c.bFloating)
        EXPECT_FALSE(::IsWindowVisible(ToolBar()->m_hWnd)) << "the floating frame's close box did nothing";
    else
        EXPECT_FALSE(::IsWindow(hWnd)) << "the main window's close box did nothing";
}

INSTANTIATE_TEST_SUITE_P(OpenedEveryWay, SystemMenu, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SystemMenuCase>& info) { return info.param.pszName; });
