// Taking a band out of the real rebar with real input: which band goes, what its
// floating frame is given, where the frame goes, and what the rebar does afterwards.
#include <cstring>
#include <string>
#include "DetachKit.h"

namespace
{
void SetBandText(CReBar* pReBar, int nIndex, const char* pszText)
{
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_TEXT;
    rbbi.lpText = const_cast<char*>(pszText);
    pReBar->SetBandInfo(nIndex, &rbbi);
}

// A screen point on the band's text, in the middle of it, at the height of ptOnRow;
// {0, 0} when the band shows no text there.
POINT TextPointOf(HWND hReBar, int nIndex, POINT ptOnRow)
{
    ::ScreenToClient(hReBar, &ptOnRow);
    RECT rcBand = {};
    ::SendMessageA(hReBar, RB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rcBand));
    LONG xFirst = -1, xLast = -1;
    for (LONG x = rcBand.left; x < rcBand.right; ++x)
    {
        RBHITTESTINFO hit = {};
        hit.pt = { x, ptOnRow.y };
        if (::SendMessageA(hReBar, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == nIndex && hit.flags == RBHT_CAPTION)
        {
            if (xFirst < 0)
                xFirst = x;
            xLast = x;
        }
    }
    if (xFirst < 0)
        return {};
    POINT pt = { (xFirst + xLast) / 2, ptOnRow.y };
    ::ClientToScreen(hReBar, &pt);
    return pt;
}

// Sends the main frame a rebar notification, as the rebar control does.
LRESULT NotifyFrame(HWND hFrame, HWND hReBar, int nCode, UINT uBand)
{
    NMREBAR nm = {};
    nm.hdr.hwndFrom = hReBar;
    nm.hdr.idFrom = AFX_IDW_REBAR;
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.uBand = uBand;
    return ::SendMessageA(hFrame, WM_NOTIFY, AFX_IDW_REBAR, reinterpret_cast<LPARAM>(&nm));
}
}

// --- The tracked band, from the notifications alone -------------------------------------

struct NotifySequence
{
    const char* name;
    std::vector<std::pair<int, UINT>> notes; // code, band
    int nTrackedBand;                        // whose child is tracked at the end; -1: none
};
void PrintTo(const NotifySequence& sequence, std::ostream* os) { *os << sequence.name; }

class DetachTracking : public DetachKit, public ::testing::WithParamInterface<NotifySequence>
{
};

