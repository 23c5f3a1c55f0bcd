#include <thread>
#include "RedockKit.h"

namespace
{
using Redock = RedockKit;

BOOL CALLBACK CountClass(HWND hWnd, LPARAM lParam)
{
    auto* pWanted = reinterpret_cast<std::pair<std::string, int>*>(lParam);
    char szClass[256] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (pWanted->first == szClass)
        ++pWanted->second;
    return TRUE;
}

int ThreadWindowsOfClass(const std::string& className)
{
    std::pair<std::string, int> wanted(className, 0);
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountClass, reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

// After a re-dock the band is back as the floating frame kept it, the bar is the
// rebar's again and held by no dock bar, the frame is gone, and a press is posted onto
// the band's gripper.
TEST_F(Redock, TheBandComesBackAsItWas)
{
    CControlBar* pBar = DialogBar();
    HWND hBar = pBar->m_hWnd;
    // Settings the band did not have from the start, so that the copy is seen at work:
    // each differs from what the rebar gives a band it is not told otherwise.
    HBITMAP hbmBack = ::CreateBitmap(8, 8, 1, 1, NULL);
    ASSERT_NE(hbmBack, nullptr);
    REBARBANDINFOA rbbiSet = {};
    rbbiSet.fMask = RBBIM_COLORS | RBBIM_TEXT | RBBIM_BACKGROUND | RBBIM_ID | RBBIM_LPARAM | RBBIM_IDEALSIZE;
    rbbiSet.clrFore = RGB(0x12, 0x34, 0x56);
    rbbiSet.clrBack = RGB(0xFE, 0xDC, 0xBA);
    rbbiSet.lpText = const_cast<LPSTR>("Find:");
    rbbiSet.hbmBack = hbmBack;
    rbbiSet.wID = 77;
    rbbiSet.lParam = 0x5EED;
    rbbiSet.cxIdeal = 321;
    ASSERT_TRUE(Quindle()->SetBandInfo(BandOf(hBar), &rbbiSet));
    const DWORD dwStyleAsBand = pBar->m_dwStyle;
    const int nBands = BandCount();
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptOut = { rcReBar.left + 300, rcReBar.bottom + 60 };

    DockSpy spy(ReBar());
    BandRecord saved = {};
    DWORD dwSavedStyle = 0;
    HWND hFrame = NULL;
    std::string frameClass;
    BandRecord back = {};
    int nBandsBack = 0;
    POINT ptGripper = {};
    spy.afterMoving = [&](const RECT&) {
        if (hFrame == NULL)
        {
            // The first step of the frame's move: what it keeps.
            CMiniReBarDockFrameWnd* pFrame = FloatingFrame();
            ASSERT_NE(pFrame, nullptr);
            saved = SavedRecord(pFrame);
            dwSavedStyle = pFrame->m_dwBarStyle;
            hFrame = pFrame->m_hWnd;
            char szClass[256] = "";
            ::GetClassNameA(hFrame, szClass, sizeof(szClass));
            frameClass = szClass;
            spy.presses.clear(); // the user's own press on the gripper
            return;
        }
        if (spy.inserts.empty())
            return;
        // The step that put the band back.
        nBandsBack = BandCount();
        const int nIndex = BandOf(hBar);
        EXPECT_EQ(nIndex, nBandsBack - 1);
        back = ReadBand(Quindle(), nIndex);
        EXPECT_EQ(pBar->m_dwStyle, dwSavedStyle);
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
        EXPECT_EQ(::GetParent(hBar), ReBar());
        EXPECT_TRUE(FloatingFrames().empty());
        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(ThreadWindowsOfClass(frameClass), 0);
        ptGripper = GripperOf(hBar);
        ::MapWindowPoints(NULL, ReBar(), &ptGripper, 1);
        // That point is on the band's header, where a press starts a band drag: its
        // gripper, or its text, which lies there once the band has one.
        RBHITTESTINFO hit = {};
        hit.pt = ptGripper;
        EXPECT_EQ(::SendMessageA(ReBar(), RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), nIndex);
        EXPECT_TRUE(hit.flags == RBHT_GRABBER || hit.flags == RBHT_CAPTION) << hit.flags;
    };
    std::vector<InputStep> steps = DragOut(hBar, ptOut);
    // Back to just below the rebar's middle: the end.
    AppendLateGlide(steps, 4, [&] { return POINT{ ptOut.x, DockArea().bottom - 1 }; });
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(nBandsBack, nBands);
    EXPECT_EQ(saved.rbbi.clrFore, rbbiSet.clrFore);
    EXPECT_EQ(saved.rbbi.clrBack, rbbiSet.clrBack);
    EXPECT_EQ(saved.rbbi.hbmBack, hbmBack);
    EXPECT_EQ(saved.text, "Find:");
    EXPECT_EQ(dwSavedStyle, dwStyleAsBand);
    EXPECT_EQ(saved.rbbi.hwndChild, hBar);
    ExpectSameBand(saved, back);

    ASSERT_EQ(spy.inserts.size(), 1u);
    ASSERT_EQ(spy.presses.size(), 1u);
    const MSG& press = spy.presses[0];
    EXPECT_EQ(press.wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(press.lParam, MAKELPARAM(ptGripper.x, ptGripper.y));
    ::DeleteObject(hbmBack); // the rebar does not own a band's bitmap
}

// Where each band is, in band order.
std::vector<CRect> BandRects(HWND hReBar)
{
    std::vector<CRect> rects(static_cast<size_t>(::SendMessageA(hReBar, RB_GETBANDCOUNT, 0, 0)));
    for (size_t i = 0; i < rects.size(); ++i)
        ::SendMessageA(hReBar, RB_GETRECT, i, reinterpret_cast<LPARAM>(&rects[i]));
    return rects;
}

// A frame picked up by its caption docks its band, and the user lets go of the button
// while the program is still putting the band in: the release is for the frame the
// press went down on, which the re-dock ends before it looks for input again. It ends
// the drag all the same: the program knows the button is up, nothing holds the mouse,
// and no band follows the mouse over the rebar afterwards.
TEST_F(Redock, AReleaseAsTheBandGoesInEndsTheDrag)
{
    HWND hBar = DialogBar()->m_hWnd;
    const int nBands = BandCount();
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(DialogBar(), { 500, 450 });
    ASSERT_NE(pFrame, nullptr);
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);

    DockSpy spy(ReBar());
    bool bReleased = false;
    spy.onInsert = [&] { bReleased = bReleased || ReleaseThroughX(); };
    // All through the X server, which holds the release for the window the press is on.
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::PressThroughX() };
    for (const InputStep& move : Glide(ptCaption, { ptCaption.x, DockArea().bottom - 2 }, 70))
        steps.push_back(InputStep::MoveThroughX(move.pt));
    ASSERT_TRUE(m_driver.Run(steps));
    ASSERT_TRUE(bReleased) << "the band did not dock, or there is no X server to let go through";
    ASSERT_EQ(BandOf(hBar), nBands - 1);

    EXPECT_TRUE(UiDriver::PumpUntil([] { return !AfxIsLeftButtonDown(); }, 2000))
        << "the release never reached the program: it holds the button down";
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
    const std::vector<CRect> rectsDocked = BandRects(ReBar());
    const RECT rcReBar = WindowRect(ReBar());
    POINT ptNow;
    ::GetCursorPos(&ptNow);
    ASSERT_TRUE(m_driver.Run(Glide(ptNow, { rcReBar.left + 20, (rcReBar.top + rcReBar.bottom) / 2 }, 16)));
    EXPECT_EQ(BandRects(ReBar()), rectsDocked) << "a band followed the mouse with no button down";
}
}

