// Presses the user did not make: a dock whose release came first hands no drag over, and
// a press posted onto a gripper by another program tears nothing out.
#include "MovesKit.h"

namespace
{
void SendMouse(DWORD dwFlags, int x = 0, int y = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    if (dwFlags & MOUSEEVENTF_ABSOLUTE)
    {
        input.mi.dx = (x * 65536 + 32768) / ::GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (y * 65536 + 32768) / ::GetSystemMetrics(SM_CYSCREEN);
        input.mi.dwFlags |= MOUSEEVENTF_MOVE;
    }
    ::SendInput(1, &input, sizeof(input));
}

// Counts the presses the rebar takes from its queue while it lives.
class ReBarPresses
{
public:
    explicit ReBarPresses(HWND hReBar) : m_hReBar(hReBar)
    {
        s_pActive = this;
        m_hHook = ::SetWindowsHookExA(WH_GETMESSAGE, &Hook, NULL, ::GetCurrentThreadId());
    }
    ~ReBarPresses()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pActive = NULL;
    }
    int nPresses = 0;

private:
    HWND m_hReBar;
    HHOOK m_hHook;
    static ReBarPresses* s_pActive;
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && s_pActive != NULL && pMsg->hwnd == s_pActive->m_hReBar &&
            pMsg->message == WM_LBUTTONDOWN)
            ++s_pActive->nPresses;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }
};
ReBarPresses* ReBarPresses::s_pActive = NULL;

using HandOver = MovesKit;

// The move over the rebar and the release come in one piece: the button is up by the
// time the band docks, and the rebar is given no press the user is not making.
TEST_F(HandOver, NoneWhenTheReleaseCameFirst)
{
    FloatToolBar({ 300, 300 });
    ASSERT_FALSE(HasFatalFailure());
    ReBarPresses presses(ReBar());
    const POINT ptCaption = CaptionPoint(m_hWndFloat);
    RECT rcDock = WindowRect(ReBar());
    ::InflateRect(&rcDock, 4, 4); // where a floating band docks
    const POINT ptOver = { ptCaption.x, rcDock.bottom - 3 };
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    for (const InputStep& step : Glide(ptCaption, { ptCaption.x, rcDock.bottom + 30 }, 8))
        steps.push_back(step);
    steps.push_back(InputStep::Call([&] {
        SendMouse(MOUSEEVENTF_ABSOLUTE, ptOver.x, ptOver.y);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }));
    steps.push_back(InputStep::Call([] {})); // both taken
    ASSERT_TRUE(m_driver.Run(steps));
    UiDriver::PumpUntilIdle();

    EXPECT_EQ(FloatingFrame(), nullptr);
    EXPECT_GE(BandOf(ToolBar()->m_hWnd), 0);
    EXPECT_EQ(presses.nPresses, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(HandOver, PressPostedOntoAGripperTearsNothingOut)
{
    const struct
    {
        const char* name;
        bool bMoveInside; // the user's next move stays in the rebar before it leaves
    } cases[] = { { "straight out", false }, { "along the rebar first", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HWND hBar = ToolBar()->m_hWnd;
        const int nBand = BandOf(hBar);
        POINT ptGrip = GripperOf(hBar);
        const POINT ptGripScreen = ptGrip;
        ::ScreenToClient(ReBar(), &ptGrip);
        const RECT rcReBar = WindowRect(ReBar());
        std::vector<InputStep> steps = {
            InputStep::Move(ptGripScreen.x + 200, rcReBar.bottom + 100),
            InputStep::Call([&] {
                PostFromOutside(ReBar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGrip.x, ptGrip.y));
            }),
            InputStep::Call([] {}), // taken by the rebar
        };
        if (c.bMoveInside)
        {
            steps.push_back(InputStep::Move(ptGripScreen.x + 40, ptGripScreen.y));
            for (const InputStep& step : Glide({ ptGripScreen.x + 40, ptGripScreen.y },
                                               { ptGripScreen.x + 40, rcReBar.bottom + 80 }, 20))
                steps.push_back(step);
        }
        else
            steps.push_back(InputStep::Move(ptGripScreen.x + 40, rcReBar.bottom + 80));
        ASSERT_TRUE(m_driver.Run(steps));

        EXPECT_EQ(BandOf(hBar), nBand);
        EXPECT_EQ(BandCount(), 2);
        EXPECT_TRUE(FloatingFrames().empty());
        EXPECT_EQ(::GetCapture(), nullptr);
        if (!FloatingFrames().empty())
            return; // the others would start from a torn-out band
    }
}
}
