// A double-click on a floating frame's caption puts its band back where it was before the
// press that took it out (at the end when the rebar has fewer bands now), with every
// setting it had there, and hands no drag over.
#include <thread>
#include "GesturesKit.h"

namespace
{
struct DoubleClickCase
{
    const char* pszName;
    std::vector<Bar> floated;       // taken out in this order
    std::vector<Bar> doubleClicked; // then double-clicked in this order
    const char* pszOrder;           // the bands at the end
};

void PrintTo(const DoubleClickCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class DoubleClick : public GesturesKit, public ::testing::WithParamInterface<DoubleClickCase>
{
protected:
    // Two clicks on the frame's caption, as a user makes them.
    std::vector<InputStep> DoubleClickOn(CMiniReBarDockFrameWnd* pFrame) const
    {
        const POINT pt = HitTestPoint(pFrame->m_hWnd, HTCAPTION);
        return { InputStep::Move(pt), InputStep::DoubleClickPress(), InputStep::Release() };
    }
};
}

TEST_P(DoubleClick, DocksTheBandAtItsOldPlace)
{
    const DoubleClickCase& c = GetParam();
    for (Bar bar : c.floated)
        ASSERT_NE(Float(BarOf(bar)), nullptr) << BarName(bar) << " did not float";

    for (Bar bar : c.doubleClicked)
    {
        SCOPED_TRACE(BarName(bar));
        CControlBar* pBar = BarOf(bar);
        CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar);
        ASSERT_NE(pFrame, nullptr);
        HWND hFrame = pFrame->m_hWnd;
        const int nBandsBefore = BandCount();
        const int nExpectedIndex = pFrame->m_nBandIndex <= nBandsBefore ? pFrame->m_nBandIndex : nBandsBefore;
        const std::string strOldPlace = DescribeOldPlace(pFrame);

        std::vector<InputStep> steps = DoubleClickOn(pFrame);
        // Between the second press and its release: the band is back, nothing drags it.
        HWND hWndCapture = reinterpret_cast<HWND>(-1);
        steps.insert(steps.end() - 1, InputStep::Call([&] { hWndCapture = ::GetCapture(); }));
        ASSERT_TRUE(m_driver.Run(steps));

        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(FloatingFrameOf(pBar), nullptr);
        EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());
        EXPECT_EQ(BandCount(), nBandsBefore + 1);
        EXPECT_EQ(BandOf(pBar->m_hWnd), nExpectedIndex);
        EXPECT_EQ(DescribeBand(Quindle(), nExpectedIndex), strOldPlace);
        EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
        EXPECT_EQ(hWndCapture, nullptr) << "a drag was handed over";
        EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
    }
    EXPECT_EQ(BandOrder(), c.pszOrder);
    EXPECT_TRUE(FloatingFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClick,
    ::testing::Values(DoubleClickCase{ "ToolBar", { Bar::Tool }, { Bar::Tool }, "ToolBar DialogBar" },
                      DoubleClickCase{ "DialogBar", { Bar::Dialog }, { Bar::Dialog }, "ToolBar DialogBar" },
                      // The dialog bar left at 1; with the toolbar gone too it goes to the end.
                      DoubleClickCase{ "DialogBarAfterTheToolBarLeft", { Bar::Dialog, Bar::Tool },
                                       { Bar::Dialog, Bar::Tool }, "ToolBar DialogBar" },
                      // Both left at 0: the one that comes back last is first.
                      DoubleClickCase{ "ToolBarAfterTheDialogBarCameBack", { Bar::Tool, Bar::Dialog },
                                       { Bar::Tool, Bar::Dialog }, "DialogBar ToolBar" }),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.pszName); });

// A rebar that will not take the band leaves the bar floating in its frame, whole; the
// same gesture docks it once the rebar takes it.
namespace
{
WNDPROC g_pfnReBarProc = NULL;

LRESULT CALLBACK RefuseBands(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RB_INSERTBANDA)
        return 0;
    return ::CallWindowProcA(g_pfnReBarProc, hWnd, message, wParam, lParam);
}
}

using RefusedDoubleClick = GesturesKit;

TEST_F(RefusedDoubleClick, LeavesTheBarFloatingWhole)
{
    CControlBar* pBar = DialogBar();
    CMiniReBarDockFrameWnd* pFrame = Float(pBar);
    ASSERT_NE(pFrame, nullptr);
    const RECT rcFrame = SettledWindowRect(pFrame->m_hWnd);
    const DWORD dwFloatingStyle = pBar->m_dwStyle;
    const POINT pt = HitTestPoint(pFrame->m_hWnd, HTCAPTION);
    const std::vector<InputStep> doubleClick = { InputStep::Move(pt), InputStep::Press(), InputStep::Release(),
                                                 InputStep::Press(), InputStep::Release() };

    g_pfnReBarProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(ReBar(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefuseBands)));
    const bool bRan = m_driver.Run(doubleClick);
    ::SetWindowLongPtrA(ReBar(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnReBarProc));
    ASSERT_TRUE(bRan);
    ASSERT_EQ(FloatingFrameOf(pBar), pFrame);
    EXPECT_EQ(BandCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_EQ(pBar->m_dwStyle, dwFloatingStyle);
    const RECT rcAfter = SettledWindowRect(pFrame->m_hWnd);
    EXPECT_TRUE(::EqualRect(&rcAfter, &rcFrame));

    ASSERT_TRUE(m_driver.Run(doubleClick));
    EXPECT_EQ(FloatingFrameOf(pBar), nullptr);
    EXPECT_EQ(BandOrder(), "ToolBar DialogBar");
}

// A toolbar the user hid while it floated (View > Toolbar) stays hidden when its frame
// docks, here by a double-click another program posts onto the hidden frame's caption;
// View > Toolbar shows it again, in the rebar.
using HiddenToolBar = GesturesKit;

TEST_F(HiddenToolBar, StaysHiddenWhenItsFrameDocks)
{
    CControlBar* pBar = ToolBar();
    CMiniReBarDockFrameWnd* pFrame = Float(pBar);
    ASSERT_NE(pFrame, nullptr);
    HWND hFrame = pFrame->m_hWnd;
    const POINT pt = HitTestPoint(hFrame, HTCAPTION);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    UiDriver::PumpUntilIdle();
    ASSERT_FALSE(::IsWindowVisible(hFrame));

    HANDLE hPosted = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread outside([&] {
        ::PostMessageA(hFrame, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        ::SetEvent(hPosted);
    });
    ::WaitForSingleObject(hPosted, INFINITE);
    outside.join();
    ::CloseHandle(hPosted);
    UiDriver::PumpUntilIdle();

    ASSERT_FALSE(::IsWindow(hFrame)) << "the band did not dock";
    const int nBand = BandOf(pBar->m_hWnd);
    ASSERT_GE(nBand, 0);
    EXPECT_NE(ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN, 0u);
    EXPECT_FALSE(::IsWindowVisible(pBar->m_hWnd));

    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    UiDriver::PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_EQ(BandOf(pBar->m_hWnd), nBand);
    EXPECT_EQ(ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN, 0u);
    EXPECT_TRUE(FloatingFrames().empty());
}
