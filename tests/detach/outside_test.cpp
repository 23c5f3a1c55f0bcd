// What another program on the desktop may post or send to the rebar and its bars, in
// the states the main window can be in: no band leaves without the user's own button,
// no window keeps the mouse with no button down, and a drag that another program cuts
// short leaves all fit for the next detach and re-dock.
#include <string>
#include "DetachKit.h"
#include "resource.h"

namespace
{
bool ButtonDown()
{
    for (int nVirtKey : { VK_LBUTTON, VK_RBUTTON })
    {
        if (::GetAsyncKeyState(nVirtKey) & 0x8000)
            return true;
    }
    return false;
}

// The window that holds the mouse with no button down, or NULL.
HWND StrayCapture()
{
    return ButtonDown() ? NULL : ::GetCapture();
}
}

// The state the main window is in when the messages come.
enum class State { Normal, UnderAboutBox, Minimized, ToolBarFloating };
const char* StateName(State state)
{
    switch (state)
    {
    case State::Normal: return "Normal";
    case State::UnderAboutBox: return "UnderAboutBox";
    case State::Minimized: return "Minimized";
    case State::ToolBarFloating: return "ToolBarFloating";
    }
    return "";
}

class OutsideKit : public DetachKit
{
protected:
    // Steps that bring the main window into the state, and back out of it.
    std::vector<InputStep> Enter(State state)
    {
        switch (state)
        {
        case State::UnderAboutBox:
            // The dialog box shows once its loop has nothing else to do: a move gives it
            // the time.
            return { InputStep::Call([this] { PostFromOutside(Frame()->m_hWnd, WM_COMMAND, ID_APP_ABOUT, 0); }),
                     InputStep::Move(Offset(Outside(DialogBar()), 0, 100)),
                     InputStep::Call([this] { m_bEntered = Dialog() != NULL && !Frame()->IsWindowEnabled(); }) };
        case State::Minimized:
            return { InputStep::Call([this] {
                PostFromOutside(Frame()->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            }),
                     InputStep::Call([this] { m_bEntered = ::IsIconic(Frame()->m_hWnd) != FALSE; }) };
        case State::Normal:
        case State::ToolBarFloating:
            break;
        }
        return { InputStep::Call([this] { m_bEntered = true; }) };
    }
    std::vector<InputStep> Leave(State state)
    {
        switch (state)
        {
        case State::UnderAboutBox:
            return { InputStep::Call([] { PostFromOutside(Dialog(), WM_COMMAND, IDCANCEL, 0); }) };
        case State::Minimized:
            return { InputStep::Call([this] { PostFromOutside(Frame()->m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0); }) };
        case State::Normal:
        case State::ToolBarFloating:
            break;
        }
        return {};
    }

    // The bars as they stand: each bar's parent and visibility, and the bands' children.
    std::string Bars() const
    {
        std::string bars;
        for (CControlBar* pBar : { ToolBar(), DialogBar() })
        {
            char sz[96];
            wsprintfA(sz, "bar %p in %p, %s, band %d; ", static_cast<void*>(pBar->m_hWnd),
                      static_cast<void*>(::GetParent(pBar->m_hWnd)), ::IsWindowVisible(pBar->m_hWnd) ? "shown" : "hidden",
                      BandOf(pBar->m_hWnd));
            bars += sz;
        }
        return bars + std::to_string(FloatingFrames().size()) + " floating";
    }

    // The user's own detach and re-dock of each bar work as ever.
    void ExpectDetachAndRedockWork()
    {
        for (CControlBar* pBar : { ToolBar(), DialogBar() })
        {
            SCOPED_TRACE(pBar == ToolBar() ? "toolbar" : "dialog bar");
            if (FloatingFrameOf(pBar) == NULL)
            {
                ASSERT_NE(FloatAndLetGo(pBar), nullptr) << "the band did not leave";
            }
            EXPECT_TRUE(DockBack(pBar)) << "the band did not go back";
        }
        EXPECT_EQ(BandCount(), 2);
        EXPECT_TRUE(FloatingFrames().empty());
    }

    bool m_bEntered = false;
};

// --- A drag posted by another program, with no button down ----------------------------

class PostedDrag : public OutsideKit, public ::testing::WithParamInterface<State>
{
};

// A press on the toolbar's gripper and ten moves out of the rebar, all with the left
// button's flag, none with the left button down: no band leaves and nothing keeps the
// mouse.
TEST_P(PostedDrag, TearsNoBandOut)
{
    POINT ptGrip = GripperOf(ToolBar()->m_hWnd);
    ::ScreenToClient(ReBar(), &ptGrip);
    const SIZE size = ReBarClientSize();
    const std::string barsBefore = Bars();
    std::string barsAfter;
    HWND hStrayCapture = NULL;

    std::vector<InputStep> steps = Enter(GetParam());
    steps.push_back(InputStep::Call([&] {
        HWND hReBar = ReBar();
        PostFromOutside(hReBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGrip.x, ptGrip.y));
        for (int i = 1; i <= 10; ++i)
        {
            const int y = ptGrip.y + (size.cy + 60 - ptGrip.y) * i / 10;
            PostFromOutside(hReBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptGrip.x + i, y));
        }
    }));
    steps.push_back(InputStep::Call([&] {
        barsAfter = Bars();
        hStrayCapture = StrayCapture();
    }));
    Append(steps, Leave(GetParam()));
    m_driver.AllowInputElsewhere(true); // a disabled or minimized window takes no input, as it should not
    ASSERT_TRUE(m_driver.Run(steps));
    m_driver.AllowInputElsewhere(false);
    ASSERT_TRUE(m_bEntered) << "the main window never was " << StateName(GetParam());
    EXPECT_EQ(barsAfter, barsBefore);
    EXPECT_EQ(hStrayCapture, nullptr) << "a window keeps the mouse";
    EXPECT_EQ(StrayCapture(), nullptr) << "a window keeps the mouse";
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
    ExpectDetachAndRedockWork();
}