namespace
{
struct ShapeCase
{
    const char* name;
    SIZE sizeReBar; // {0, 0}: the rebar as the frame lays it out
    char cEntry;    // the side the band comes back from: 'L'eft, 'R'ight, 'B'elow
    bool bFront;
    bool bVertical;
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Shape : public RedockKit, public ::testing::WithParamInterface<ShapeCase>
{
};

// The rebar's shape decides both where the band goes and how its bar lays itself out
// before it goes in: a rebar as wide as high, or higher than wide, is vertical.
TEST_P(Shape, DecidesTheEndAndTheBarsLayout)
{
    const ShapeCase& c = GetParam();
    HWND hBar = ToolBar()->m_hWnd;
    const int nBands = BandCount();
    // Far enough below for the rebar, whatever its shape, not to reach.
    const POINT ptOut = { GripperOf(hBar).x, WindowRect(ReBar()).bottom + 250 };

    DockSpy spy(ReBar());
    int nIndexBack = -2;
    spy.afterMoving = [&](const RECT&) {
        if (!spy.inserts.empty() && nIndexBack == -2)
            nIndexBack = BandOf(hBar);
    };
    std::vector<InputStep> steps = DragOut(hBar, ptOut, 16);
    RECT rc = {}; // the docking area
    steps.push_back(InputStep::Call([&] {
        if (c.sizeReBar.cx != 0)
        {
            // The band is out and the cursor far below: a rebar the frame no longer
            // places keeps the shape it is given.
            Quindle()->m_dwStyle &= ~CBRS_ALIGN_ANY;
            ::SetWindowPos(ReBar(), NULL, 0, 0, c.sizeReBar.cx, c.sizeReBar.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        rc = DockArea();
    }));
    // Around the rebar to 30 pixels off the side it is entered from, then in pixel by
    // pixel: the last two steps are the last pixel outside and the first one over it.
    std::vector<std::function<POINT()>> waypoints;
    std::function<POINT(int)> entry; // 0 .. 2 pixels outside, 3 the first over
    switch (c.cEntry)
    {
    case 'L': // the lower half: by its rows the end
        waypoints = { [&] { return POINT{ rc.left - 30, rc.bottom - 10 }; } };
        entry = [&](int i) { return POINT{ rc.left - 3 + i, rc.bottom - 10 }; };
        break;
    case 'R': // the upper half: by its rows the front
        waypoints = { [&] { return POINT{ rc.right + 150, ptOut.y }; }, [&] { return POINT{ rc.right + 30, rc.top + 10 }; } };
        entry = [&](int i) { return POINT{ rc.right + 2 - i, rc.top + 10 }; };
        break;
    default:
        waypoints = { [&] { return POINT{ (rc.left + rc.right) / 2, rc.bottom + 30 }; } };
        entry = [&](int i) { return POINT{ (rc.left + rc.right) / 2, rc.bottom + 2 - i }; };
        break;
    }
    for (const auto& waypoint : waypoints)
        AppendLateGlide(steps, 4, waypoint);
    AppendLateMoves(steps, 4, entry);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(spy.inserts.size(), 1u);
    const DockSpy::Insert& insert = spy.inserts[0];
    EXPECT_EQ(insert.nIndex, static_cast<WPARAM>(c.bFront ? 0 : -1));
    EXPECT_EQ(nIndexBack, c.bFront ? 0 : nBands - 1);
    // The toolbar puts each button on a row of its own when vertical, all on one row else.
    if (c.bVertical)
        EXPECT_GT(insert.sizeChild.cy, 2 * insert.sizeChild.cx);
    else
        EXPECT_GT(insert.sizeChild.cx, 2 * insert.sizeChild.cy);
    EXPECT_TRUE(FloatingFrames().empty());
}

const ShapeCase kShapeCases[] = {
    { "Wide", { 0, 0 }, 'B', false, false },
    { "Square", { 120, 120 }, 'L', true, true },
    { "Tall", { 40, 200 }, 'R', false, true },
};
INSTANTIATE_TEST_SUITE_P(ReBar, Shape, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });
}

namespace
{
using Floating = RedockKit;

// A frame released away from the rebar keeps its bar; picked up later by its caption
// and brought over the rebar, it gives the band back.
TEST_F(Floating, ReleasedAwayStaysAndReDocksWhenPickedUpLater)
{
    CControlBar* pBar = DialogBar();
    HWND hBar = pBar->m_hWnd;
    const int nBands = BandCount();
    const POINT ptAway = { 500, 450 };
    std::vector<InputStep> steps = DragOut(hBar, ptAway, 16);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    CMiniReBarDockFrameWnd* pFrame = FloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
    EXPECT_EQ(::GetParent(hBar), pFrame->m_wndDockBar.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(hBar));
    EXPECT_EQ(BandCount(), nBands - 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    const RECT rcFrame = SettledWindowRect(pFrame->m_hWnd);
    EXPECT_EQ(rcFrame.left, ptAway.x - 10);
    EXPECT_EQ(rcFrame.top, ptAway.y - 10);

    // Later: by the caption, onto the rebar's lower edge.
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);
    const RECT rcArea = DockArea();
    steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, { ptCaption.x, rcArea.bottom - 1 }, 24));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(BandCount(), nBands);
    EXPECT_EQ(BandOf(hBar), nBands - 1);
    EXPECT_EQ(::GetParent(hBar), ReBar());
    EXPECT_EQ(pBar->m_pDockBar, nullptr);
    EXPECT_TRUE(FloatingFrames().empty());
}

// The same press takes the band out, brings it back, drags it inside the rebar and
// takes it out again; the release ends it there, floating.
TEST_F(Floating, OnePressTakesOutBringsBackAndTakesOutAgain)
{
    HWND hBar = DialogBar()->m_hWnd;
    const int nBands = BandCount();
    const RECT rcStart = WindowRect(ReBar());
    const POINT ptOut = { rcStart.left + 400, rcStart.bottom + 80 };

    DockSpy spy(ReBar());
    HWND hFirstFrame = NULL;
    RECT rcBandBack = {};
    spy.afterMoving = [&](const RECT&) {
        if (hFirstFrame == NULL)
            hFirstFrame = FloatingFrame()->m_hWnd;
        if (spy.inserts.size() == 1 && BandCount() == nBands && ::IsRectEmpty(&rcBandBack))
            ::SendMessageA(ReBar(), RB_GETRECT, static_cast<WPARAM>(BandOf(hBar)), reinterpret_cast<LPARAM>(&rcBandBack));
    };
    std::vector<InputStep> steps = DragOut(hBar, ptOut);
    // Back in, just inside the rebar's lower edge: the end.
    AppendLateGlide(steps, 4, [&] { return POINT{ ptOut.x, WindowRect(ReBar()).bottom - 2 }; });
    // Along the rebar, the band follows.
    AppendLateGlide(steps, 6, [&] { return POINT{ ptOut.x - 150, WindowRect(ReBar()).top + 3 }; });
    RECT rcBandMoved = {};
    HWND hDragChild = NULL;
    int nBandsInside = 0;
    steps.push_back(InputStep::Call([&] {
        nBandsInside = BandCount();
        hDragChild = Quindle()->m_hwndDragChild;
        ::SendMessageA(ReBar(), RB_GETRECT, static_cast<WPARAM>(BandOf(hBar)), reinterpret_cast<LPARAM>(&rcBandMoved));
    }));
    // Out again, well past the 10 pixels.
    AppendLateGlide(steps, 4, [&] { return POINT{ ptOut.x - 150, WindowRect(ReBar()).bottom + 40 }; });
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(spy.inserts.size(), 1u);
    EXPECT_EQ(nBandsInside, nBands);
    EXPECT_EQ(hDragChild, hBar); // the posted press began an ordinary band drag
    EXPECT_FALSE(::IsRectEmpty(&rcBandBack));
    EXPECT_FALSE(::EqualRect(&rcBandBack, &rcBandMoved)); // the band moved with the mouse
    // Out again, in a new frame, which the release leaves floating.
    EXPECT_FALSE(::IsWindow(hFirstFrame));
    CMiniReBarDockFrameWnd* pFrame = FloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_NE(pFrame->m_hWnd, hFirstFrame);
    EXPECT_EQ(::GetParent(hBar), pFrame->m_wndDockBar.m_hWnd);
    EXPECT_EQ(pFrame->m_rbbi.hwndChild, hBar);
    EXPECT_EQ(BandCount(), nBands - 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
}
}

namespace
{
struct OutsideAtDockCase
{
    const char* pszName;
    bool bShownAgain; // another program shows the bar again once its band is hidden
};

void PrintTo(const OutsideAtDockCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const OutsideAtDockCase kOutsideAtDockCases[] = {
    { "Hidden", false },
    { "HiddenThenShown", true },
};

class FromOutsideAsTheBandGoesIn : public RedockKit, public ::testing::WithParamInterface<OutsideAtDockCase>
{
};

// Another program hides the toolbar while its frame, picked up by the caption, is
// giving the band back: the hide comes once the band is in, and the band goes with its
// bar. Shown again from outside, the bar brings its band back. View > Toolbar, which
// says what the bar is, turns both round.
TEST_P(FromOutsideAsTheBandGoesIn, TheBandFollowsItsBar)
{
    const OutsideAtDockCase& c = GetParam();
    CControlBar* pBar = ToolBar();
    HWND hBar = pBar->m_hWnd;
    const int nBands = BandCount();
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(pBar, { 500, 450 });
    ASSERT_NE(pFrame, nullptr);
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);

    DockSpy spy(ReBar());
    bool bHidden = false;
    spy.afterMoving = [&](const RECT&) {
        if (spy.inserts.empty() || bHidden)
            return;
        // Posted to this thread's queue, as another program's ShowWindowAsync is: it is
        // taken once the re-dock is over, in the drag of the band it handed over.
        bHidden = true;
        std::thread([hBar] { ::ShowWindowAsync(hBar, SW_HIDE); }).join();
    };
    bool bBandHiddenAtTheShow = false;
    const RECT rcArea = DockArea();
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, { ptCaption.x, rcArea.bottom - 1 }, 24));
    if (c.bShownAgain)
    {
        steps.push_back(InputStep::Call([&] {
            const int nBand = BandOf(hBar);
            bBandHiddenAtTheShow = nBand >= 0 && (ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN) != 0;
            std::thread([hBar] { ::ShowWindowAsync(hBar, SW_SHOW); }).join();
        }));
    }
    Append(steps, Glide({ ptCaption.x, rcArea.bottom - 1 }, { ptCaption.x + 40, rcArea.bottom - 1 }, 8));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();

