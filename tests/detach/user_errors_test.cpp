// What a user may do wrong while a band is dragged out or floats: Escape, a right
// click, closing the program, View Toolbar, the floating frame's close box; and the
// floating toolbar's own commands.
#include <map>
#include <thread>
#include "DetachKit.h"
#include "resource.h"

namespace
{
// Releases the left button once hWnd holds the mouse capture of the thread dwThreadId.
void ReleaseOnceCaptured(DWORD dwThreadId, HWND hWnd)
{
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 5000; ::Sleep(10))
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        if (::GetGUIThreadInfo(dwThreadId, &info) && info.hwndCapture == hWnd)
            break;
    }
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(input));
}

BOOL CALLBACK CountVisible(HWND hWnd, LPARAM lParam)
{
    *reinterpret_cast<int*>(lParam) += ::IsWindowVisible(hWnd) ? 1 : 0;
    return TRUE;
}

// Whether each bar's object was whole when its window was destroyed.
struct BarWatch
{
    CWnd* pObject;
    CRuntimeClass* pClass;
    bool bDestroyed;
    bool bWhole;
};
std::map<HWND, BarWatch> g_watched;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && pMsg->message == WM_DESTROY)
    {
        auto it = g_watched.find(pMsg->hwnd);
        if (it != g_watched.end())
        {
            CWnd* pNow = CWnd::FromHandlePermanent(it->first);
            it->second.bDestroyed = true;
            it->second.bWhole = pNow == it->second.pObject && pNow->IsKindOf(it->second.pClass);
        }
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
}

using DetachMistake = DetachKit;

// A later pick-up of the floating frame. (Escape during the move that takes the band
// out of the rebar puts the band back instead.)
TEST_F(DetachMistake, EscapeDuringTheMovePutsTheFrameBackWhereTheMoveBegan)
{
    CControlBar* pBar = DialogBar();
    CMiniReBarDockFrameWnd* pFloating = FloatAndLetGo(pBar);
    ASSERT_NE(pFloating, nullptr);
    const POINT ptFloating = TopLeft(pFloating->m_hWnd);
    const POINT ptOut = HitTestPoint(pFloating->m_hWnd, HTCAPTION);
    POINT ptStart = {}, ptMoved = {}, ptAfterEscape = {}, ptLater = {};
    auto corner = [&](POINT& pt) {
        return InputStep::Call([&] {
            if (CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar))
                pt = TopLeft(pFrame->m_hWnd);
        });
    };
    std::vector<InputStep> steps = { InputStep::Move(ptOut), InputStep::Press() };
    steps.push_back(corner(ptStart));
    Append(steps, Glide(ptOut, Offset(ptOut, 120, 80)));
    steps.push_back(corner(ptMoved));
    steps.push_back(InputStep::Key(VK_ESCAPE));
    steps.push_back(corner(ptAfterEscape));
    Append(steps, Glide(Offset(ptOut, 120, 80), Offset(ptOut, 160, 100)));
    steps.push_back(corner(ptLater));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(ptStart.x, ptFloating.x);
    EXPECT_EQ(ptStart.y, ptFloating.y);
    EXPECT_EQ(ptMoved.x, ptStart.x + 120) << "the frame did not follow the mouse";
    EXPECT_EQ(ptAfterEscape.x, ptStart.x);
    EXPECT_EQ(ptAfterEscape.y, ptStart.y);
    EXPECT_EQ(ptLater.x, ptStart.x) << "the frame still follows the mouse after Escape";
    EXPECT_EQ(ptLater.y, ptStart.y);
    CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
    EXPECT_EQ(BandCount(), 1);
    EXPECT_EQ(Quindle()->m_hwndDragChild, nullptr);
}

enum class DragPhase { InReBar, FrameMove };
void PrintTo(DragPhase phase, std::ostream* os) { *os << (phase == DragPhase::InReBar ? "in the rebar" : "moving the frame"); }

