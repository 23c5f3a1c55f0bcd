// Escape while a band is being dragged out of the rebar: "never mind". The band goes
// back where it was before the press, with every setting it had then, and the drag is
// over.
#include "GesturesKit.h"

namespace
{
struct EscapeCase
{
    Bar bar;
    bool bSecondDragOut; // the press first brings the band back and takes it out again
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << BarName(c.bar) << (c.bSecondDragOut ? ", second drag-out" : ", first drag-out");
}

class EscapeInTheDragOut : public GesturesKit, public ::testing::WithParamInterface<EscapeCase>
{
};
}

TEST_P(EscapeInTheDragOut, PutsTheBandBackWhereItLeftAndEndsTheDrag)
{
    const EscapeCase& c = GetParam();
    CControlBar* pBar = BarOf(c.bar);
    const std::string strOrderBefore = BandOrder();
    const int nIndexBefore = BandOf(pBar->m_hWnd);
    const std::string strBandBefore = DescribeBand(Quindle(), nIndexBefore);
    const POINT ptOut = Below(pBar, 80);

    struct Left
    {
        HWND hFrame = NULL;
        int nIndex = -2;
        std::string strOldPlace;
    } left;
    auto noteFrame = [&] {
        return InputStep::Call([&] {
            if (CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar))
                left = { pFrame->m_hWnd, pFrame->m_nBandIndex, DescribeOldPlace(pFrame) };
        });
    };
    std::vector<InputStep> steps = DragOut(pBar, ptOut);
    steps.push_back(noteFrame());
    bool bRedocked = false;
    POINT ptEscape = ptOut;
    if (c.bSecondDragOut)
    {
        // Back onto the lower half of the rebar (the band docks at the end), then out again.
        const POINT ptBack = { ptOut.x + 40, WindowRect(ReBar()).bottom - 8 };
        Append(steps, Glide(ptOut, ptBack));
        steps.push_back(InputStep::Call([&] { bRedocked = ::GetParent(pBar->m_hWnd) == ReBar() && ::GetCapture() == ReBar(); }));
        ptEscape = Offset(ptOut, 120, 40);
        Append(steps, Glide(ptBack, ptEscape));
        steps.push_back(noteFrame());
    }
    steps.push_back(InputStep::Key(VK_ESCAPE));
    struct After
    {
        size_t nFrames = 99;
        HWND hWndCapture = reinterpret_cast<HWND>(-1);
        HWND hWndParent = NULL;
        HWND hTracked = reinterpret_cast<HWND>(-1);
        int nIndex = -2;
        std::string strBand;
        bool bFrameGone = false;
    } after;
    steps.push_back(InputStep::Call([&] {
        after.nFrames = FloatingFrames().size();
        after.hWndCapture = ::GetCapture();
        after.hWndParent = ::GetParent(pBar->m_hWnd);
        after.hTracked = Quindle()->m_hwndDragChild;
        after.nIndex = BandOf(pBar->m_hWnd);
        after.strBand = DescribeBand(Quindle(), after.nIndex);
        after.bFrameGone = !::IsWindow(left.hFrame);
    }));
    // The button still down, the mouse goes on: nothing follows it any more.
    Append(steps, Glide(ptEscape, Offset(ptEscape, 60, 120)));
    size_t nFramesLater = 99;
    int nBandsLater = -1;
    steps.push_back(InputStep::Call([&] {
        nFramesLater = FloatingFrames().size();
        nBandsLater = BandCount();
    }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_NE(left.hFrame, nullptr) << "the band did not leave the rebar";
    if (c.bSecondDragOut)
    {
        EXPECT_TRUE(bRedocked) << "the band did not come back in the same press";
    }
    EXPECT_EQ(after.nFrames, 0u);
    EXPECT_TRUE(after.bFrameGone);
    EXPECT_EQ(after.hWndCapture, nullptr) << "something still holds the mouse";
    EXPECT_EQ(after.hTracked, nullptr);
    EXPECT_EQ(after.hWndParent, ReBar());
    // Where and as it was before the press, however often it left and came back in it.
    EXPECT_EQ(after.nIndex, nIndexBefore);
    EXPECT_EQ(after.nIndex, left.nIndex);
    EXPECT_EQ(after.strBand, strBandBefore);
    EXPECT_EQ(after.strBand, left.strOldPlace);
    EXPECT_EQ(BandOrder(), strOrderBefore);
    EXPECT_EQ(nFramesLater, 0u);
    EXPECT_EQ(nBandsLater, 2);
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));

    // The band is as fit for the next drag as before: a new press, not a double-click
    // with the first one.
    ::Sleep(::GetDoubleClickTime() + 50);
    EXPECT_NE(Float(pBar), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeInTheDragOut,
                         ::testing::Values(EscapeCase{ Bar::Tool, false }, EscapeCase{ Bar::Dialog, false },
                                           EscapeCase{ Bar::Tool, true }, EscapeCase{ Bar::Dialog, true }),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                             return std::string(BarName(info.param.bar)) +
                                    (info.param.bSecondDragOut ? "SecondDragOut" : "FirstDragOut");
                         });
