// A floating frame made by the library through the main frame's run-time class moves
// by its caption under the real mouse, with WM_MOVING at every step, and Escape puts
// it back where the move began.
#include <string>
#include <vector>
#include "ShellKit.h"
#include "MiniReBarDockFrameWnd.h"

namespace
{
class FloatingFrame : public MainFrameKit
{
protected:
    void SetUp() override
    {
        MainFrameKit::SetUp();
        if (HasFatalFailure())
            return;
        // Take the dialog bar's band out and float the bar, well away from the rebar.
        CControlBar* pBar = DialogBar();
        const int nBand = BandOf(pBar->m_hWnd);
        ASSERT_GE(nBand, 0);
        Quindle()->DeleteBand(nBand);
        pBar->ShowWindow(SW_SHOW);
        Frame()->FloatControlBar(pBar, CPoint(300, 350), CBRS_ALIGN_TOP);
        UiDriver::PumpUntilIdle();

        CFrameWnd* pFrame = pBar->GetParentFrame();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)));
        m_hWndFloat = pFrame->m_hWnd;
        ASSERT_TRUE(::IsWindowVisible(m_hWndFloat));
        m_rcStart = SettledWindowRect(m_hWndFloat);
        ASSERT_EQ(m_rcStart.TopLeft(), CPoint(300, 350));

        m_ptCaption = { m_rcStart.left + 30, m_rcStart.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) +
                                                  ::GetSystemMetrics(SM_CYSMCAPTION) / 2 };
        ASSERT_EQ(::SendMessageA(m_hWndFloat, WM_NCHITTEST, 0, MAKELPARAM(m_ptCaption.x, m_ptCaption.y)), HTCAPTION);
    }

    // Press on the caption and glide by (dx, dy), the button left down.
    std::vector<InputStep> PressAndGlide(int dx, int dy, std::vector<POINT>* pPath) const
    {
        std::vector<InputStep> steps = { InputStep::Move(m_ptCaption), InputStep::Press() };
        for (const InputStep& step : Glide(m_ptCaption, { m_ptCaption.x + dx, m_ptCaption.y + dy }, 10))
        {
            steps.push_back(step);
            pPath->push_back(step.pt);
        }
        return steps;
    }

    // A point over the main window's view, away from the floating frame: mouse input
    // there reaches the program's thread.
    static POINT InMainWindow() { return { kFrameRect.right - 50, kFrameRect.bottom - 40 }; }

    CRect Moved(int dx, int dy) const
    {
        CRect rc(m_rcStart);
        rc.OffsetRect(dx, dy);
        return rc;
    }

    HWND m_hWndFloat = NULL;
    CRect m_rcStart;
    POINT m_ptCaption = {};
};
}

TEST_F(FloatingFrame, MovesByItsCaptionWithWmMovingAtEveryStep)
{
    MessageSpy spy({ WM_MOVING });
    std::vector<POINT> path;
    std::vector<InputStep> steps = PressAndGlide(160, 120, &path);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    const auto movings = spy.For(m_hWndFloat);
    ASSERT_EQ(movings.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(CRect(movings[i].rc), Moved(path[i].x - m_ptCaption.x, path[i].y - m_ptCaption.y));
    }
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)), Moved(160, 120));
    EXPECT_EQ(::GetCapture(), nullptr);

    // The move is over: the mouse alone no longer moves the frame.
    ASSERT_TRUE(m_driver.Run(Glide({ m_ptCaption.x + 160, m_ptCaption.y + 120 }, InMainWindow())));
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)), Moved(160, 120));
    EXPECT_EQ(BandCount(), 1); // it stayed floating
}

