// What CReBar promises about the real rebar control, on any platform: RBN_BEGINDRAG
// names the band whose gripper was pressed; a drag whose mouse capture is taken away is
// over, so the dragged band may be deleted and the mouse moved on; and a band inserted
// hidden keeps its child hidden.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "afxext.h"
#include "UiDriver.h"
#include "WindowQueries.h"

// A rebar that keeps what its drag notifications said.
class CWatchedReBar : public CReBar
{
public:
    struct Begin
    {
        UINT uBand;
        HWND hwndChild; // the child of band uBand when the drag began
    };
    std::vector<Begin> m_begins;
    int m_nEnds = 0;

protected:
    afx_msg BOOL OnBeginDrag(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg BOOL OnEndDrag(NMHDR* pNotifyStruct, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchedReBar, CReBar)
    ON_NOTIFY_REFLECT_EX(RBN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT_EX(RBN_ENDDRAG, OnEndDrag)
END_MESSAGE_MAP()

BOOL CWatchedReBar::OnBeginDrag(NMHDR* pNotifyStruct, LRESULT*)
{
    const UINT uBand = reinterpret_cast<NMREBAR*>(pNotifyStruct)->uBand;
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_CHILD;
    GetBandInfo(static_cast<int>(uBand), &rbbi);
    m_begins.push_back({ uBand, rbbi.hwndChild });
    return TRUE;
}

BOOL CWatchedReBar::OnEndDrag(NMHDR*, LRESULT*)
{
    ++m_nEnds;
    return TRUE;
}

namespace
{
// The library wants one application object per program, as in the program itself.
CWinApp g_app("ReBar tests");

const int kBands = 3;

}

// A frame with a CReBar of three bands in one row, each a static control.
class ReBarDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const BOOL bInitialized = AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOW);
        ASSERT_TRUE(bInitialized);
        m_pFrame = new CFrameWnd; // ends itself with its window
        ASSERT_TRUE(m_pFrame->Create(NULL, "ReBar drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 300)));
        m_hFrame = m_pFrame->m_hWnd;
        ASSERT_TRUE(m_reBar.Create(m_pFrame));
        const char* const aNames[kBands] = { "one", "two", "three" };
        for (int i = 0; i < kBands; ++i)
        {
            ASSERT_TRUE(m_children[i].Create("STATIC", aNames[i], WS_CHILD | WS_VISIBLE, CRect(0, 0, 140, 24), m_pFrame,
                                             100 + i));
            ASSERT_TRUE(m_reBar.AddBar(&m_children[i]));
        }
        m_pFrame->RecalcLayout();
        ::SetForegroundWindow(m_hFrame);
        UiDriver::PumpUntilIdle();
        ASSERT_EQ(::SendMessageA(m_reBar.m_hWnd, RB_GETROWCOUNT, 0, 0), 1);
    }

    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        UiDriver::PumpUntilIdle();
    }

    int BandCount() const { return static_cast<int>(m_reBar.GetBandCount()); }

    HWND ChildOf(int nBand) const { return ReadBand(&m_reBar, nBand).rbbi.hwndChild; }

    // Where every band is, and how it is set, in band order.
    std::vector<std::string> Layout() const
    {
        std::vector<std::string> layout;
        for (int i = 0; i < BandCount(); ++i)
        {
            RECT rc = {};
            m_reBar.SendMessage(RB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
            const REBARBANDINFOA rbbi = ReadBand(&m_reBar, i).rbbi;
            char sz[128];
            wsprintfA(sz, "%p (%ld,%ld)-(%ld,%ld) cx %u style %x", static_cast<void*>(rbbi.hwndChild), rc.left, rc.top,
                      rc.right, rc.bottom, rbbi.cx, rbbi.fStyle);
            layout.push_back(sz);
        }
        return layout;
    }

    // A screen point on the gripper of the band at nBand.
    POINT GripperOfBand(int nBand) const { return GripperOf(ChildOf(nBand)); }

    // Press the gripper of the band at nBand and drag it a little way along its row.
    std::vector<InputStep> Grab(int nBand) const
    {
        const POINT ptGrip = GripperOfBand(nBand);
        std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
        Append(steps, Glide(ptGrip, Offset(ptGrip, 12, 0), 2));
        return steps;
    }

    CFrameWnd* m_pFrame = NULL;
    HWND m_hFrame = NULL;
    CWatchedReBar m_reBar;
    CWnd m_children[kBands];
    UiDriver m_driver;
};

struct PressCase
{
    const char* name;
    bool bReorder; // the last band moved to the front first
    int nBand;     // the band whose gripper is pressed
};
void PrintTo(const PressCase& press, std::ostream* os) { *os << press.name; }

class ReBarBeginDrag : public ReBarDrag, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(ReBarBeginDrag, NamesThePressedBand)
{
    if (GetParam().bReorder)
    {
        m_reBar.MoveBand(kBands - 1, 0);
        UiDriver::PumpUntilIdle();
        ASSERT_EQ(ChildOf(0), m_children[kBands - 1].m_hWnd);
    }
    const int nBand = GetParam().nBand;
    HWND hPressed = ChildOf(nBand);
    std::vector<InputStep> steps = Grab(nBand);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(m_reBar.m_begins.size(), 1u);
    EXPECT_EQ(m_reBar.m_begins[0].uBand, static_cast<UINT>(nBand));
    EXPECT_EQ(m_reBar.m_begins[0].hwndChild, hPressed);
    EXPECT_EQ(m_reBar.m_nEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, ReBarBeginDrag,
                         ::testing::Values(PressCase{ "First", false, 0 }, PressCase{ "Second", false, 1 },
                                           PressCase{ "FirstAfterReorder", true, 0 },
                                           PressCase{ "SecondAfterReorder", true, 1 }),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// A press whose release never came: the control still drags the band of that press when
// the next press comes (some platforms lose a release on its way). The next press begins
// a drag of its own: the earlier one ends first, and RBN_BEGINDRAG names the band now
// pressed, not the one the lost press held.
TEST_F(ReBarDrag, APressAfterALostReleaseBeginsADragOfItsOwn)
{
    const int nFirst = kBands - 1;
    HWND hFirst = ChildOf(nFirst);
    HWND hSecond = ChildOf(0);
    // The first band's gripper stays where it is whatever the drag of another band does.
    const POINT ptSecond = GripperOfBand(0);
    size_t nBeginsAtSecondPress = 0;
    int nEndsAtSecondPress = -1;
    std::vector<InputStep> steps = Grab(nFirst);
    Append(steps, Glide(Offset(GripperOfBand(nFirst), 12, 0), ptSecond, 16));
    steps.push_back(InputStep::Call([&] {
        nBeginsAtSecondPress = m_reBar.m_begins.size();
        nEndsAtSecondPress = m_reBar.m_nEnds;
    }));
    steps.push_back(InputStep::Press()); // with no release since the first
    Append(steps, Glide(ptSecond, Offset(ptSecond, 12, 0), 2));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(nBeginsAtSecondPress, 1u);
    EXPECT_EQ(nEndsAtSecondPress, 0);
    EXPECT_EQ(m_reBar.m_begins[0].hwndChild, hFirst);
    ASSERT_EQ(m_reBar.m_begins.size(), 2u) << "the second press began no drag of its own";
    EXPECT_EQ(m_reBar.m_begins[1].uBand, 0u);
    EXPECT_EQ(m_reBar.m_begins[1].hwndChild, hSecond);
    EXPECT_EQ(m_reBar.m_nEnds, 2);
}

// The capture taken from the rebar mid-drag: released, or taken by another window that
// then releases it. Then the dragged band is deleted and the mouse, its button still
// down, moves over the rebar. Without the promise the control would go on dragging a
// band that is gone: on some platforms another band moves, on others the process dies.
struct CaptureCase
{
    const char* name;
    bool bOtherWindow;
    int nBand; // the band dragged and deleted
};
void PrintTo(const CaptureCase& capture, std::ostream* os) { *os << capture.name; }

class ReBarCaptureLoss : public ReBarDrag, public ::testing::WithParamInterface<CaptureCase>
{
protected:
    // What the other window is told of the capture: each WM_CAPTURECHANGED it gets.
    static LRESULT CALLBACK OtherProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CAPTURECHANGED)
            ++s_nOtherCaptureChanges;
        return ::CallWindowProcA(s_pfnOtherDefault, hWnd, message, wParam, lParam);
    }
    static int s_nOtherCaptureChanges;
    static WNDPROC s_pfnOtherDefault;
};
int ReBarCaptureLoss::s_nOtherCaptureChanges = 0;
WNDPROC ReBarCaptureLoss::s_pfnOtherDefault = NULL;

TEST_P(ReBarCaptureLoss, EndsTheDrag)
{
    HWND hOther = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "other", WS_POPUP | WS_VISIBLE, 1000, 800, 60, 40,
                                    NULL, NULL, NULL, NULL);
    ASSERT_NE(hOther, nullptr);
    s_pfnOtherDefault =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hOther, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherProc)));
    s_nOtherCaptureChanges = 0;
    int nOtherCaptureChangesHeld = -1;
    HWND hHolderAfterDelete = NULL;
    const int nBand = GetParam().nBand;
    const RECT rcReBar = WindowRect(m_reBar.m_hWnd);
    const POINT ptHeld = Offset(GripperOfBand(nBand), 12, 0);
    size_t nBegins = 0;
    std::vector<std::string> layoutBefore, layoutAfter;
    int nEndsAfterMoves = -1;

    std::vector<InputStep> steps = Grab(nBand);
    steps.push_back(InputStep::Call([&] {
        nBegins = m_reBar.m_begins.size();
        if (GetParam().bOtherWindow)
            ::SetCapture(hOther);
        else
            ::ReleaseCapture();
    }));
    if (GetParam().bOtherWindow)
    {
        Append(steps, Glide(ptHeld, Offset(ptHeld, 0, 60)));
        Append(steps, Glide(Offset(ptHeld, 0, 60), ptHeld));
    }
    // The band goes while the other window still holds the capture, which it then gives
    // up: no move reaches the rebar in between.
    steps.push_back(InputStep::Call([&] {
        nOtherCaptureChangesHeld = s_nOtherCaptureChanges;
        m_reBar.DeleteBand(nBand);
        hHolderAfterDelete = ::GetCapture();
        if (GetParam().bOtherWindow)
            ::ReleaseCapture();
        layoutBefore = Layout();
    }));
    // Along the whole row and back.
    const int yRow = ptHeld.y;
    Append(steps, Glide(ptHeld, { rcReBar.right - 20, yRow }, 16));
    Append(steps, Glide({ rcReBar.right - 20, yRow }, { rcReBar.left + 20, yRow }, 16));
    steps.push_back(InputStep::Call([&] {
        layoutAfter = Layout();
        nEndsAfterMoves = m_reBar.m_nEnds;
    }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    ::DestroyWindow(hOther);

    ASSERT_EQ(nBegins, 1u) << "the drag did not begin";
    EXPECT_EQ(nEndsAfterMoves, 1) << "the control did not end its drag";
    EXPECT_EQ(m_reBar.m_nEnds, 1);
    EXPECT_EQ(layoutAfter, layoutBefore) << "a band moved after the drag had ended";
    EXPECT_EQ(BandCount(), kBands - 1);
    // A window that took the capture holds it, untold of any loss, until it lets go:
    // ending the control's drag leaves it alone.
    if (GetParam().bOtherWindow)
    {
        EXPECT_EQ(nOtherCaptureChangesHeld, 0) << "the other window was told it lost the capture it had taken";
        EXPECT_EQ(hHolderAfterDelete, hOther) << "the other window lost the capture when the drag ended";
    }

    // A new drag works as the first did (on another gripper: a second press where the
    // first was would make a double click).
    std::vector<InputStep> again = Grab(1);
    again.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(again));
    ASSERT_EQ(m_reBar.m_begins.size(), 2u);
    EXPECT_EQ(m_reBar.m_begins[1].uBand, 1u);
    EXPECT_EQ(m_reBar.m_begins[1].hwndChild, ChildOf(1));
    EXPECT_EQ(m_reBar.m_nEnds, 2);
}