class DetachRightClick : public DetachKit, public ::testing::WithParamInterface<DragPhase>
{
};

TEST_P(DetachRightClick, ChangesNothing)
{
    CControlBar* pBar = ToolBar();
    // In the rebar: a little way along the band's row. Moving the frame: out of it.
    const POINT ptAt = GetParam() == DragPhase::InReBar ? Offset(GripperOf(pBar->m_hWnd), 40, 0) : Outside(pBar);
    struct State
    {
        int nBands = -1;
        size_t nFrames = 99;
        RECT rcBar = {};
        HWND hTracked = NULL;
    } before, after;
    auto record = [&](State& state) {
        return InputStep::Call([&] {
            state.nBands = BandCount();
            state.nFrames = FloatingFrames().size();
            state.rcBar = WindowRect(pBar->m_hWnd);
            state.hTracked = Quindle()->m_hwndDragChild;
        });
    };
    std::vector<InputStep> steps = DragOut(pBar, ptAt);
    steps.push_back(record(before));
    steps.push_back(InputStep::RightPress());
    steps.push_back(InputStep::RightRelease());
    steps.push_back(record(after));
    // The drag goes on as if nothing had happened: out of the rebar, or with the frame.
    const POINT ptEnd = Offset(Outside(pBar), 50, 40);
    Append(steps, Glide(ptAt, ptEnd));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(after.nBands, before.nBands);
    EXPECT_EQ(after.nFrames, before.nFrames);
    EXPECT_TRUE(::EqualRect(&after.rcBar, &before.rcBar));
    EXPECT_EQ(after.hTracked, before.hTracked);
    EXPECT_EQ(BandCount(), 1);
    CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(TopLeft(pFrame->m_hWnd).x, ptEnd.x - 10);
    EXPECT_EQ(TopLeft(pFrame->m_hWnd).y, ptEnd.y - 10);
}

INSTANTIATE_TEST_SUITE_P(Phases, DetachRightClick, ::testing::Values(DragPhase::InReBar, DragPhase::FrameMove),
                         [](const ::testing::TestParamInfo<DragPhase>& info) {
                             return std::string(info.param == DragPhase::InReBar ? "InReBar" : "FrameMove");
                         });

// Closing the main window while a bar floats, once it has been let go and once while
// its frame still follows the mouse.
class DetachClose : public DetachKit, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DetachClose, EndsFloatingFramesAndBarsWithTheMainWindow)
{
    const bool bWhileMoving = GetParam();
    CControlBar* pFloated = bWhileMoving ? DialogBar() : ToolBar();
    HWND hMain = Frame()->m_hWnd;
    g_watched.clear();
    g_watched[ToolBar()->m_hWnd] = { ToolBar(), RUNTIME_CLASS(CToolBar), false, false };
    g_watched[DialogBar()->m_hWnd] = { DialogBar(), RUNTIME_CLASS(CDialogBar), false, false };
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &WatchDestroy, NULL, ::GetCurrentThreadId());

    HWND hFloating = NULL;
    bool bClosedWhileHeld = false;
    std::vector<InputStep> steps = DragOut(pFloated, Outside(pFloated));
    steps.push_back(InputStep::Call([&] {
        if (CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pFloated))
            hFloating = pFrame->m_hWnd;
    }));
    if (bWhileMoving)
    {
        // As the system would ask a program to close: the request waits in the queue,
        // and the frame's move takes it from there.
        steps.push_back(InputStep::Call([&] { ::PostMessageA(hMain, WM_CLOSE, 0, 0); }));
        steps.push_back(InputStep::Call([&] { bClosedWhileHeld = !::IsWindow(hMain); }));
        steps.push_back(InputStep::Release());
    }
    else
    {
        steps.push_back(InputStep::Release());
        steps.push_back(InputStep::Call([&] { ::PostMessageA(hMain, WM_CLOSE, 0, 0); }));
    }
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();
    ::UnhookWindowsHookEx(hHook);

    ASSERT_NE(hFloating, nullptr) << "the band did not leave";
    EXPECT_TRUE(bClosedWhileHeld || !bWhileMoving) << "the main window was still there with the button down";
    EXPECT_FALSE(::IsWindow(hMain));
    EXPECT_FALSE(::IsWindow(hFloating));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(FloatingFrames().empty());
    int nVisible = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountVisible, reinterpret_cast<LPARAM>(&nVisible));
    EXPECT_EQ(nVisible, 0) << "a window was left on the screen";
    for (const auto& watched : g_watched)
    {
        EXPECT_TRUE(watched.second.bDestroyed) << watched.second.pClass->m_lpszClassName << " window outlived the frame";
        EXPECT_TRUE(watched.second.bWhole) << watched.second.pClass->m_lpszClassName
                                           << " object was not whole when its window ended";
    }
}