    ASSERT_TRUE(bHidden) << "the band did not dock";
    ASSERT_EQ(BandCount(), nBands);
    const int nBand = BandOf(hBar);
    ASSERT_GE(nBand, 0);
    if (c.bShownAgain)
    {
        ASSERT_TRUE(bBandHiddenAtTheShow) << "the show came before the hide was taken";
        EXPECT_TRUE(::IsWindowVisible(hBar));
        EXPECT_EQ(ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN, 0u) << "the toolbar shows, but its band is hidden";
    }
    else
    {
        EXPECT_FALSE(::IsWindowVisible(hBar));
        EXPECT_NE(ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN, 0u) << "the toolbar is hidden, but its band shows";
    }

    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    UiDriver::PumpUntilIdle();
    EXPECT_EQ(::IsWindowVisible(hBar) != FALSE, !c.bShownAgain);
    EXPECT_EQ((ReadBand(Quindle(), BandOf(hBar)).rbbi.fStyle & RBBS_HIDDEN) != 0, c.bShownAgain);
}

INSTANTIATE_TEST_SUITE_P(ReDock, FromOutsideAsTheBandGoesIn, ::testing::ValuesIn(kOutsideAtDockCases),
                         [](const ::testing::TestParamInfo<OutsideAtDockCase>& info) {
                             return std::string(info.param.pszName);
                         });
}