TEST_F(FloatingFrame, EscapeDuringTheMovePutsItBack)
{
    MessageSpy spy({ WM_MOVING });
    std::vector<POINT> path;
    std::vector<InputStep> steps = PressAndGlide(100, 80, &path);
    CRect rcBeforeEscape;
    steps.push_back(InputStep::Call([&] { rcBeforeEscape = SettledWindowRect(m_hWndFloat); }));
    steps.push_back(InputStep::Key(VK_ESCAPE));
    steps.push_back(InputStep::Move(InMainWindow()));
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(rcBeforeEscape, Moved(100, 80)); // it had really moved
    EXPECT_EQ(spy.For(m_hWndFloat).size(), path.size());
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)), m_rcStart);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A move ends without its release when the frame loses the mouse capture, or when a
// mouse move says the button is up (its release was lost on the way): from there on the
// mouse no longer moves the frame, though its button stays down.
namespace
{
enum class MoveEnd { CaptureTaken, MoveWithTheButtonUp };
const char* NameOf(MoveEnd end) { return end == MoveEnd::CaptureTaken ? "CaptureTaken" : "MoveWithTheButtonUp"; }
void PrintTo(MoveEnd end, std::ostream* os) { *os << NameOf(end); }

HHOOK g_hButtonUpHook = NULL;
POINT g_ptGlideEnd = {};

// Makes the next mouse move the thread takes from its queue that is not at the last
// point of the glide before say the button is up.
LRESULT CALLBACK ButtonUpOnNextMove(int code, WPARAM wParam, LPARAM lParam)
{
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && pMsg->message == WM_MOUSEMOVE && g_hButtonUpHook != NULL &&
        !(pMsg->pt.x == g_ptGlideEnd.x && pMsg->pt.y == g_ptGlideEnd.y))
    {
        pMsg->wParam &= ~static_cast<WPARAM>(MK_LBUTTON);
        ::UnhookWindowsHookEx(g_hButtonUpHook);
        g_hButtonUpHook = NULL;
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

class FloatingFrameMoveEnd : public FloatingFrame, public ::testing::WithParamInterface<MoveEnd>
{
};
}

TEST_P(FloatingFrameMoveEnd, WithoutItsRelease)
{
    std::vector<POINT> path;
    std::vector<InputStep> steps = PressAndGlide(40, 30, &path);
    g_ptGlideEnd = path.back();
    const POINT ptNext = { m_ptCaption.x + 60, m_ptCaption.y + 40 };
    CRect rcEnded;
    HWND hWndCaptureAfter = NULL;
    steps.push_back(InputStep::Call([&] {
        if (GetParam() == MoveEnd::CaptureTaken)
            ::ReleaseCapture();
        else
            g_hButtonUpHook = ::SetWindowsHookExA(WH_GETMESSAGE, &ButtonUpOnNextMove, NULL, ::GetCurrentThreadId());
    }));
    steps.push_back(InputStep::Move(ptNext));
    steps.push_back(InputStep::Call([&] {
        rcEnded = SettledWindowRect(m_hWndFloat);
        hWndCaptureAfter = ::GetCapture();
    }));
    for (const InputStep& step : Glide(ptNext, { m_ptCaption.x + 120, m_ptCaption.y + 90 }, 10))
        steps.push_back(step);
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));
    if (g_hButtonUpHook != NULL)
        ::UnhookWindowsHookEx(g_hButtonUpHook);
    g_hButtonUpHook = NULL;

    EXPECT_NE(rcEnded, m_rcStart); // it had really moved
    EXPECT_NE(rcEnded, Moved(60, 40)); // the move that said the button was up moved nothing
    EXPECT_EQ(hWndCaptureAfter, nullptr);
    EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)), rcEnded);
    EXPECT_EQ(BandCount(), 1); // it stayed floating
}

INSTANTIATE_TEST_SUITE_P(Ends, FloatingFrameMoveEnd, ::testing::Values(MoveEnd::CaptureTaken, MoveEnd::MoveWithTheButtonUp),
                         [](const ::testing::TestParamInfo<MoveEnd>& info) { return std::string(NameOf(info.param)); });