INSTANTIATE_TEST_SUITE_P(States, PostedDrag, ::testing::Values(State::Normal, State::UnderAboutBox, State::Minimized),
                         [](const ::testing::TestParamInfo<State>& info) { return std::string(StateName(info.param)); });

// --- Stray button messages to the toolbar and the rebar -----------------------------------

enum class Target { ToolBarButton, ReBarGripper };
struct StrayCase
{
    State state;
    Target target;
    UINT message;
    const char* pszMessage;
};
std::string StrayName(const StrayCase& stray)
{
    return std::string(StateName(stray.state)) + (stray.target == Target::ToolBarButton ? "_ToolBar_" : "_ReBar_") +
           stray.pszMessage;
}
void PrintTo(const StrayCase& stray, std::ostream* os) { *os << StrayName(stray); }

class StrayPress : public OutsideKit, public ::testing::WithParamInterface<StrayCase>
{
};

// One button message posted alone, as a stray one of another program's: once the
// program has taken it, no window holds the mouse, and the user's next drag is the
// user's own.
TEST_P(StrayPress, LeavesNoCapture)
{
    const StrayCase& stray = GetParam();
    if (stray.state == State::ToolBarFloating)
    {
        ASSERT_NE(FloatAndLetGo(ToolBar()), nullptr);
    }
    HWND hTarget = NULL;
    POINT pt = {};
    if (stray.target == Target::ToolBarButton)
    {
        // The About button: the one enabled.
        CControlBar* pBar = ToolBar();
        hTarget = pBar->m_hWnd;
        RECT rcButton = {};
        const LRESULT nIndex = pBar->SendMessage(TB_COMMANDTOINDEX, ID_APP_ABOUT);
        pBar->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rcButton));
        pt = { (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2 };
    }
    else
    {
        hTarget = ReBar();
        pt = GripperOf(DialogBar()->m_hWnd);
        ::ScreenToClient(hTarget, &pt);
    }
    const std::string barsBefore = Bars();
    std::string barsAfter;
    HWND hStrayCapture = NULL;

    std::vector<InputStep> steps = Enter(stray.state);
    steps.push_back(InputStep::Call([&] {
        const WPARAM wKeys = stray.message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
        PostFromOutside(hTarget, stray.message, wKeys, MAKELPARAM(pt.x, pt.y));
    }));
    steps.push_back(InputStep::Call([&] {
        barsAfter = Bars();
        hStrayCapture = StrayCapture();
    }));
    Append(steps, Leave(stray.state));
    m_driver.AllowInputElsewhere(true);
    ASSERT_TRUE(m_driver.Run(steps));
    m_driver.AllowInputElsewhere(false);
    ASSERT_TRUE(m_bEntered) << "the main window never was " << StateName(stray.state);
    EXPECT_EQ(hStrayCapture, nullptr) << "a window keeps the mouse";
    EXPECT_EQ(barsAfter, barsBefore);
    ExpectDetachAndRedockWork();
}