namespace
{
class Road : public RedockKit, public ::testing::WithParamInterface<bool>
{
protected:
    CControlBar* Bar() const { return GetParam() ? ToolBar() : DialogBar(); }
};

// The whole road of one detach and re-dock, twice in a row: the band drag in the
// rebar, the band out into a floating frame under the cursor, the frame moving with
// the mouse, the band back (the toolbar at the front, the dialog bar at the end, where
// they started), the drag going on in the rebar, and the release.
TEST_P(Road, OutAndBackTwice)
{
    CControlBar* pBar = Bar();
    HWND hBar = pBar->m_hWnd;
    const bool bFront = GetParam();
    const int nBands = BandCount();
    const int nIndexStart = BandOf(hBar);
    ASSERT_EQ(nIndexStart, bFront ? 0 : nBands - 1);
    const DWORD dwStyleAsBand = pBar->m_dwStyle;

    for (int nRound = 1; nRound <= 2; ++nRound)
    {
        SCOPED_TRACE(testing::Message() << "round " << nRound);
        DockSpy spy(ReBar());
        // Each round presses elsewhere on the gripper: two presses on one spot in quick
        // succession would be a double click.
        POINT ptGrip = GripperOf(hBar);
        ptGrip.y += 8 * (nRound - 1);
        const RECT rcReBar = WindowRect(ReBar());
        const POINT ptOut = { ptGrip.x + 40, rcReBar.bottom + 80 };
        const POINT ptAway = { ptOut.x + 200, ptOut.y + 150 };

        struct
        {
            HWND hDragChild = NULL, hCapture = NULL;
            int nBands = 0;
        } inRebar, afterBack;
        int nMoveSteps = 0, nStepsFollowing = 0, nFramesOut = 0, nBandsOut = 0, nBandsBack = 0, nIndexBack = -2;
        bool bHeldByFrame = false, bStyleKept = false, bBarBackInReBar = false;
        DWORD dwStyleBack = 0;
        spy.afterMoving = [&](const RECT& rcProposed) {
            const DWORD dwPos = ::GetMessagePos(); // where the mouse was for this step
            const POINT pt = { static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)) };
            ++nMoveSteps;
            // The frame is placed with the cursor 10 pixels inside its corner, and follows.
            if (rcProposed.left == pt.x - 10 && rcProposed.top == pt.y - 10)
                ++nStepsFollowing;
            if (spy.inserts.empty())
            {
                CMiniReBarDockFrameWnd* pFrame = FloatingFrame();
                nFramesOut = static_cast<int>(FloatingFrames().size());
                nBandsOut = BandCount();
                bHeldByFrame = pFrame != NULL && ::GetCapture() == pFrame->m_hWnd &&
                               ::GetParent(hBar) == pFrame->m_wndDockBar.m_hWnd;
                bStyleKept = pFrame != NULL && pFrame->m_dwBarStyle == dwStyleAsBand;
                return;
            }
            nBandsBack = BandCount();
            nIndexBack = BandOf(hBar);
            dwStyleBack = pBar->m_dwStyle;
            bBarBackInReBar = ::GetParent(hBar) == ReBar() && pBar->m_pDockBar == NULL && FloatingFrames().empty();
        };
        auto sample = [&](decltype(inRebar)& into) {
            return InputStep::Call([&] {
                into.hDragChild = Quindle()->m_hwndDragChild;
                into.hCapture = ::GetCapture();
                into.nBands = BandCount();
            });
        };

