// A window manager answers each move of a window it manages with where it put the window
// (a synthetic ConfigureNotify), and under load it answers late: a move by the mouse asks
// for the next place before the answer to the last one comes. Such an answer, overtaken
// by a newer move, leaves the floating frame where the newer move put it, in the
// program and on the X server, whether it comes during the move or after its release; a
// report of a place the program never asked for is the window manager's own, and
// stands. The late answer is sent through the X server as the window manager sends it,
// once its real answers have all come: what it does does not hang on the machine's load.
#include <algorithm>
#include <functional>
#include "Desktop.h"
#include "MovesKit.h"
#include "XScreen.h"

namespace
{
const POINT kFramePlace = { 300, 400 };

// Lets the window system take what the X server sent, without taking any input from the
// queue (a move loop may be running), until done() holds; whether it does.
bool TakeFromTheXServerUntil(const std::function<bool()>& done)
{
    const DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - dwStart >= 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}

// The window manager's reports of where a window is, as the window system hands them to
// the window's procedure: a position change asked for with the window's size as it is.
class ReportWatch
{
public:
    explicit ReportWatch(HWND hWnd)
    {
        s_pWatch = this;
        m_hWnd = hWnd;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, NULL, ::GetCurrentThreadId());
    }
    ~ReportWatch()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pWatch = NULL;
    }
    ReportWatch(const ReportWatch&) = delete;
    ReportWatch& operator=(const ReportWatch&) = delete;

    // Waits until the window got a report of pt.
    bool AwaitReportOf(POINT pt)
    {
        return TakeFromTheXServerUntil(
            [&] { return std::find(m_reported.begin(), m_reported.end(), CPoint(pt)) != m_reported.end(); });
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pcwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pWatch != NULL && pcwp->hwnd == s_pWatch->m_hWnd &&
            pcwp->message == WM_WINDOWPOSCHANGING)
        {
            const WINDOWPOS* lpwndpos = reinterpret_cast<const WINDOWPOS*>(pcwp->lParam);
            if ((lpwndpos->flags & SWP_NOMOVE) == 0 && lpwndpos->cx != 0)
                s_pWatch->m_reported.push_back(CPoint(lpwndpos->x, lpwndpos->y));
        }
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static ReportWatch* s_pWatch;
    HWND m_hWnd;
    HHOOK m_hHook;
    std::vector<CPoint> m_reported;
};
ReportWatch* ReportWatch::s_pWatch = NULL;

class LateAnswer : public MovesKit
{
protected:
    void SetUp() override
    {
        MovesKit::SetUp();
        if (HasFatalFailure() || WindowManagerName() == NULL)
            return;
        FloatToolBar(kFramePlace);
        if (HasFatalFailure())
            return;
        const RECT rcWindow = SettledWindowRect(m_hWndFloat);
        RECT rcX = {};
        ASSERT_TRUE(AwaitXPlace(rcX, [](const RECT&) { return true; }));
        m_ptXOffset = { rcX.left - rcWindow.left, rcX.top - rcWindow.top };
    }

    // Waits until the X server has the frame's X window where done() holds; what it has.
    bool AwaitXPlace(RECT& rcX, const std::function<bool(const RECT&)>& done)
    {
        return TakeFromTheXServerUntil([&] { return XScreen::ReadPlace(m_hWndFloat, &rcX) && done(rcX); });
    }
    // Where the X server has the frame's X window with the frame's corner at pt.
    RECT XRectAt(POINT pt) const
    {
        const RECT rcWindow = WindowRect(m_hWndFloat);
        RECT rcX = { pt.x + m_ptXOffset.x, pt.y + m_ptXOffset.y, 0, 0 };
        rcX.right = rcX.left + (rcWindow.right - rcWindow.left);
        rcX.bottom = rcX.top + (rcWindow.bottom - rcWindow.top);
        return rcX;
    }
    // Waits until the X server has the frame where the program has it, with its corner at
    // pt, and says what both have otherwise.
    void ExpectFrameAt(POINT pt)
    {
        const RECT rcWindow = SettledWindowRect(m_hWndFloat);
        const RECT rcXWanted = XRectAt(pt);
        RECT rcX = {};
        AwaitXPlace(rcX, [&](const RECT& rc) { return ::EqualRect(&rc, &rcXWanted) != FALSE; });
        EXPECT_EQ(CRect(rcWindow).TopLeft(), CPoint(pt)) << "where the program has the frame";
        EXPECT_EQ(CRect(rcX), CRect(rcXWanted)) << "where the X server has the frame";
    }