INSTANTIATE_TEST_SUITE_P(When, DetachClose, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WhileMoving" : "LetGo");
                         });

// View Toolbar with the menu, by keyboard: Alt, V, T.
std::vector<InputStep> ViewToolbarSteps(bool& bCheckedOnOpen)
{
    return { InputStep::Key(VK_MENU), InputStep::Key('V'), InputStep::Call([&bCheckedOnOpen] {
                 HMENU hMenu = ::GetMenu(AfxGetMainWnd()->m_hWnd);
                 bCheckedOnOpen = (::GetMenuState(hMenu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED) != 0;
             }),
             InputStep::Key('T') };
}

TEST_F(DetachMistake, ViewToolbarHidesAndShowsTheFloatingFrame)
{
    CControlBar* pBar = ToolBar();
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(pBar);
    ASSERT_NE(pFrame, nullptr);
    const RECT rcFrame = SettledWindowRect(pFrame->m_hWnd);

    bool bCheckedFirst = false, bCheckedSecond = true;
    ASSERT_TRUE(m_driver.Run(ViewToolbarSteps(bCheckedFirst)));
    EXPECT_TRUE(bCheckedFirst);
    EXPECT_FALSE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(pFrame->m_hWnd)) << "the frame stays on screen without its bar";
    EXPECT_EQ(BandCount(), 1);

    ASSERT_TRUE(m_driver.Run(ViewToolbarSteps(bCheckedSecond)));
    EXPECT_FALSE(bCheckedSecond);
    ASSERT_EQ(FloatingFrameOf(pBar), pFrame);
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
    const RECT rcAfter = SettledWindowRect(pFrame->m_hWnd);
    EXPECT_TRUE(::EqualRect(&rcFrame, &rcAfter)) << "the frame came back elsewhere";
    EXPECT_EQ(BandCount(), 1);
}

class DetachCloseBox : public DetachKit, public ::testing::WithParamInterface<Bar>
{
};

TEST_P(DetachCloseBox, HidesTheBar)
{
    CControlBar* pBar = BarOf(GetParam());
    CMiniReBarDockFrameWnd* pFrame = FloatAndLetGo(pBar);
    ASSERT_NE(pFrame, nullptr);

    // A click on the close box, with the mouse. The system follows the pressed button in
    // a loop that takes only mouse messages, so the driver's acknowledgement of the press
    // waits for the release; that comes from a helper, once the frame has the capture.
    const POINT ptClose = HitTestPoint(pFrame->m_hWnd, HTCLOSE);
    ASSERT_NE(ptClose.x, -1) << "the floating frame has no close box";
    std::thread releaser;
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptClose), InputStep::Call([&] {
                                   releaser = std::thread(&ReleaseOnceCaptured, ::GetCurrentThreadId(), pFrame->m_hWnd);
                               }),
                               InputStep::Press() }));
    releaser.join();
    ASSERT_EQ(FloatingFrameOf(pBar), pFrame) << "the frame went, and its bar with it";
    EXPECT_FALSE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(pFrame->m_hWnd));
    EXPECT_EQ(BandCount(), 1) << "the other band is not affected";
    if (GetParam() != Bar::Tool)
        return;

    // View Toolbar brings the toolbar back in its frame.
    bool bChecked = true;
    ASSERT_TRUE(m_driver.Run(ViewToolbarSteps(bChecked)));
    EXPECT_FALSE(bChecked);
    ASSERT_EQ(FloatingFrameOf(pBar), pFrame);
    EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
}

