// Breaches the soak found, each replayed on its own.
#include <atomic>
#include <thread>
#include "Invariants.h"
#include "ResponseProbe.h"
#include "Soak.h"

namespace
{
const UINT WM_COUNTED = WM_APP + 0x2C5;
std::atomic<long> g_nCounted{ 0 };

// A timer whose work takes longer than its period: it is due again whenever the
// thread looks at its queue.
const UINT kBusyTimerMs = 10;
void CALLBACK BusyTick(HWND, UINT, UINT_PTR, DWORD)
{
    ::Sleep(kBusyTimerMs + 5);
}

LRESULT CALLBACK CountingWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COUNTED)
    {
        ++g_nCounted;
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Sends the window an empty message every millisecond or so from a thread of its
// own, as the soak's answer probe does (and as other programs' broadcasts do).
class Sender
{
public:
    explicit Sender(HWND hWnd)
        : m_thread([this, hWnd] {
              while (!m_bStop)
              {
                  DWORD_PTR dwResult = 0;
                  ::SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &dwResult);
                  ::Sleep(1);
              }
          })
    {
    }
    ~Sender()
    {
        m_bStop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_bStop{ false };
    std::thread m_thread;
};

// Presses on a gripper, drags 300 pixels down, out of the rebar, and lets go: the
// band's bar floats.
std::vector<InputStep> DragOutAndRelease(POINT grip)
{
    std::vector<InputStep> steps = { InputStep::Move(grip), InputStep::Press() };
    const std::vector<InputStep> out = Glide(grip, { grip.x, grip.y + 300 });
    steps.insert(steps.end(), out.begin(), out.end());
    steps.push_back(InputStep::Release());
    return steps;
}
}