        // 1-2: the press and a drag that stays within 10 pixels of the rebar.
        std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
        Append(steps, Glide(ptGrip, { ptGrip.x + 6, rcReBar.bottom + 8 }, 4));
        steps.push_back(sample(inRebar));
        // 3-5: out, and on with the frame.
        Append(steps, Glide({ ptGrip.x + 6, rcReBar.bottom + 8 }, ptOut));
        Append(steps, Glide(ptOut, ptAway, 40));
        // 6: back in one move, just inside the rebar's top edge (the front) or bottom edge (the end).
        AppendLateMoves(steps, 1, [&](int) {
            const RECT rc = WindowRect(ReBar());
            return POINT{ ptOut.x, bFront ? rc.top + 2 : rc.bottom - 2 };
        });
        // 7-8: the drag goes on inside the rebar.
        AppendLateGlide(steps, 3, [&] {
            const RECT rc = WindowRect(ReBar());
            return POINT{ ptOut.x + 12, bFront ? rc.top + 4 : rc.bottom - 4 };
        });
        steps.push_back(sample(afterBack));
        steps.push_back(InputStep::Release());
        ASSERT_TRUE(m_driver.Run(steps));

        EXPECT_EQ(inRebar.hDragChild, hBar);
        EXPECT_EQ(inRebar.hCapture, ReBar());
        EXPECT_EQ(inRebar.nBands, nBands);

