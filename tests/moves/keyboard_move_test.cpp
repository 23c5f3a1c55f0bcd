// The window menu's Move of a floating frame, sent as another program (or the menu)
// sends it: the library's own loop moves the frame from the keyboard, and a dock from
// there leaves nothing holding the mouse.
#include <string>
#include "MovesKit.h"

namespace
{
const POINT kFramePlace = { 300, 300 };

std::string ClassOf(HWND hWnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

std::vector<InputStep> Keys(WORD vk, int nTimes)
{
    return std::vector<InputStep>(static_cast<size_t>(nTimes), InputStep::Key(vk));
}

using KeyboardMove = MovesKit;

TEST_F(KeyboardMove, ArrowsStepEnterEndsEscapeCancels)
{
    const struct
    {
        const char* name;
        WORD vkEnd;
        CPoint ptEnd; // where the frame's corner is after the move
    } cases[] = {
        { "Enter", VK_RETURN, CPoint(kFramePlace.x - 16, kFramePlace.y + 8) },
        { "Escape", VK_ESCAPE, CPoint(kFramePlace) },
    };
    FloatToolBar(kFramePlace);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(::SetWindowPos(m_hWndFloat, NULL, kFramePlace.x, kFramePlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        const CRect rcStart(SettledWindowRect(m_hWndFloat));
        POINT ptClient = { 0, 0 };
        ::ClientToScreen(m_hWndFloat, &ptClient);
        MessageSpy spy({ WM_MOVING });
        POINT ptCursorInMove = {};
        std::vector<InputStep> steps = {
            InputStep::Call([&] { PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE, 0); }),
            InputStep::Key(VK_LEFT), InputStep::Key(VK_LEFT), InputStep::Key(VK_DOWN),
            InputStep::Call([&] { ::GetCursorPos(&ptCursorInMove); }),
            InputStep::Key(c.vkEnd),
            InputStep::Key(VK_RIGHT), // the move is over: the keys no longer move the frame
        };
        ASSERT_TRUE(m_driver.Run(steps));

        const CPoint offsets[] = { { -8, 0 }, { -16, 0 }, { -16, 8 } };
        const std::vector<MessageSpy::Seen> movings = spy.For(m_hWndFloat);
        ASSERT_EQ(movings.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            CRect rcWant(rcStart);
            rcWant.OffsetRect(offsets[i].x, offsets[i].y);
            EXPECT_EQ(CRect(movings[i].rc), rcWant) << i;
        }
        // The cursor went with the frame, from the middle of its caption.
        EXPECT_EQ(CPoint(ptCursorInMove), CPoint((rcStart.left + rcStart.right) / 2 - 16, (rcStart.top + ptClient.y) / 2 + 8));
        EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), c.ptEnd);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
    }
}

// Up from below the rebar: the band docks from the keyboard, as it does from the mouse,
// and with no button down nothing goes on holding the mouse.
TEST_F(KeyboardMove, UpIntoTheReBarDocksAndLeavesNoCapture)
{
    FloatToolBar(kFramePlace);
    ASSERT_FALSE(HasFatalFailure());
    HWND hBar = ToolBar()->m_hWnd;
    MessageSpy spy({ WM_MOVING });
    std::vector<InputStep> steps = {
        InputStep::Call([&] { PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE, 0); }),
    };
    const int nUps = (kFramePlace.y - WindowRect(ReBar()).bottom) / 8 + 3;
    for (const InputStep& step : Keys(VK_UP, nUps))
        steps.push_back(step);
    HWND hWndCaptureAfterDock = NULL;
    steps.push_back(InputStep::Call([&] { hWndCaptureAfterDock = ::GetCapture(); }));
    steps.push_back(InputStep::Key(VK_RETURN)); // ends whatever move is still on
    ASSERT_TRUE(m_driver.Run(steps));

    EXPECT_GE(spy.For(m_hWndFloat).size(), 1u);
    EXPECT_EQ(FloatingFrame(), nullptr);
    EXPECT_GE(BandOf(hBar), 0);
    EXPECT_EQ(hWndCaptureAfterDock, nullptr) << "the window holding the mouse has the class " << ClassOf(hWndCaptureAfterDock);
    EXPECT_EQ(::GetCapture(), nullptr);

    // The next click is the user's own: on the view, it reaches the view.
    const RECT rcView = WindowRect(View());
    const POINT ptView = { rcView.right - 20, rcView.bottom - 20 };
    bool bViewPressed = false;
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(ptView), InputStep::Press(),
                               InputStep::Call([&] { bViewPressed = ::GetCapture() == NULL; }),
                               InputStep::Release() }));
    EXPECT_TRUE(bViewPressed);
    EXPECT_GE(BandOf(hBar), 0);
    EXPECT_EQ(FloatingFrame(), nullptr);
}
}

// A click of either button ends a move from the keyboard where the frame is: Escape no
// longer puts it back, and the keys no longer move it.
namespace
{
TEST_F(KeyboardMove, AClickOfEitherButtonEndsItWhereTheFrameIs)
{
    const struct
    {
        const char* name;
        InputStep press, release;
    } cases[] = {
        { "left", InputStep::Press(), InputStep::Release() },
        { "right", InputStep::RightPress(), InputStep::RightRelease() },
    };
    FloatToolBar(kFramePlace);
    ASSERT_FALSE(HasFatalFailure());
    m_driver.AllowInputElsewhere(true); // a release on the caption may open no menu, or one
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(::SetWindowPos(m_hWndFloat, NULL, kFramePlace.x, kFramePlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        HWND hWndCapture = reinterpret_cast<HWND>(-1);
        std::vector<InputStep> steps = {
            InputStep::Call([&] { PostFromOutside(m_hWndFloat, WM_SYSCOMMAND, SC_MOVE, 0); }),
            InputStep::Key(VK_LEFT), InputStep::Key(VK_LEFT), c.press,
            InputStep::Call([&] { hWndCapture = ::GetCapture(); }),
            c.release,
            InputStep::Key(VK_ESCAPE), // closes the window menu a release on the caption may open
            InputStep::Key(VK_ESCAPE), InputStep::Key(VK_DOWN),
        };
        ASSERT_TRUE(m_driver.Run(steps));
        UiDriver::PumpUntilIdle();
        EXPECT_EQ(hWndCapture, nullptr) << "the move went on after the press";
        EXPECT_EQ(CRect(SettledWindowRect(m_hWndFloat)).TopLeft(), CPoint(kFramePlace.x - 16, kFramePlace.y));
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(FloatingFrame(), m_hWndFloat);
    }
}
}
