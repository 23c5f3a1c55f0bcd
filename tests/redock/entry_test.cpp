#include "RedockKit.h"

namespace
{
enum class Side { Below, Above, Left, Right };
enum class Bar { ToolBar, DialogBar };

struct EntryCase
{
    const char* name;
    Bar bar;
    Side side;       // the band leaves the rebar on this side and comes back from it
    int nAlongShift; // left and right: the row entered, from the rebar's midpoint
    bool bFront;
};

// Entry points, 1 pixel at a time from 5 pixels outside the docking area to 2 inside;
// the sixth (index kFirstOver) is the first over the rebar.
const int kApproachSteps = 7;
const int kFirstOver = 5;

POINT ApproachPoint(Side side, int nAlongShift, const RECT& rcReBar, const RECT& rcArea, int i)
{
    const int xMid = (rcReBar.left + rcReBar.right) / 2;
    const int yRow = (rcReBar.top + rcReBar.bottom) / 2 + nAlongShift;
    const int nDepth = i - kFirstOver; // < 0 outside, 0 the first pixel in
    switch (side)
    {
    case Side::Below: return { xMid, rcArea.bottom - 1 - nDepth };
    case Side::Above: return { xMid, rcArea.top + nDepth };
    case Side::Left: return { rcArea.left + nDepth, yRow };
    case Side::Right: return { rcArea.right - 1 - nDepth, yRow };
    }
    return {};
}

POINT OutsidePoint(Side side, const RECT& rcReBar, POINT ptGrip)
{
    const int nBeyond = 25; // past the rebar's 10 pixels of grace
    switch (side)
    {
    // Dragged down, the band first takes a row of its own and the rebar grows by one.
    case Side::Below: return { ptGrip.x, rcReBar.bottom + (rcReBar.bottom - rcReBar.top) + nBeyond };
    case Side::Above: return { ptGrip.x, rcReBar.top - nBeyond };
    case Side::Left: return { rcReBar.left - nBeyond, ptGrip.y };
    case Side::Right: return { rcReBar.right + nBeyond, ptGrip.y };
    }
    return {};
}

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class Entry : public RedockKit, public ::testing::WithParamInterface<EntryCase>
{
};

// Coming back to the rebar pixel by pixel, the band goes back in at the first step with
// the cursor within 4 pixels of the rebar, only then, and once; at the front above (or
// left of) the rebar's midpoint, else at the end.
TEST_P(Entry, ReDocksOnceAtTheFirstPixelOver)
{
    const EntryCase& c = GetParam();
    HWND hBar = (c.bar == Bar::ToolBar ? ToolBar() : DialogBar())->m_hWnd;
    const int nBands = BandCount();
    const POINT ptOut = OutsidePoint(c.side, WindowRect(ReBar()), GripperOf(hBar));

    DockSpy spy(ReBar());
    struct Step
    {
        POINT ptCursor;
        int nBands;
        size_t nInserts;
        int nIndex;
    };
    std::vector<Step> moveSteps;
    spy.afterMoving = [&](const RECT&) {
        POINT pt;
        ::GetCursorPos(&pt);
        moveSteps.push_back({ pt, BandCount(), spy.inserts.size(), BandOf(hBar) });
    };

    std::vector<InputStep> steps = DragOut(hBar, ptOut);
    RECT rcReBar = {}, rcArea = {};
    steps.push_back(InputStep::Call([&] {
        rcReBar = WindowRect(ReBar()); // as the band's leaving left it
        rcArea = DockArea();
    }));
    auto pointAt = [&](int i) { return ApproachPoint(c.side, c.nAlongShift, rcReBar, rcArea, i); };
    AppendLateGlide(steps, 3, [&] { return pointAt(0); });
    AppendLateMoves(steps, kApproachSteps - 1, [&](int i) { return pointAt(i + 1); });
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    // The re-dock ended the move: it is the last step, and the only one that did anything.
    ASSERT_GE(moveSteps.size(), 2u);
    for (size_t i = 0; i + 1 < moveSteps.size(); ++i)
    {
        const Step& step = moveSteps[i];
        SCOPED_TRACE(testing::Message() << "step at " << step.ptCursor.x << "," << step.ptCursor.y);
        EXPECT_FALSE(::PtInRect(&rcArea, step.ptCursor));
        EXPECT_EQ(step.nInserts, 0u);
        EXPECT_EQ(step.nBands, nBands - 1);
    }
    const POINT ptLastOut = pointAt(kFirstOver - 1);
    const POINT ptFirstIn = pointAt(kFirstOver);
    const Step& before = moveSteps[moveSteps.size() - 2];
    const Step& back = moveSteps.back();
    EXPECT_EQ(before.ptCursor.x, ptLastOut.x);
    EXPECT_EQ(before.ptCursor.y, ptLastOut.y);
    EXPECT_EQ(back.ptCursor.x, ptFirstIn.x);
    EXPECT_EQ(back.ptCursor.y, ptFirstIn.y);
    EXPECT_EQ(back.nInserts, 1u);
    EXPECT_EQ(back.nBands, nBands);
    EXPECT_EQ(back.nIndex, c.bFront ? 0 : nBands - 1);

    ASSERT_EQ(spy.inserts.size(), 1u);
    EXPECT_EQ(spy.inserts[0].nIndex, static_cast<WPARAM>(c.bFront ? 0 : -1));
    EXPECT_EQ(spy.inserts[0].hwndChild, hBar);
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(::GetParent(hBar), ReBar());
}

const EntryCase kEntryCases[] = {
    { "FromBelow", Bar::DialogBar, Side::Below, 0, false },
    { "FromAbove", Bar::DialogBar, Side::Above, 0, true },
    { "FromTheLeftAboveTheMidpoint", Bar::ToolBar, Side::Left, -1, true },
    { "FromTheLeftOnTheMidpoint", Bar::ToolBar, Side::Left, 0, false },
    { "FromTheRightAboveTheMidpoint", Bar::DialogBar, Side::Right, -1, true },
    { "FromTheRightOnTheMidpoint", Bar::ToolBar, Side::Right, 0, false },
};
INSTANTIATE_TEST_SUITE_P(Sides, Entry, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });
}
