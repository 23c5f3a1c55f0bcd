/*
 * Checks how near the rebar the cursor must be for a floating band to dock, and whether the band
 * goes to the front or the end. A table feeds HitTestArea made-up rectangles, including shapes and
 * positions the real rebar does not take. The fixture tests then place the real cursor and call
 * HitTestReBar, also with the rebar's id changed or the main window unset. Out-arguments are
 * preset to recognisable values, so that a miss can be seen to leave them alone.
 */
#include "RedockKit.h"

namespace
{
const int kUnset = 12345; // what an out-argument holds when the hit test did not write it

struct AreaCase
{
    const char* name;
    RECT rcReBar;
    POINT ptCursor;
    bool bOver;
    int nIndex; // when over: 0 the front, -1 the end
    // A miss still uses this field: its opposite is the value the out-argument starts from and
    // must keep.
    bool bHorz; // when over
};

// With the margin of 4 the area is 96..404 by 196..244, right and bottom excluded, which is why
// the rows pair -4 with -5 but +3 with +4.
const RECT kWide = { 100, 200, 400, 240 }; // midpoint y 220
// The midpoint itself belongs to the end: in 0..50 it is 25, so 24 gives the front and 25 the end.
// In the last row y decides, and 0 is above 20; by x, 40 would be past the midpoint and give the
// end.
const AreaCase kAreaCases[] = {
    { "left edge - 4", kWide, { 96, 210 }, true, 0, true },
    { "left edge - 5", kWide, { 95, 210 }, false, 0, false },
    { "right edge + 3", kWide, { 403, 230 }, true, -1, true },
    { "right edge + 4", kWide, { 404, 230 }, false, 0, false },
    { "top edge - 4", kWide, { 250, 196 }, true, 0, true },
    { "top edge - 5", kWide, { 250, 195 }, false, 0, false },
    { "bottom edge + 3", kWide, { 250, 243 }, true, -1, true },
    { "bottom edge + 4", kWide, { 250, 244 }, false, 0, false },
    { "0..50 above the midpoint", { 0, 0, 300, 50 }, { 10, 24 }, true, 0, true },
    { "0..50 on the midpoint", { 0, 0, 300, 50 }, { 10, 25 }, true, -1, true },
    // Above the primary screen: the midpoint -15.5 is -15, rounded toward zero.
    { "-31..0 above the midpoint", { 0, -31, 300, 0 }, { 10, -16 }, true, 0, true },
    { "-31..0 on the midpoint", { 0, -31, 300, 0 }, { 10, -15 }, true, -1, true },
    { "vertical 0..30 left of the midpoint", { 0, 0, 30, 300 }, { 14, 290 }, true, 0, false },
    { "vertical 0..30 on the midpoint", { 0, 0, 30, 300 }, { 15, 5 }, true, -1, false },
    // As wide as high: vertical, so x decides; by y these would go the other way.
    { "square, left and low", { 0, 0, 40, 40 }, { 19, 39 }, true, 0, false },
    { "square, right and high", { 0, 0, 40, 40 }, { 20, 0 }, true, -1, false },
    { "one wider than high", { 0, 0, 41, 40 }, { 40, 0 }, true, 0, true },
};

TEST(HitTestArea, Table)
{
    for (const AreaCase& c : kAreaCases)
    {
        SCOPED_TRACE(c.name);
        int nIndex = kUnset;
        // Starts as the opposite of the expected value, so a hit that forgot to write it would
        // fail.
        bool bHorz = !c.bHorz;
        const BOOL bOver = CMiniReBarDockFrameWnd::HitTestArea(c.rcReBar, c.ptCursor, &nIndex, &bHorz);
        EXPECT_EQ(bOver != FALSE, c.bOver);
        if (c.bOver)
        {
            EXPECT_EQ(nIndex, c.nIndex);
            EXPECT_EQ(bHorz, c.bHorz);
        }
        else
        {
            EXPECT_EQ(nIndex, kUnset); // a miss writes nothing
            EXPECT_EQ(bHorz, !c.bHorz);
        }
    }
}

using HitTestReBar = RedockKit;

// The same rules on the real rebar and the real cursor.
TEST_F(HitTestReBar, RealCursorAroundTheReBar)
{
    const RECT rc = WindowRect(ReBar());
    const int xMid = (rc.left + rc.right) / 2;
    const int yMid = (rc.top + rc.bottom) / 2;
    // The cases below choose front or end by y and expect a horizontal rebar, which holds only
    // while it is wider than high.
    ASSERT_GT(rc.right - rc.left, rc.bottom - rc.top);
    // The side cases sit on the top or bottom row, so each checks the reach sideways and the
    // choice of end together.
    const struct
    {
        const char* name;
        POINT pt;
        bool bOver;
        int nIndex;
    } cases[] = {
        { "l - 4", { rc.left - 4, rc.top }, true, 0 },
        { "l - 5", { rc.left - 5, rc.top }, false, 0 },
        { "r + 3", { rc.right + 3, rc.bottom - 1 }, true, -1 },
        { "r + 4", { rc.right + 4, rc.bottom - 1 }, false, 0 },
        { "t - 4", { xMid, rc.top - 4 }, true, 0 },
        { "t - 5", { xMid, rc.top - 5 }, false, 0 },
        { "b + 3", { xMid, rc.bottom + 3 }, true, -1 },
        { "b + 4", { xMid, rc.bottom + 4 }, false, 0 },
        { "above the midpoint", { xMid, yMid - 1 }, true, 0 },
        { "on the midpoint", { xMid, yMid }, true, -1 },
    };
    CMiniReBarDockFrameWnd frame; // the test uses nothing of the frame: no window needed
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // HitTestReBar is given no point and reads the cursor itself, so a cursor that could not
        // be placed would make the case meaningless.
        ASSERT_TRUE(::SetCursorPos(c.pt.x, c.pt.y));
        int nIndex = kUnset;
        bool bHorz = false;
        CWnd* pReBar = frame.HitTestReBar(&nIndex, &bHorz);
        if (!c.bOver)
        {
            EXPECT_EQ(pReBar, nullptr);
            EXPECT_EQ(nIndex, kUnset);
            continue;
        }
        // Stops here on NULL, as the next check reads through the pointer.
        ASSERT_NE(pReBar, nullptr);
        EXPECT_EQ(pReBar->m_hWnd, ReBar());
        EXPECT_EQ(nIndex, c.nIndex);
        EXPECT_TRUE(bHorz);
    }
}