        EXPECT_GT(nMoveSteps, 3);
        EXPECT_EQ(nStepsFollowing, nMoveSteps);
        EXPECT_EQ(nFramesOut, 1);
        EXPECT_EQ(nBandsOut, nBands - 1);
        EXPECT_TRUE(bHeldByFrame);
        EXPECT_TRUE(bStyleKept);

        ASSERT_EQ(spy.inserts.size(), 1u);
        EXPECT_EQ(nBandsBack, nBands);
        EXPECT_EQ(nIndexBack, nIndexStart);
        EXPECT_EQ(dwStyleBack, dwStyleAsBand);
        EXPECT_TRUE(bBarBackInReBar);

        EXPECT_EQ(afterBack.hDragChild, hBar);
        EXPECT_EQ(afterBack.hCapture, ReBar());
        EXPECT_EQ(afterBack.nBands, nBands);

        // The release ends the drag, wherever in the rebar it has taken the band.
        EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(BandCount(), nBands);
        EXPECT_NE(BandOf(hBar), -1);
        EXPECT_EQ(::GetParent(hBar), ReBar());
        EXPECT_TRUE(::IsWindowVisible(hBar));
        EXPECT_TRUE(FloatingFrames().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EachBand, Road, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ToolBar" : "DialogBar"; });
}

namespace
{
// A rebar that will not take a band: RB_INSERTBANDA fails, all else goes through.
class RefusingReBar
{
public:
    explicit RefusingReBar(HWND hReBar)
        : m_hReBar(hReBar),
          m_pfnOld(reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc))))
    {
        s_pfnOld = m_pfnOld;
    }
    ~RefusingReBar() { ::SetWindowLongPtrA(m_hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld)); }
    RefusingReBar(const RefusingReBar&) = delete;
    RefusingReBar& operator=(const RefusingReBar&) = delete;