// The toolbar, which View Toolbar shows again. (The dialog bar, which no command shows,
// goes back into the rebar instead.)
INSTANTIATE_TEST_SUITE_P(Bands, DetachCloseBox, ::testing::Values(Bar::Tool),
                         [](const ::testing::TestParamInfo<Bar>& info) { return std::string(BarName(info.param)); });

TEST_F(DetachMistake, FloatingToolbarKeepsItsCommands)
{
    const UINT aButtons[] = { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT };
    CControlBar* pBar = ToolBar();
    auto enabledStates = [&] {
        std::vector<bool> states;
        for (UINT nID : aButtons)
            states.push_back(pBar->SendMessage(TB_ISBUTTONENABLED, nID) != 0);
        return states;
    };
    const std::vector<bool> docked = enabledStates();
    ASSERT_TRUE(docked.back()) << "About is disabled in the rebar already";
    ASSERT_FALSE(docked.front()) << "Cut is enabled in the rebar already";

    ASSERT_NE(FloatAndLetGo(pBar), nullptr);

    // Every button the wrong way round; the idle time after the next message sets them
    // right again.
    for (size_t i = 0; i < docked.size(); ++i)
        pBar->SendMessage(TB_ENABLEBUTTON, aButtons[i], MAKELPARAM(!docked[i], 0));
    Frame()->PostMessage(WM_NULL);
    UiDriver::PumpUntilIdle();
    EXPECT_EQ(enabledStates(), docked);

    // A click on the floating About button opens the About box; Escape closes it.
    RECT rcButton = {};
    const LRESULT nIndex = pBar->SendMessage(TB_COMMANDTOINDEX, ID_APP_ABOUT);
    pBar->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rcButton));
    POINT ptAbout = { (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2 };
    ::ClientToScreen(pBar->m_hWnd, &ptAbout);
    HWND hAboutOpen = NULL, hAboutOwner = NULL, hAboutAfterEscape = reinterpret_cast<HWND>(-1);
    bool bAboutShown = false;
    MessageSpy spy({ WM_COMMAND }, MessageSpy::SentOnly);
    // The dialog box shows once its loop has nothing else to do: a move gives it the time.
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptAbout), InputStep::Press(), InputStep::Release(),
                               InputStep::Move(Offset(ptAbout, 1, 1)), InputStep::Call([&] {
                                   hAboutOpen = Dialog();
                                   hAboutOwner = ::GetWindow(hAboutOpen, GW_OWNER);
                                   bAboutShown = ::IsWindowVisible(hAboutOpen) != FALSE;
                               }),
                               InputStep::Key(VK_ESCAPE), InputStep::Call([&] { hAboutAfterEscape = Dialog(); }) }));
    EXPECT_EQ(spy.Count(Frame()->m_hWnd, WM_COMMAND, ID_APP_ABOUT), 1) << "the command went elsewhere";
    ASSERT_NE(hAboutOpen, nullptr) << "no About box";
    EXPECT_TRUE(bAboutShown);
    EXPECT_EQ(hAboutOwner, Frame()->m_hWnd);
    EXPECT_EQ(hAboutAfterEscape, nullptr) << "Escape did not close the About box";
    EXPECT_FALSE(::IsWindow(hAboutOpen));
    EXPECT_NE(FloatingFrameOf(pBar), nullptr);
}
