// Moves the platform would not make: a disabled floating frame starts no move of its own,
// whatever another program sends it, and a move from the keyboard ends as soon as its
// frame is minimized, hidden or disabled. Every message comes from another thread, as
// another program sends or posts it; keys and buttons are real input.
#include "MovesKit.h"
#include "XScreen.h"

namespace
{
const POINT kFramePlace = { 300, 300 };

std::vector<InputStep> Keys(WORD vk, int nTimes)
{
    return std::vector<InputStep>(static_cast<size_t>(nTimes), InputStep::Key(vk));
}

// Restores a frame that another program minimized, as that program would, and waits until
// the frame shows again. A window manager takes a minimize in its own time and may take
// the frame's main window down with it (openbox minimizes a window together with the
// window it belongs to, and the main window then hides its floating frames): the frame is
// restored once the window manager has taken it off the screen, and its main window as
// the user brings it back.
void RestoreMinimized(HWND hWndFrame)
{
    AwaitMinimizedOffScreen(hWndFrame);
    FromOutside([&] { ::ShowWindow(hWndFrame, SW_RESTORE); });
    HWND hWndMain = ::GetWindow(hWndFrame, GW_OWNER);
    UiDriver::PumpUntil([&] {
        if (::IsIconic(hWndMain))
            FromOutside([&] { ::ShowWindow(hWndMain, SW_RESTORE); });
        return ::IsWindowVisible(hWndFrame) && XScreen::IsMappedOnScreen(hWndFrame);
    });
}

class RefusedMove : public MovesKit
{
protected:
    void SetUp() override
    {
        MovesKit::SetUp();
        if (HasFatalFailure())
            return;
        FloatToolBar(kFramePlace);
    }

    // The frame still floats with its bar, where it was put, and nothing holds the mouse.
    void ExpectFloatingWhereItWas(const CPoint& ptCorner)
    {
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
        EXPECT_EQ(BandOf(ToolBar()->m_hWnd), -1);
        EXPECT_EQ(BandCount(), 1);
        EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), ptCorner);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
};

// A floating frame disabled, with its main window, as under a modal dialog, and what
// another program may send it to move it.
TEST_F(RefusedMove, ADisabledFrameStartsNoMove)
{
    ASSERT_FALSE(HasFatalFailure());
    enum class Ask { Move, MoveByCaption, CaptionPress };
    const struct
    {
        const char* name;
        Ask ask;
    } cases[] = {
        { "SC_MOVE posted, then the arrow keys", Ask::Move },
        { "SC_MOVE | HTCAPTION posted with the button held", Ask::MoveByCaption },
        { "WM_NCLBUTTONDOWN HTCAPTION posted with the button held", Ask::CaptionPress },
    };
    HWND hWndMain = Frame()->m_hWnd;
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptOverReBar = { (rcReBar.left + rcReBar.right) / 2, rcReBar.bottom - 3 };
    m_driver.AllowInputElsewhere(true); // input on disabled windows reaches no one
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPoint ptCorner = CRect(SettledWindowRect(m_hWndFloat)).TopLeft();
        const POINT ptCaption = CaptionPoint(m_hWndFloat);
        FromOutside([&] {
            ::EnableWindow(hWndMain, FALSE);
            ::EnableWindow(m_hWndFloat, FALSE);
        });
        MessageSpy spy({ WM_ENTERSIZEMOVE, WM_MOVING }, MessageSpy::SentOnly);
        std::vector<InputStep> steps;
        if (c.ask == Ask::Move)
        {
            steps.push_back(InputStep::Call([&] { PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE, 0); }));
            Append(steps, Keys(VK_UP, 2));
            steps.push_back(InputStep::Key(VK_RETURN));
        }
        else
        {
            steps.push_back(InputStep::Move(ptCaption));
            steps.push_back(InputStep::Press());
            steps.push_back(InputStep::Call([&] {
                if (c.ask == Ask::MoveByCaption)
                    PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
                else
                    PostFromOutside(m_hWndFloat, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
            }));
            Append(steps, Glide(ptCaption, ptOverReBar, 100));
            steps.push_back(InputStep::Release());
        }
        const bool bRan = m_driver.Run(steps);
        UiDriver::PumpUntilIdle();
        FromOutside([&] {
            ::EnableWindow(m_hWndFloat, TRUE);
            ::EnableWindow(hWndMain, TRUE);
        });
        ASSERT_TRUE(bRan);

        EXPECT_TRUE(spy.For(m_hWndFloat).empty()) << "a move began";
        ExpectFloatingWhereItWas(ptCorner);
        if (FloatingFrame() != m_hWndFloat)
            return; // the others would start from a docked band
    }
}

// A move from the keyboard, under way, and what happens to its frame from outside: the
// move ends there, the keys no longer move the frame, and nothing holds the mouse.
TEST_F(RefusedMove, AKeyboardMoveEndsWithItsFrame)
{
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char* name;
        std::function<void(HWND)> change, undo; // change from outside, undo from here
    } cases[] = {
        // A floating frame has no minimize box and takes no SC_MINIMIZE: only ShowWindow
        // minimizes it.
        { "minimized", [](HWND h) { ::ShowWindow(h, SW_MINIMIZE); }, RestoreMinimized },
        { "hidden", [](HWND h) { ::ShowWindow(h, SW_HIDE); },
          [](HWND h) { FromOutside([&] { ::ShowWindow(h, SW_SHOWNA); }); } },
        { "disabled", [](HWND h) { ::EnableWindow(h, FALSE); },
          [](HWND h) { FromOutside([&] { ::EnableWindow(h, TRUE); }); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(::SetWindowPos(m_hWndFloat, NULL, kFramePlace.x, kFramePlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        MessageSpy spy({ WM_MOVING, WM_EXITSIZEMOVE }, MessageSpy::SentOnly);
        int nMovingsBefore = -1;
        int nExitsAfter = -1;
        HWND hWndCapture = reinterpret_cast<HWND>(-1);
        std::vector<InputStep> steps = {
            InputStep::Call([&] { PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE, 0); }),
            InputStep::Key(VK_LEFT),
            InputStep::Call([&] {
                nMovingsBefore = spy.Count(m_hWndFloat, WM_MOVING);
                FromOutside([&] { c.change(m_hWndFloat); });
            }),
        };
        Append(steps, Keys(VK_DOWN, 3));
        steps.push_back(InputStep::Call([&] {
            nExitsAfter = spy.Count(m_hWndFloat, WM_EXITSIZEMOVE);
            hWndCapture = ::GetCapture();
        }));
        const bool bRan = m_driver.Run(steps);
        c.undo(m_hWndFloat);
        UiDriver::PumpUntilIdle();
        ASSERT_TRUE(bRan);

        EXPECT_EQ(nMovingsBefore, 1) << "the move from the keyboard did not begin";
        EXPECT_EQ(nExitsAfter, 1) << "the move did not end";
        EXPECT_EQ(spy.Count(m_hWndFloat, WM_MOVING), nMovingsBefore) << "the keys went on moving the frame";
        EXPECT_EQ(hWndCapture, nullptr);
        ExpectFloatingWhereItWas(CPoint(kFramePlace.x - 8, kFramePlace.y));
        // Enter and Escape have no move to end or undo any more.
        ASSERT_TRUE(m_driver.Run({ InputStep::Key(VK_ESCAPE) }));
        EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(kFramePlace.x - 8, kFramePlace.y));
    }
}
}
