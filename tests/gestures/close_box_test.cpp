// The close box of a floating frame loses nothing: a bar that a command of the main
// frame's menu can show again hides (View > Toolbar brings it back); one that no command
// can show goes back into the rebar where it left it. The menu decides, not the bar.
#include "GesturesKit.h"

namespace
{
enum class MenuChange { None, DialogBarAdded, ToolBarRemoved };

struct CloseCase
{
    Bar bar;
    MenuChange menu;
    bool bHides;
};

std::string CaseName(const ::testing::TestParamInfo<CloseCase>& info)
{
    const char* pszMenu = info.param.menu == MenuChange::DialogBarAdded   ? "WithItsIdOnTheMenu"
                          : info.param.menu == MenuChange::ToolBarRemoved ? "WithItsIdOffTheMenu"
                                                                          : "";
    return std::string(BarName(info.param.bar)) + pszMenu;
}

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << BarName(c.bar) << (c.bHides ? " hides" : " docks");
}

class CloseBox : public GesturesKit, public ::testing::WithParamInterface<CloseCase>
{
};
}

TEST_P(CloseBox, HidesABarACommandCanShowAndDocksAnyOther)
{
    const CloseCase& c = GetParam();
    HMENU hMenu = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    if (c.menu == MenuChange::DialogBarAdded)
    {
        ASSERT_TRUE(::AppendMenuA(::GetSubMenu(hMenu, 2), MF_STRING, AFX_IDW_DIALOGBAR, "&Dialog Bar"));
    }
    else if (c.menu == MenuChange::ToolBarRemoved)
    {
        ASSERT_TRUE(::DeleteMenu(hMenu, ID_VIEW_TOOLBAR, MF_BYCOMMAND));
    }

    CControlBar* pBar = BarOf(c.bar);
    const std::string strBefore = DescribeBand(Quindle(), BandOf(pBar->m_hWnd));
    CMiniReBarDockFrameWnd* pFrame = Float(pBar);
    ASSERT_NE(pFrame, nullptr);
    HWND hFrame = pFrame->m_hWnd;
    const int nOldIndex = pFrame->m_nBandIndex;
    const POINT ptClose = HitTestPoint(hFrame, HTCLOSE);
    ASSERT_NE(ptClose.x, -1) << "the floating frame has no close box";

    // The system follows the pressed close box in a loop that takes the mouse alone.
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptClose), InputStep::Click() }));
    UiDriver::PumpUntilIdle();

    if (c.bHides)
    {
        ASSERT_EQ(FloatingFrameOf(pBar), pFrame) << "the frame went, and its bar with it";
        EXPECT_FALSE(::IsWindowVisible(pBar->m_hWnd));
        EXPECT_FALSE(::IsWindowVisible(hFrame));
        EXPECT_EQ(BandCount(), 1);
        if (c.bar == Bar::Tool)
        {
            // View Toolbar shows it again, in its frame.
            Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0));
            UiDriver::PumpUntilIdle();
            EXPECT_EQ(FloatingFrameOf(pBar), pFrame);
            EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
            EXPECT_TRUE(::IsWindowVisible(hFrame));
        }
        return;
    }
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());
    EXPECT_EQ(BandOf(pBar->m_hWnd), nOldIndex);
    EXPECT_EQ(DescribeBand(Quindle(), nOldIndex), strBefore); // as it was before it floated
    EXPECT_EQ(BandOrder(), "ToolBar DialogBar");
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_EQ(::GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseBox,
                         ::testing::Values(CloseCase{ Bar::Tool, MenuChange::None, true },
                                           CloseCase{ Bar::Dialog, MenuChange::None, false },
                                           CloseCase{ Bar::Dialog, MenuChange::DialogBarAdded, true },
                                           CloseCase{ Bar::Tool, MenuChange::ToolBarRemoved, false }),
                         &CaseName);
