// A band stays in the rebar while the cursor is at most 10 pixels beyond the rebar's
// client area and leaves it one pixel further, on each side and for each band.
#include "DetachKit.h"

namespace
{
enum class Edge { Left, Right, Top, Bottom };

struct MarginCase
{
    Bar bar;
    Edge edge;
};

const char* EdgeName(Edge edge)
{
    switch (edge)
    {
    case Edge::Left: return "Left";
    case Edge::Right: return "Right";
    case Edge::Top: return "Top";
    default: return "Bottom";
    }
}

void PrintTo(const MarginCase& margin, std::ostream* os)
{
    *os << BarName(margin.bar) << " " << EdgeName(margin.edge);
}

// The point nBeyond pixels past the client area's edge (past its last pixel row or
// column), with the other coordinate taken from ptAlong; client coordinates.
POINT Past(Edge edge, POINT ptAlong, SIZE size, int nBeyond)
{
    switch (edge)
    {
    case Edge::Left: return { -nBeyond, ptAlong.y };
    case Edge::Right: return { size.cx - 1 + nBeyond, ptAlong.y };
    case Edge::Top: return { ptAlong.x, -nBeyond };
    default: return { ptAlong.x, size.cy - 1 + nBeyond };
    }
}
}

class DetachMargin : public DetachKit, public ::testing::WithParamInterface<MarginCase>
{
};

TEST_P(DetachMargin, TenPixelsOutStaysElevenGoes)
{
    CControlBar* pBar = BarOf(GetParam().bar);
    const Edge edge = GetParam().edge;
    POINT ptGrip = GripperOf(pBar->m_hWnd);
    ::ScreenToClient(ReBar(), &ptGrip);

    // Cross the edge first: the rebar may lay its bands out anew (a band dragged above
    // or below its row gets a row of its own), and the margin is measured from the
    // client area as it is then.
    const POINT ptCrossed = Past(edge, ptGrip, ReBarClientSize(), 3);
    ASSERT_TRUE(m_driver.Run(DragOut(pBar, ReBarToScreen(ptCrossed.x, ptCrossed.y))));
    ASSERT_EQ(BandCount(), 2);
    ASSERT_EQ(Quindle()->m_hwndDragChild, pBar->m_hWnd);

    const SIZE size = ReBarClientSize();
    const POINT ptStay = Past(edge, ptCrossed, size, 10);
    const POINT ptGo = Past(edge, ptCrossed, size, 11);
    SIZE sizeAtStay = {};
    int nBandsAtStay = -1, nBandsAtGo = -1;
    bool bFloatingAtGo = false;
    std::vector<InputStep> steps = Glide(ReBarToScreen(ptCrossed.x, ptCrossed.y), ReBarToScreen(ptStay.x, ptStay.y));
    steps.push_back(InputStep::Call([&] {
        sizeAtStay = ReBarClientSize();
        nBandsAtStay = BandCount();
    }));
    steps.push_back(InputStep::Move(ReBarToScreen(ptGo.x, ptGo.y)));
    steps.push_back(InputStep::Call([&] {
        nBandsAtGo = BandCount();
        bFloatingAtGo = FloatingFrameOf(pBar) != NULL;
    }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(sizeAtStay.cx, size.cx) << "the rebar changed its layout at the last point";
    ASSERT_EQ(sizeAtStay.cy, size.cy) << "the rebar changed its layout at the last point";
    EXPECT_EQ(nBandsAtStay, 2) << "at (" << ptStay.x << ", " << ptStay.y << ") of " << size.cx << "x" << size.cy;
    EXPECT_EQ(nBandsAtGo, 1) << "at (" << ptGo.x << ", " << ptGo.y << ") of " << size.cx << "x" << size.cy;
    EXPECT_TRUE(bFloatingAtGo);
    EXPECT_EQ(BandOf(pBar->m_hWnd), -1);
}

INSTANTIATE_TEST_SUITE_P(
    BothBandsAllSides, DetachMargin,
    ::testing::Values(MarginCase{ Bar::Tool, Edge::Left }, MarginCase{ Bar::Tool, Edge::Right },
                      MarginCase{ Bar::Tool, Edge::Top }, MarginCase{ Bar::Tool, Edge::Bottom },
                      MarginCase{ Bar::Dialog, Edge::Left }, MarginCase{ Bar::Dialog, Edge::Right },
                      MarginCase{ Bar::Dialog, Edge::Top }, MarginCase{ Bar::Dialog, Edge::Bottom }),
    [](const ::testing::TestParamInfo<MarginCase>& info) {
        return std::string(BarName(info.param.bar)) + "_" + EdgeName(info.param.edge);
    });