// A floating frame's move dispatches the messages posted meanwhile, each once, also
// while another thread sends messages to the program. (Seen by the soak: the move
// dispatched some posted messages twice, the driver's own acknowledgements among
// them, and a View Toolbar command would have toggled twice.)
TEST_F(Soak, AMoveDispatchesEachPostedMessageOnceWhileAnotherThreadSends)
{
    HWND hDlgBar = DialogBar()->m_hWnd;
    ASSERT_TRUE(m_driver.Run(DragOutAndRelease(GripperOf(hDlgBar))));
    ASSERT_EQ(FloatingFrames().size(), 1u);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CountingWndProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MorvaneSoakCounting";
    ::RegisterClassA(&wc);
    HWND hWndCounting = ::CreateWindowA(wc.lpszClassName, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    ASSERT_NE(hWndCounting, nullptr);
    g_nCounted = 0;

    const RECT rcFrame = WindowRect(FloatingFrames()[0]->m_hWnd);
    const POINT caption = { rcFrame.left + 15, rcFrame.top + 6 };
    std::vector<InputStep> move = { InputStep::Move(caption), InputStep::Press() };
    long nPosted = 0;
    bool bMoving = true;
    for (int i = 1; i <= 20; ++i)
    {
        move.push_back(InputStep::Call([&] {
            bMoving = bMoving && ::GetCapture() == FloatingFrames()[0]->m_hWnd;
            for (int k = 0; k < 200; ++k, ++nPosted)
                ::PostMessageA(hWndCounting, WM_COUNTED, 0, 0);
        }));
        move.push_back(InputStep::Move(caption.x + i, caption.y + 2 * i));
    }
    move.push_back(InputStep::Release());
    {
        Sender sender(Frame()->m_hWnd);
        EXPECT_TRUE(m_driver.Run(move));
    }
    UiDriver::PumpUntilIdle();
    EXPECT_TRUE(bMoving);
    EXPECT_EQ(g_nCounted, nPosted);
    ::DestroyWindow(hWndCounting);
}

// View Toolbar while the toolbar's band is being dragged hides the band and ends the
// drag: the moves out of the rebar and back take nothing out. The bar and its band must
// agree afterwards: the user sees the toolbar exactly when View Toolbar says it shows.
// (Soak: seed 20250607, event 1093: "the toolbar shows, but its band is hidden", when
// the drag went on and took the hidden band out.)
TEST_F(Soak, AToolbarHiddenDuringItsDragAgreesWithItsBandAfterARoundTrip)
{
    HWND hToolBar = ToolBar()->m_hWnd;
    const POINT grip = GripperOf(hToolBar);
    const RECT rcReBar = WindowRect(ReBar());
    const POINT out = { grip.x + 40, rcReBar.bottom + 80 };
    const POINT back = { grip.x + 40, rcReBar.bottom - 3 };
    std::vector<InputStep> steps = { InputStep::Move(grip), InputStep::Press() };
    const std::vector<InputStep> nudge = Glide(grip, { grip.x + 20, grip.y });
    steps.insert(steps.end(), nudge.begin(), nudge.end());
    steps.push_back(InputStep::Call([&] { ::PostMessageA(Frame()->m_hWnd, WM_COMMAND, ID_VIEW_TOOLBAR, 0); }));
    const std::vector<InputStep> away = Glide({ grip.x + 20, grip.y }, out);
    steps.insert(steps.end(), away.begin(), away.end());
    size_t nFramesOut = 0;
    steps.push_back(InputStep::Call([&] { nFramesOut = FloatingFrames().size(); }));
    const std::vector<InputStep> home = Glide(out, back);
    steps.insert(steps.end(), home.begin(), home.end());
    steps.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_EQ(nFramesOut, 0u); // the drag ended with the hide
    EXPECT_EQ(::GetParent(hToolBar), ReBar());
    EXPECT_EQ(CheckBars(*this), "");
}

// View Toolbar in the middle of the move of the toolbar's floating frame hides the
// frame and the bar; a hidden frame moves no more, so the move ends there and the
// hidden bar stays in its frame, however far the mouse goes on. Bar and band must agree
// afterwards. (Soak: seed 20250607, event 1093, once the round trip above was fixed:
// "the toolbar shows, but its band is hidden".)
TEST_F(Soak, AToolbarHiddenDuringItsFramesMoveAgreesWithItsBandOnceDocked)
{
    HWND hToolBar = ToolBar()->m_hWnd;
    const POINT grip = GripperOf(hToolBar);
    const RECT rcReBar = WindowRect(ReBar());
    const POINT out = { grip.x + 40, rcReBar.bottom + 80 };
    std::vector<InputStep> detach = { InputStep::Move(grip), InputStep::Press() };
    const std::vector<InputStep> away = Glide(grip, out);
    detach.insert(detach.end(), away.begin(), away.end());
    detach.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(detach));
    ASSERT_EQ(FloatingFrames().size(), 1u);

    const RECT rcFrame = WindowRect(FloatingFrames()[0]->m_hWnd);
    const POINT caption = { rcFrame.left + 15, rcFrame.top + 6 };
    const POINT back = { caption.x, WindowRect(ReBar()).bottom - 3 };
    std::vector<InputStep> move = { InputStep::Move(caption), InputStep::Press() };
    const std::vector<InputStep> nudge = Glide(caption, { caption.x, caption.y + 20 });
    move.insert(move.end(), nudge.begin(), nudge.end());
    move.push_back(InputStep::Call([&] { ::PostMessageA(Frame()->m_hWnd, WM_COMMAND, ID_VIEW_TOOLBAR, 0); }));
    const std::vector<InputStep> home = Glide({ caption.x, caption.y + 20 }, back);
    move.insert(move.end(), home.begin(), home.end());
    move.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(move));

    EXPECT_NE(::GetParent(hToolBar), ReBar()); // the hidden frame's move ended before the rebar
    EXPECT_EQ(FloatingFrames().size(), 1u);
    EXPECT_FALSE(::IsWindowVisible(hToolBar));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(CheckBars(*this), "");
}