TEST_F(HitTestReBar, NoMainWindowOrNoReBarIsNoHit)
{
    const RECT rc = WindowRect(ReBar());
    ASSERT_TRUE(::SetCursorPos((rc.left + rc.right) / 2, rc.top + 1));
    CMiniReBarDockFrameWnd frame;
    int nIndex = kUnset;
    bool bHorz = false;
    // A hit first: it shows that the cursor is well placed, so the misses below come from what is
    // taken away.
    ASSERT_NE(frame.HitTestReBar(&nIndex, &bHorz), nullptr);

    // The hit above wrote the index; without this reset the last check could not tell whether a
    // miss wrote it.
    nIndex = kUnset;
    ::SetWindowLongPtrA(ReBar(), GWLP_ID, AFX_IDW_REBAR + 1); // the rebar is found by its id
    // EXPECT rather than ASSERT, so that a failure still goes on to give the rebar its id back.
    EXPECT_EQ(frame.HitTestReBar(&nIndex, &bHorz), nullptr);
    ::SetWindowLongPtrA(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_REBAR + 1), GWLP_ID, AFX_IDW_REBAR);

    CWinApp* pApp = AfxGetApp();
    CWnd* pMainWnd = pApp->m_pMainWnd;
    pApp->m_pMainWnd = NULL;
    EXPECT_EQ(frame.HitTestReBar(&nIndex, &bHorz), nullptr);
    // Put back straight after the call, before anything else can need the main window.
    pApp->m_pMainWnd = pMainWnd;
    // One check covers both misses, since the index is not reset between them.
    EXPECT_EQ(nIndex, kUnset);
}
}