    POINT m_ptXOffset = {}; // the X window's corner from the frame's
};

TEST_F(LateAnswer, OvertakenByANewerMoveLeavesTheFrameWhereTheMoveEnded)
{
    if (WindowManagerName() == NULL)
        GTEST_SKIP() << "no window manager answers the program's moves on this desktop";
    const struct
    {
        const char* name;
        bool bAfterRelease; // the late answer comes once the move is over, else with the button still down
    } cases[] = {
        { "during the move", false },
        { "after the release", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const POINT ptStart = CRect(SettledWindowRect(m_hWndFloat)).TopLeft();
        const POINT ptCaption = CaptionPoint(m_hWndFloat);
        // Two steps of the move, the second far enough that its answer is no merge of the first's.
        const POINT ptFirst = { ptStart.x + 40, ptStart.y + 16 }, ptLast = { ptStart.x + 80, ptStart.y + 32 };
        ReportWatch watch(m_hWndFloat);
        bool bReported = false;
        const InputStep lateAnswer = InputStep::Call([&] {
            // The window manager has answered both moves; then the answer to the first
            // comes again, as it does when it is late.
            RECT rcX = {};
            const RECT rcXLast = XRectAt(ptLast);
            AwaitXPlace(rcX, [&](const RECT& rc) { return ::EqualRect(&rc, &rcXLast) != FALSE; });
            bReported = XScreen::SendConfigureNotify(m_hWndFloat, XRectAt(ptFirst)) && watch.AwaitReportOf(ptFirst);
        });
        std::vector<InputStep> steps = { InputStep::Move(ptCaption.x - 4, ptCaption.y), InputStep::Move(ptCaption),
                                         InputStep::Press(),
                                         InputStep::Move(ptCaption.x + ptFirst.x - ptStart.x, ptCaption.y + ptFirst.y - ptStart.y),
                                         InputStep::Move(ptCaption.x + ptLast.x - ptStart.x, ptCaption.y + ptLast.y - ptStart.y) };
        if (!c.bAfterRelease)
            steps.push_back(lateAnswer);
        steps.push_back(InputStep::Release());
        ASSERT_TRUE(m_driver.Run(steps));
        if (c.bAfterRelease)
            lateAnswer.callback(); // back in the program's own loop
        UiDriver::PumpUntilIdle();
        ASSERT_TRUE(bReported) << "the window system did not hand the late answer to the frame";

        ExpectFrameAt(ptLast);
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// A place the window manager chose itself, moments after the program's moves: here
// another program asks it to move the frame, through the X server, and it answers with
// where it put the window. The frame goes there, in the program as on the X server.
TEST_F(LateAnswer, APlaceOfTheWindowManagersOwnStands)
{
    if (WindowManagerName() == NULL)
        GTEST_SKIP() << "no window manager answers the program's moves on this desktop";
    const RECT rcXBefore = XRectAt(kFramePlace);
    const POINT ptXTo = { rcXBefore.left + 57, rcXBefore.top - 23 };
    ReportWatch watch(m_hWndFloat);
    char szArguments[96];
    wsprintfA(szArguments, "windowmove 0x%lx %ld %ld", XScreen::XWindowOf(m_hWndFloat), ptXTo.x, ptXTo.y);
    ASSERT_TRUE(RunXdotool(szArguments));
    RECT rcX = {};
    ASSERT_TRUE(AwaitXPlace(rcX, [&](const RECT& rc) { return rc.left != rcXBefore.left || rc.top != rcXBefore.top; }))
        << "the window manager did not move the frame";
    ASSERT_TRUE(watch.AwaitReportOf({ rcX.left - m_ptXOffset.x, rcX.top - m_ptXOffset.y }));
    UiDriver::PumpUntilIdle();
    ExpectFrameAt({ rcX.left - m_ptXOffset.x, rcX.top - m_ptXOffset.y });
}
}