namespace
{
std::vector<StrayCase> StrayCases()
{
    const std::pair<UINT, const char*> messages[] = { { WM_LBUTTONDOWN, "LeftPress" },
                                                      { WM_LBUTTONDBLCLK, "LeftDoubleClick" },
                                                      { WM_RBUTTONDOWN, "RightPress" } };
    std::vector<StrayCase> cases;
    for (State state : { State::Normal, State::Minimized, State::ToolBarFloating })
    {
        for (Target target : { Target::ToolBarButton, Target::ReBarGripper })
        {
            for (const auto& message : messages)
                cases.push_back({ state, target, message.first, message.second });
        }
    }
    return cases;
}
}

INSTANTIATE_TEST_SUITE_P(Messages, StrayPress, ::testing::ValuesIn(StrayCases()),
                         [](const ::testing::TestParamInfo<StrayCase>& info) { return StrayName(info.param); });

// --- View Toolbar from another program during a band drag ---------------------------------

class ViewToolbarMidDrag : public OutsideKit, public ::testing::WithParamInterface<Bar>
{
};

// The drag is over, the toolbar hides with its band; the mouse, its button still down,
// takes nothing out; View Toolbar shows the toolbar again in its band.
TEST_P(ViewToolbarMidDrag, EndsTheDrag)
{
    CControlBar* pDragged = BarOf(GetParam());
    const POINT ptHeld = Offset(GripperOf(pDragged->m_hWnd), 20, 0);
    HWND hHolder = NULL;
    HWND hTracked = reinterpret_cast<HWND>(-1);
    bool bToolBarShown = true;
    std::string barsAfterMoves;

    std::vector<InputStep> steps = DragOut(pDragged, ptHeld);
    steps.push_back(InputStep::Call([&] {
        FromOutside([&] { ::SendMessageA(Frame()->m_hWnd, WM_COMMAND, ID_VIEW_TOOLBAR, 0); });
        hHolder = ::GetCapture();
        hTracked = Quindle()->m_hwndDragChild;
        bToolBarShown = ::IsWindowVisible(ToolBar()->m_hWnd) != FALSE;
    }));
    Append(steps, Glide(ptHeld, Outside(pDragged)));
    Append(steps, Glide(Outside(pDragged), Offset(Outside(pDragged), 0, 100)));
    steps.push_back(InputStep::Call([&] { barsAfterMoves = Bars(); }));
    steps.push_back(InputStep::Release());
    m_driver.AllowInputElsewhere(true); // once the drag is over the moves go to whatever lies below
    ASSERT_TRUE(m_driver.Run(steps));
    m_driver.AllowInputElsewhere(false);

    EXPECT_NE(hHolder, ReBar()) << "the rebar's drag went on";
    EXPECT_EQ(hTracked, nullptr) << "the rebar still tracks a band";
    EXPECT_FALSE(bToolBarShown);
    EXPECT_EQ(BandCount(), 2);
    EXPECT_TRUE(FloatingFrames().empty()) << barsAfterMoves;
    EXPECT_FALSE(::IsWindowVisible(ToolBar()->m_hWnd));
    EXPECT_EQ(StrayCapture(), nullptr);

    ASSERT_TRUE(m_driver.Run({ InputStep::Call([this] { Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }) }));
    EXPECT_TRUE(::IsWindowVisible(ToolBar()->m_hWnd));
    EXPECT_EQ(BandOf(ToolBar()->m_hWnd), 0);
    // A second press on the gripper within the double-click time would be a double-click.
    ::Sleep(::GetDoubleClickTime());
    ExpectDetachAndRedockWork();
}

INSTANTIATE_TEST_SUITE_P(Bands, ViewToolbarMidDrag, ::testing::Values(Bar::Tool, Bar::Dialog),
                         [](const ::testing::TestParamInfo<Bar>& info) {
                             return std::string(BarName(info.param)) + "Dragged";
                         });