// A floating frame's move follows the mouse and ends at the release also while a
// timer is always due: the user's input outranks timers. (Soak: seed 885930765, 227
// events: the frame stopped following the mouse, over empty screen, and the move never
// saw its release; the test driver's own acknowledgement timer was the one due.)
TEST_F(Soak, AFramesMoveFollowsTheMouseAndEndsWhileATimerIsAlwaysDue)
{
    HWND hDlgBar = DialogBar()->m_hWnd;
    ASSERT_TRUE(m_driver.Run(DragOutAndRelease(GripperOf(hDlgBar))));
    ASSERT_EQ(FloatingFrames().size(), 1u);

    HWND hWndFrame = FloatingFrames()[0]->m_hWnd;
    const RECT rcBefore = WindowRect(hWndFrame);
    const POINT caption = { rcBefore.left + 15, rcBefore.top + 6 };
    std::vector<InputStep> move = { InputStep::Move(caption), InputStep::Press() };
    const std::vector<InputStep> away = Glide(caption, { caption.x + 300, caption.y + 200 }, 20);
    move.insert(move.end(), away.begin(), away.end());
    RECT rcMoved = {};
    move.push_back(InputStep::Call([&] { rcMoved = WindowRect(hWndFrame); }));
    move.push_back(InputStep::Release());

    ResponseProbe watchdog(Frame()->m_hWnd); // ends the process should the move never end
    watchdog.Watch("in the move with a busy timer");
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, kBusyTimerMs, &BusyTick);
    EXPECT_TRUE(m_driver.Run(move));
    ::KillTimer(NULL, nTimer);

    EXPECT_EQ(rcMoved.left - rcBefore.left, 300);
    EXPECT_EQ(rcMoved.top - rcBefore.top, 200);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// After a click on empty screen and then a re-dock, the rebar goes on with the drag,
// holding the mouse: a move straight off the program's windows still reaches it (the
// band leaves again), and the release there ends the drag. (Soak: seed 533549063, 4314 events: after the release "a window
// still holds the mouse with the buttons up: ReBarWindow32"; moves over empty screen
// had not arrived either.)
TEST_F(Soak, AHandedOverDragFollowsTheMouseOffTheProgramAndEndsAtTheRelease)
{
    HWND hDlgBar = DialogBar()->m_hWnd;
    ASSERT_TRUE(m_driver.Run(DragOutAndRelease(GripperOf(hDlgBar))));
    ASSERT_EQ(FloatingFrames().size(), 1u);

    const RECT rcFrame = WindowRect(FloatingFrames()[0]->m_hWnd);
    const POINT caption = { rcFrame.left + 15, rcFrame.top + 6 };
    const POINT back = { caption.x, WindowRect(ReBar()).bottom - 3 };
    const RECT rcMain = WindowRect(Frame()->m_hWnd);
    const POINT away = { rcMain.right + 150, rcMain.bottom + 150 }; // on no window of the program's
    // A click on empty screen first, as the user may make any time.
    m_driver.AllowInputElsewhere(true);
    std::vector<InputStep> move = { InputStep::Move(away), InputStep::Press(), InputStep::Release(),
                                    InputStep::Move(caption), InputStep::Press() };
    const std::vector<InputStep> home = Glide(caption, back);
    move.insert(move.end(), home.begin(), home.end());
    bool bHandedOver = false;
    move.push_back(InputStep::Call([&] { bHandedOver = ::GetCapture() == ReBar() && ::GetParent(hDlgBar) == ReBar(); }));
    move.push_back(InputStep::Move(away));
    move.push_back(InputStep::Release());
    ASSERT_TRUE(m_driver.Run(move));

    EXPECT_TRUE(bHandedOver);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(FloatingFrames().size(), 1u); // the move out took the band out again
    EXPECT_EQ(CheckBars(*this), "");
}