TEST_P(DetachTracking, FollowsBeginAndEnd)
{
    for (const auto& note : GetParam().notes)
        EXPECT_EQ(NotifyFrame(Frame()->m_hWnd, ReBar(), note.first, note.second), 0) << "the drag may go on";
    HWND hExpected = NULL;
    if (GetParam().nTrackedBand >= 0)
    {
        hExpected = ReadBand(Quindle(), GetParam().nTrackedBand).rbbi.hwndChild;
        ASSERT_NE(hExpected, nullptr);
    }
    EXPECT_EQ(Quindle()->m_hwndDragChild, hExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DetachTracking,
    ::testing::Values(NotifySequence{ "EndWithoutBegin", { { RBN_ENDDRAG, 0 } }, -1 },
                      NotifySequence{ "Begin", { { RBN_BEGINDRAG, 1 } }, 1 },
                      NotifySequence{ "SecondBeginReplacesFirst", { { RBN_BEGINDRAG, 0 }, { RBN_BEGINDRAG, 1 } }, 1 },
                      NotifySequence{ "EndAfterTwoBegins",
                                      { { RBN_BEGINDRAG, 1 }, { RBN_BEGINDRAG, 0 }, { RBN_ENDDRAG, 0 } }, -1 }),
    [](const ::testing::TestParamInfo<NotifySequence>& info) { return std::string(info.param.name); });

using DetachBands = DetachKit;

TEST_F(DetachBands, FindBandIndexOnAnEmptyReBar)
{
    HWND hToolBar = ToolBar()->m_hWnd, hDialogBar = DialogBar()->m_hWnd;
    ASSERT_EQ(Quindle()->FindBandIndex(hToolBar), 0);
    ASSERT_EQ(Quindle()->FindBandIndex(hDialogBar), 1);
    Quindle()->DeleteBand(1);
    Quindle()->DeleteBand(0);
    ASSERT_EQ(BandCount(), 0);
    EXPECT_EQ(Quindle()->FindBandIndex(hToolBar), -1);
    EXPECT_EQ(Quindle()->FindBandIndex(hDialogBar), -1);
    EXPECT_EQ(Quindle()->FindBandIndex(NULL), -1);
}

TEST_F(DetachBands, BandWithoutChildStays)
{
    // A third band of its own row, with a gripper and no child window.
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_CHILDSIZE;
    rbbi.fStyle = RBBS_GRIPPERALWAYS | RBBS_BREAK;
    rbbi.cx = 200;
    rbbi.cyMinChild = 24;
    ASSERT_TRUE(Quindle()->InsertBand(-1, &rbbi));
    Frame()->RecalcLayout();
    UiDriver::PumpUntilIdle();

    RECT rcBand = {};
    ::SendMessageA(ReBar(), RB_GETRECT, 2, reinterpret_cast<LPARAM>(&rcBand));
    RBHITTESTINFO hit = {};
    for (hit.pt = { rcBand.left, (rcBand.top + rcBand.bottom) / 2 }; hit.pt.x < rcBand.left + 20; ++hit.pt.x)
    {
        if (::SendMessageA(ReBar(), RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == 2 && hit.flags == RBHT_GRABBER)
            break;
    }
    ASSERT_EQ(hit.flags, static_cast<UINT>(RBHT_GRABBER)) << "no gripper found on the band";
    const POINT ptGrip = ReBarToScreen(hit.pt.x, hit.pt.y);

    MessageSpy spy({ WM_NOTIFY }, MessageSpy::SentOnly);
    int nBandsOut = -1;
    size_t nFramesOut = 99;
    std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
    Append(steps, Glide(ptGrip, { ptGrip.x, WindowRect(ReBar()).bottom + 60 }));
    steps.push_back(InputStep::Call([&] {
        nBandsOut = BandCount();
        nFramesOut = FloatingFrames().size();
    }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_GE(spy.Count(Frame()->m_hWnd, WM_NOTIFY, RBN_BEGINDRAG), 1) << "the band was not dragged";
    EXPECT_EQ(nBandsOut, 3);
    EXPECT_EQ(nFramesOut, 0u);
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
}

TEST_F(DetachBands, MovedBandLeavesFromWhereItIsNow)
{
    // Dragged above its row, the dialog bar becomes the first band, in a row of its own.
    CControlBar* pDialogBar = DialogBar();
    POINT ptGrip = GripperOf(pDialogBar->m_hWnd);
    ::ScreenToClient(ReBar(), &ptGrip);
    const POINT ptAbove = ReBarToScreen(ptGrip.x, -5);
    int nIndexMoved = -1;
    std::vector<InputStep> steps = DragOut(pDialogBar, ptAbove);
    steps.push_back(InputStep::Call([&] { nIndexMoved = BandOf(pDialogBar->m_hWnd); }));
    Append(steps, Glide(ptAbove, ReBarToScreen(-60, -5)));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(nIndexMoved, 0) << "the drag did not move the band to the front";
    EXPECT_NE(FloatingFrameOf(pDialogBar), nullptr);
    ASSERT_EQ(BandCount(), 1);
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), 0) << "the other band was taken out";
    EXPECT_EQ(::GetParent(ToolBar()->m_hWnd), ReBar());
}

// --- Moves that the rebar gets without holding the capture --------------------------------

enum class Thief { OtherWindow, NoWindow };
void PrintTo(Thief thief, std::ostream* os) { *os << (thief == Thief::OtherWindow ? "other window" : "no window"); }

class DetachCapture : public DetachKit, public ::testing::WithParamInterface<Thief>
{
};

// A real drag whose capture is taken away, then moves far out of the rebar: by real
// input and sent to the rebar all the same.
TEST_P(DetachCapture, MovesWithoutTheCaptureTakeNothingOut)
{
    HWND hOther = MakeBystander();
    ASSERT_NE(hOther, nullptr);
    CControlBar* pBar = DialogBar();
    const POINT ptInside = Offset(GripperOf(pBar->m_hWnd), 30, 0);
    const SIZE size = ReBarClientSize();
    int nBands = -1;
    size_t nFrames = 99;

    std::vector<InputStep> steps = DragOut(pBar, ptInside);
    steps.push_back(InputStep::Call([&] {
        if (GetParam() == Thief::OtherWindow)
            ::SetCapture(hOther);
        else
            ::ReleaseCapture();
    }));
    Append(steps, Glide(ptInside, Outside(pBar)));
    steps.push_back(InputStep::Call([&] {
        ::SendMessageA(ReBar(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, size.cy + 60));
        nBands = BandCount();
        nFrames = FloatingFrames().size();
    }));
    Append(steps, Glide(Outside(pBar), ptInside));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    ::ReleaseCapture();
    ::DestroyWindow(hOther);

    EXPECT_EQ(nBands, 2);
    EXPECT_EQ(nFrames, 0u);
    EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());

    // The rebar is fit for the next drag: it takes the band out.
    EXPECT_NE(FloatAndLetGo(pBar), nullptr);
    EXPECT_EQ(BandCount(), 1);
}

// A band tracked (as the control reports a drag) and a move far out that reaches the
// rebar while it does not hold the capture: the band stays, and stays tracked.
TEST_P(DetachCapture, TrackedBandStaysWhileTheReBarLacksTheCapture)
{
    HWND hOther = MakeBystander();
    ASSERT_NE(hOther, nullptr);
    NotifyFrame(Frame()->m_hWnd, ReBar(), RBN_BEGINDRAG, 1);
    ASSERT_EQ(Quindle()->m_hwndDragChild, DialogBar()->m_hWnd);
    if (GetParam() == Thief::OtherWindow)
        ::SetCapture(hOther);
    else
        ::ReleaseCapture();
    // Should the band leave after all, this ends its frame's move at once.
    ::PostMessageA(Frame()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    const SIZE size = ReBarClientSize();
    ::SendMessageA(ReBar(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, size.cy + 60));
    ::SendMessageA(ReBar(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-40), 5));
    ::ReleaseCapture();
    ::DestroyWindow(hOther);

    EXPECT_EQ(BandCount(), 2);
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(Quindle()->m_hwndDragChild, DialogBar()->m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(Thieves, DetachCapture, ::testing::Values(Thief::OtherWindow, Thief::NoWindow),
                         [](const ::testing::TestParamInfo<Thief>& info) {
                             return std::string(info.param == Thief::OtherWindow ? "OtherWindow" : "NoWindow");
                         });

// --- What the floating frame gets, and where it goes ----------------------------------------

struct HandOverCase
{
    Bar bar;
    const char* pszText; // given to the band first; NULL: the band keeps having none
};
void PrintTo(const HandOverCase& handOver, std::ostream* os)
{
    *os << BarName(handOver.bar) << (handOver.pszText != NULL ? " with text" : " without text");
}

class DetachHandOver : public DetachKit, public ::testing::WithParamInterface<HandOverCase>
{
};

TEST_P(DetachHandOver, FrameGetsTheBandAndFollowsTheMouse)
{
    CControlBar* pBar = BarOf(GetParam().bar);
    const int nIndex = BandOf(pBar->m_hWnd);
    // A band with text is pressed on its text, which starts a drag as its gripper does.
    POINT ptPress = GripperOf(pBar->m_hWnd);
    if (GetParam().pszText != NULL)
    {
        SetBandText(Quindle(), nIndex, GetParam().pszText);
        // Wine's rebar makes room for a band's new text at its next resize only.
        RECT rcClient = {};
        ::GetClientRect(ReBar(), &rcClient);
        ::SendMessageA(ReBar(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.right, rcClient.bottom));
        UiDriver::PumpUntilIdle();
        ptPress = TextPointOf(ReBar(), nIndex, GripperOf(pBar->m_hWnd));
        ASSERT_NE(ptPress.x, 0) << "the band shows no text";
    }
    const DWORD dwStyleDocked = pBar->m_dwStyle;

    // Just past the left edge, then out in one move, so that what was read of the band
    // just before is what the detach reads.
    POINT ptGrip = ptPress;
    ::ScreenToClient(ReBar(), &ptGrip);
    const POINT ptNear = ReBarToScreen(-3, ptGrip.y);
    const POINT ptOut = ReBarToScreen(-60, ptGrip.y);
    const POINT ptLater = Offset(ptOut, -20, 150);
    BandRecord before = {};
    struct AtDetach
    {
        CMiniReBarDockFrameWnd* pFrame = NULL;
        POINT ptCorner = {};
        LRESULT nHitAtCursor = HTNOWHERE;
        REBARBANDINFOA rbbi = {};
        std::string strText;
        DWORD dwSavedStyle = 0, dwStyleFloating = 0;
        LONG nViewTop = 0, nReBarBottom = 0;
        int nBands = -1;
        HCURSOR hCursor = NULL;
    } at;
    POINT ptCornerLater = {};

    MessageSpy spy({ WM_PAINT }, MessageSpy::SentOnly);
    std::vector<InputStep> steps = { InputStep::Move(ptPress), InputStep::Press() };
    Append(steps, Glide(ptPress, ptNear));
    steps.push_back(InputStep::Call([&] { before = ReadBand(Quindle(), BandOf(pBar->m_hWnd)); }));
    steps.push_back(InputStep::Move(ptOut));
    steps.push_back(InputStep::Call([&] {
        at.pFrame = FloatingFrameOf(pBar);
        if (at.pFrame == NULL)
            return;
        at.ptCorner = TopLeft(at.pFrame->m_hWnd);
        at.nHitAtCursor = ::SendMessageA(at.pFrame->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptOut.x, ptOut.y));
        at.rbbi = at.pFrame->m_rbbi;
        at.strText = at.pFrame->m_szBandText;
        at.dwSavedStyle = at.pFrame->m_dwBarStyle;
        at.dwStyleFloating = pBar->m_dwStyle;
        at.nViewTop = WindowRect(View()).top;
        at.nReBarBottom = WindowRect(ReBar()).bottom;
        at.nBands = BandCount();
        at.hCursor = ::GetCursor();
    }));
    Append(steps, Glide(ptOut, ptLater));
    steps.push_back(InputStep::Call([&] {
        if (at.pFrame != NULL)
            ptCornerLater = TopLeft(at.pFrame->m_hWnd);
        // All painted now; what is painted from here on is painted anew.
        ::UpdateWindow(Frame()->m_hWnd);
        spy.Clear();
    }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    const int nMainPaints = spy.Count(Frame()->m_hWnd, WM_PAINT);

    ASSERT_NE(at.pFrame, nullptr) << "the band did not leave";
    EXPECT_EQ(at.nBands, 1);
    EXPECT_EQ(at.ptCorner.x, ptOut.x - 10);
    EXPECT_EQ(at.ptCorner.y, ptOut.y - 10);
    EXPECT_EQ(at.nHitAtCursor, HTCAPTION);
    // The rebar showed its drag cursor; the floating frame is moved under the arrow.
    EXPECT_EQ(at.hCursor, ::LoadCursor(NULL, IDC_ARROW));

    // The whole record, as the rebar had it, with the frame's own text buffer.
    EXPECT_EQ(at.rbbi.fMask, 0xFFFu);
    EXPECT_EQ(at.rbbi.cch, 260u);
    EXPECT_EQ(at.rbbi.lpText, at.pFrame->m_szBandText);
    EXPECT_EQ(at.strText, GetParam().pszText != NULL ? GetParam().pszText : "");
    EXPECT_EQ(at.strText, before.text);
    REBARBANDINFOA rbbiExpected = before.rbbi;
    rbbiExpected.fMask = at.rbbi.fMask;
    rbbiExpected.lpText = at.rbbi.lpText;
    rbbiExpected.cch = at.rbbi.cch;
    EXPECT_EQ(before.rbbi.hwndChild, pBar->m_hWnd);
    EXPECT_EQ(memcmp(&at.rbbi, &rbbiExpected, sizeof(rbbiExpected)), 0) << "the band's settings differ";

    EXPECT_EQ(at.dwSavedStyle, dwStyleDocked);
    EXPECT_NE(at.dwStyleFloating, dwStyleDocked) << "floating did not change the bar's style";
    EXPECT_EQ(at.nViewTop, at.nReBarBottom) << "the view was not laid out again";

    // The press was at the cursor itself: the frame keeps its corner 10 pixels off it.
    EXPECT_EQ(ptCornerLater.x, ptLater.x - 10);
    EXPECT_EQ(ptCornerLater.y, ptLater.y - 10);

    // Released, the frame stays floating with its bar, where it was let go.
    ASSERT_EQ(FloatingFrameOf(pBar), at.pFrame);
    EXPECT_TRUE(::IsWindowVisible(at.pFrame->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_EQ(TopLeft(at.pFrame->m_hWnd).x, ptCornerLater.x);
    EXPECT_EQ(TopLeft(at.pFrame->m_hWnd).y, ptCornerLater.y);
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
    EXPECT_GE(nMainPaints, 1) << "the main window was not repainted when the detach ended";
}

INSTANTIATE_TEST_SUITE_P(Bands, DetachHandOver,
                         ::testing::Values(HandOverCase{ Bar::Tool, "Standard" }, HandOverCase{ Bar::Dialog, NULL }),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return std::string(BarName(info.param.bar)) +
                                    (info.param.pszText != NULL ? "_WithText" : "_WithoutText");
                         });

// --- Both bands, one after the other ------------------------------------------------------

class DetachBoth : public DetachKit, public ::testing::WithParamInterface<Bar>
{
};

TEST_P(DetachBoth, OneAfterTheOther)
{
    CControlBar* pFirst = BarOf(GetParam());
    CControlBar* pSecond = BarOf(GetParam() == Bar::Tool ? Bar::Dialog : Bar::Tool);

    CMiniReBarDockFrameWnd* pFirstFrame = FloatAndLetGo(pFirst);
    ASSERT_NE(pFirstFrame, nullptr);
    ASSERT_EQ(BandCount(), 1);

    // Moves over the rebar with no drag under way do nothing.
    const RECT rcReBar = WindowRect(ReBar());
    const RECT rcFirstFrame = WindowRect(pFirstFrame->m_hWnd);
    const RECT rcSecond = WindowRect(pSecond->m_hWnd);
    MessageSpy spy({ WM_NOTIFY }, MessageSpy::SentOnly);
    std::vector<InputStep> steps = Glide({ rcReBar.left + 2, rcReBar.top + 2 }, { rcReBar.right - 40, rcReBar.bottom - 2 }, 16);
    Append(steps, Glide({ rcReBar.right - 40, rcReBar.bottom - 2 }, { rcReBar.right - 40, rcReBar.bottom + 40 }));
    ASSERT_TRUE(m_driver.Run(steps));
    EXPECT_EQ(spy.Count(Frame()->m_hWnd, WM_NOTIFY, RBN_BEGINDRAG), 0);
    EXPECT_EQ(BandCount(), 1);
    EXPECT_EQ(FloatingFrames().size(), 1u);
    const RECT rcFirstFrameAfter = WindowRect(pFirstFrame->m_hWnd);
    const RECT rcSecondAfter = WindowRect(pSecond->m_hWnd);
    EXPECT_TRUE(::EqualRect(&rcFirstFrame, &rcFirstFrameAfter));
    EXPECT_TRUE(::EqualRect(&rcSecond, &rcSecondAfter));
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);

    // The other band goes the same way.
    CMiniReBarDockFrameWnd* pSecondFrame = FloatAndLetGo(pSecond, Offset(Outside(pSecond), 0, 120));
    ASSERT_NE(pSecondFrame, nullptr);
    EXPECT_EQ(BandCount(), 0);
    EXPECT_EQ(FloatingFrames().size(), 2u);
    EXPECT_EQ(FloatingFrameOf(pFirst), pFirstFrame);
    EXPECT_NE(pSecondFrame, pFirstFrame);
    EXPECT_TRUE(::IsWindowVisible(pFirst->m_hWnd) && ::IsWindowVisible(pSecond->m_hWnd));
    EXPECT_EQ(WindowRect(View()).top, WindowRect(ReBar()).bottom);
}

INSTANTIATE_TEST_SUITE_P(Orders, DetachBoth, ::testing::Values(Bar::Tool, Bar::Dialog),
                         [](const ::testing::TestParamInfo<Bar>& info) {
                             return std::string(BarName(info.param)) + "First";
                         });