INSTANTIATE_TEST_SUITE_P(Thieves, ReBarCaptureLoss,
                         ::testing::Values(CaptureCase{ "Released_FirstBand", false, 0 },
                                           CaptureCase{ "Released_LastBand", false, kBands - 1 },
                                           CaptureCase{ "OtherWindow_FirstBand", true, 0 },
                                           CaptureCase{ "OtherWindow_LastBand", true, kBands - 1 }),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// However the band comes in (through CReBar, or as the raw message another class sends
// with a record CReBar filled in), its child shows exactly when the band does.
TEST_F(ReBarDrag, ABandInsertedHiddenKeepsItsChildHidden)
{
    struct Row
    {
        const char* pszCase;
        bool bRawMessage;
        bool bHidden;
    };
    const Row rows[] = {
        { "InsertBand, hidden", false, true },
        { "InsertBand, shown", false, false },
        { "RB_INSERTBANDA, hidden", true, true },
        { "RB_INSERTBANDA, shown", true, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        const int nBand = kBands - 1;
        HWND hChild = ChildOf(nBand);
        REBARBANDINFOA rbbi = {};
        rbbi.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
        ASSERT_TRUE(m_reBar.GetBandInfo(nBand, &rbbi));
        ASSERT_TRUE(m_reBar.DeleteBand(nBand));
        ::ShowWindow(hChild, SW_SHOW);
        rbbi.fStyle = row.bHidden ? (rbbi.fStyle | RBBS_HIDDEN) : (rbbi.fStyle & ~RBBS_HIDDEN);
        if (row.bRawMessage)
            ASSERT_TRUE(::SendMessageA(m_reBar.m_hWnd, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&rbbi)));
        else
            ASSERT_TRUE(m_reBar.InsertBand(-1, &rbbi));
        UiDriver::PumpUntilIdle();

        ASSERT_EQ(BandCount(), kBands);
        EXPECT_EQ(ChildOf(nBand), hChild);
        EXPECT_EQ((ReadBand(&m_reBar, nBand).rbbi.fStyle & RBBS_HIDDEN) != 0, row.bHidden);
        EXPECT_EQ(::IsWindowVisible(hChild) != FALSE, !row.bHidden);
    }
}

// A band message that another program sends while the user drags a band: whatever it
// does to the bands, the control's drag is over before it acts, and the moves that
// follow, the button still down, move no band (on some platforms the control would
// go on with a band that is gone or has moved, and the process dies).
enum class Record { None, NewBand, BreakRow, HalfRect };
struct MidDragCase
{
    const char* name;
    int nBand; // the band dragged
    UINT message;
    int nWParam; // kDragged: the dragged band's index
    int nLParam; // with Record::None
    Record record;
};
void PrintTo(const MidDragCase& row, std::ostream* os) { *os << row.name; }

namespace
{
const int kDragged = -100;
}

class ReBarMessageMidDrag : public ReBarDrag, public ::testing::WithParamInterface<MidDragCase>
{
};

TEST_P(ReBarMessageMidDrag, EndsTheDragFirst)
{
    const MidDragCase& row = GetParam();
    const int nBand = row.nBand;
    CWnd newChild;
    ASSERT_TRUE(newChild.Create("STATIC", "new", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 24), m_pFrame, 200));
    // A record as another program fills it in, from one the rebar gave; the wide
    // message reads the same fields at the same places.
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_STYLE;
    ASSERT_TRUE(m_reBar.GetBandInfo(nBand, &rbbi));
    RECT rcHalf = {};
    LPARAM lParam = row.nLParam;
    switch (row.record)
    {
    case Record::None:
        break;
    case Record::NewBand:
        rbbi = GripperBandFor(newChild.m_hWnd);
        rbbi.cx = 100;
        lParam = reinterpret_cast<LPARAM>(&rbbi);
        break;
    case Record::BreakRow:
        rbbi.fStyle |= RBBS_BREAK;
        lParam = reinterpret_cast<LPARAM>(&rbbi);
        break;
    case Record::HalfRect:
        ::GetClientRect(m_reBar.m_hWnd, &rcHalf);
        rcHalf.right /= 2;
        lParam = reinterpret_cast<LPARAM>(&rcHalf);
        break;
    }
    const WPARAM wParam = static_cast<WPARAM>(row.nWParam == kDragged ? nBand : row.nWParam);

    const RECT rcReBar = WindowRect(m_reBar.m_hWnd);
    const POINT ptHeld = Offset(GripperOfBand(nBand), 12, 0);
    size_t nBegins = 0;
    int nEndsAtMessage = -1;
    HWND hHolder = NULL;
    std::vector<std::string> layoutBefore, layoutAfter;

    std::vector<InputStep> steps = Grab(nBand);
    steps.push_back(InputStep::Call([&] {
        nBegins = m_reBar.m_begins.size();
        FromOutside([&] { ::SendMessageA(m_reBar.m_hWnd, row.message, wParam, lParam); });
        nEndsAtMessage = m_reBar.m_nEnds;
        hHolder = ::GetCapture();
        layoutBefore = Layout();
    }));
    const int yRow = ptHeld.y;
    Append(steps, Glide(ptHeld, { rcReBar.right - 20, yRow }, 16));
    Append(steps, Glide({ rcReBar.right - 20, yRow }, { rcReBar.left + 20, yRow }, 16));
    steps.push_back(InputStep::Call([&] { layoutAfter = Layout(); }));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    ASSERT_EQ(nBegins, 1u) << "the drag did not begin";
    EXPECT_EQ(nEndsAtMessage, 1) << "the drag went on past the message";
    EXPECT_NE(hHolder, m_reBar.m_hWnd) << "the rebar kept the mouse";
    EXPECT_EQ(m_reBar.m_nEnds, 1);
    EXPECT_EQ(layoutAfter, layoutBefore) << "a band moved after the drag had ended";

    // The next drag works as the first did.
    HWND hFirst = ChildOf(0);
    std::vector<InputStep> again = Grab(0);
    again.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(again));
    ASSERT_EQ(m_reBar.m_begins.size(), 2u);
    EXPECT_EQ(m_reBar.m_begins[1].uBand, 0u);
    EXPECT_EQ(m_reBar.m_begins[1].hwndChild, hFirst);
    EXPECT_EQ(m_reBar.m_nEnds, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ReBarMessageMidDrag,
    ::testing::Values(MidDragCase{ "DeleteTheDraggedBand", 1, RB_DELETEBAND, kDragged, 0, Record::None },
                      MidDragCase{ "DeleteTheDraggedLastBand", kBands - 1, RB_DELETEBAND, kDragged, 0, Record::None },
                      MidDragCase{ "DeleteAnotherBand", 1, RB_DELETEBAND, 0, 0, Record::None },
                      MidDragCase{ "DeleteNoBand", 1, RB_DELETEBAND, 99, 0, Record::None },
                      MidDragCase{ "InsertFirst", 1, RB_INSERTBANDA, 0, 0, Record::NewBand },
                      MidDragCase{ "InsertLastWide", 1, RB_INSERTBANDW, -1, 0, Record::NewBand },
                      MidDragCase{ "MoveTheDraggedBandFirst", 1, RB_MOVEBAND, kDragged, 0, Record::None },
                      MidDragCase{ "MoveTheFirstBandLast", 1, RB_MOVEBAND, 0, kBands - 1, Record::None },
                      MidDragCase{ "HideTheDraggedBand", 1, RB_SHOWBAND, kDragged, FALSE, Record::None },
                      MidDragCase{ "BreakTheDraggedBandsRow", 1, RB_SETBANDINFOA, kDragged, 0, Record::BreakRow },
                      MidDragCase{ "MaximizeTheDraggedBand", 1, RB_MAXIMIZEBAND, kDragged, 0, Record::None },
                      MidDragCase{ "MinimizeTheDraggedBand", 1, RB_MINIMIZEBAND, kDragged, 0, Record::None },
                      MidDragCase{ "SizeToHalf", 1, RB_SIZETORECT, 0, 0, Record::HalfRect },
                      MidDragCase{ "BeginDragOfNoBand", 1, RB_BEGINDRAG, 99, 0, Record::None },
                      MidDragCase{ "DragMove", 1, RB_DRAGMOVE, 0, 0, Record::None }),
    [](const ::testing::TestParamInfo<MidDragCase>& info) { return std::string(info.param.name); });