private:
    HWND m_hReBar;
    WNDPROC m_pfnOld;
    static WNDPROC s_pfnOld;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == RB_INSERTBANDA)
            return 0;
        return ::CallWindowProcA(s_pfnOld, hWnd, message, wParam, lParam);
    }
};
WNDPROC RefusingReBar::s_pfnOld = NULL;

using Mend = RedockKit;

// When the rebar will not take the band back, the bar stays floating in its frame, whole,
// and the frame goes on moving; once the rebar takes bands again, the same frame gives
// the band back with everything it kept.
TEST_F(Mend, ARefusedInsertLeavesTheBarFloating)
{
    CControlBar* pBar = DialogBar();
    HWND hBar = pBar->m_hWnd;
    const int nBands = BandCount();
    const POINT ptOut = { WindowRect(ReBar()).left + 300, WindowRect(ReBar()).bottom + 80 };

    DockSpy spy(ReBar());
    CMiniReBarDockFrameWnd* pFrame = NULL;
    BandRecord saved = {};
    DWORD dwFloatingStyle = 0;
    SIZE sizeFrame = {};
    int nStepsOver = 0, nStepsWhole = 0, nStepsFollowing = 0;
    spy.afterMoving = [&](const RECT& rcProposed) {
        if (pFrame == NULL)
        {
            pFrame = FloatingFrame();
            ASSERT_NE(pFrame, nullptr);
            saved = SavedRecord(pFrame);
            dwFloatingStyle = pBar->m_dwStyle;
            const RECT rc = SettledWindowRect(pFrame->m_hWnd);
            sizeFrame = { rc.right - rc.left, rc.bottom - rc.top };
            spy.presses.clear(); // the user's own press on the gripper
        }
        POINT pt;
        ::GetCursorPos(&pt);
        const RECT rcArea = DockArea();
        if (!::PtInRect(&rcArea, pt))
            return;
        ++nStepsOver;
        const RECT rcFrame = SettledWindowRect(pFrame->m_hWnd);
        const bool bWhole = FloatingFrames().size() == 1 && FloatingFrame() == pFrame && BandCount() == nBands - 1 &&
                            ::GetParent(hBar) == pFrame->m_wndDockBar.m_hWnd && ::IsWindowVisible(hBar) &&
                            pBar->m_dwStyle == dwFloatingStyle && pBar->m_pDockBar == &pFrame->m_wndDockBar &&
                            rcFrame.right - rcFrame.left == sizeFrame.cx && rcFrame.bottom - rcFrame.top == sizeFrame.cy;
        if (bWhole)
            ++nStepsWhole;
        const DWORD dwPos = ::GetMessagePos(); // where the mouse was for this step
        if (rcProposed.left == static_cast<short>(LOWORD(dwPos)) - 10 && rcProposed.top == static_cast<short>(HIWORD(dwPos)) - 10)
            ++nStepsFollowing;
    };
    {
        RefusingReBar refusing(ReBar());
        std::vector<InputStep> steps = DragOut(hBar, ptOut);
        // Over the rebar, along it, and away again.
        AppendLateGlide(steps, 3, [&] { return POINT{ ptOut.x, DockArea().bottom - 2 }; });
        AppendLateGlide(steps, 4, [&] { return POINT{ ptOut.x + 200, DockArea().bottom - 2 }; });
        Append(steps, Glide({ ptOut.x + 200, ptOut.y - 60 }, { ptOut.x + 200, ptOut.y + 100 }, 40));
        steps.push_back(InputStep::Release());
        ASSERT_TRUE(m_driver.Run(steps));
    }
    EXPECT_GE(nStepsOver, 4);
    EXPECT_EQ(nStepsWhole, nStepsOver);
    EXPECT_EQ(nStepsFollowing, nStepsOver);
    EXPECT_EQ(spy.inserts.size(), static_cast<size_t>(nStepsOver)); // tried at each step over it
    EXPECT_TRUE(spy.presses.empty());
    ASSERT_EQ(FloatingFrame(), pFrame);
    EXPECT_EQ(::GetParent(hBar), pFrame->m_wndDockBar.m_hWnd);
    EXPECT_EQ(BandCount(), nBands - 1);
    ExpectSameBand(saved, SavedRecord(pFrame));

    // The rebar takes bands again: picked up by its caption, the frame gives the band back.
    BandRecord back = {};
    spy.afterMoving = [&](const RECT&) {
        if (BandCount() == nBands && back.rbbi.hwndChild == NULL)
            back = ReadBand(Quindle(), BandOf(hBar));
    };
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, { ptCaption.x, DockArea().bottom - 1 }, 24));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    EXPECT_EQ(BandCount(), nBands);
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(::GetParent(hBar), ReBar());
    ExpectSameBand(saved, back);
}
}
