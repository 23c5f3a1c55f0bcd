/*
 * Gives each test a newly created main window, while the application object and MFC's start-up are
 * shared by the whole process. The accessors look their windows up afresh on each call, so they
 * need SetUp to have succeeded. Drags are first built as lists of steps and then played by the
 * driver.
 */
#include "MainFrameKit.h"
#include "DemoApp.h"

// The one application object of a test program, as in the program itself.
CDemoApp theApp;

const RECT MainFrameKit::kFrameRect = { 100, 100, 900, 600 };

void MainFrameKit::SetUp()
{
    // Static, so MFC is initialised once per process; later tests only check the kept result.
    static const BOOL bInitialized = AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOW);
    ASSERT_TRUE(bInitialized);
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    ::SetWindowPos(Frame()->m_hWnd, NULL, kFrameRect.left, kFrameRect.top, kFrameRect.right - kFrameRect.left,
                   kFrameRect.bottom - kFrameRect.top, SWP_NOZORDER);
    ::SetForegroundWindow(Frame()->m_hWnd);
    UiDriver::PumpUntilIdle();
}

void MainFrameKit::TearDown()
{
    // gtest calls this even when an assertion in SetUp failed, so there may be no main window.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->DestroyWindow();
    UiDriver::PumpUntilIdle();
}

CFrameWnd* MainFrameKit::Frame() const
{
    return static_cast<CFrameWnd*>(AfxGetMainWnd());
}

HWND MainFrameKit::ReBar() const
{
    return ::GetDlgItem(Frame()->m_hWnd, AFX_IDW_REBAR);
}

CQuindle* MainFrameKit::Quindle() const
{
    return static_cast<CQuindle*>(CWnd::FromHandlePermanent(ReBar()));
}

CControlBar* MainFrameKit::ToolBar() const
{
    return Frame()->GetControlBar(AFX_IDW_TOOLBAR);
}

CControlBar* MainFrameKit::DialogBar() const
{
    return Frame()->GetControlBar(AFX_IDW_DIALOGBAR);
}

HWND MainFrameKit::View() const
{
    return ::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST);
}

int MainFrameKit::BandCount() const
{
    return static_cast<int>(Quindle()->GetBandCount());
}

int MainFrameKit::BandOf(HWND hWndChild) const
{
    return Quindle()->FindBandIndex(hWndChild);
}

std::vector<InputStep> MainFrameKit::DragOut(HWND hBar, POINT ptTo, int nStep)
{
    // The grip point is measured now, not when the steps run: a layout change in between would
    // make the press miss.
    const POINT ptGrip = GripperOf(hBar);
    std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
    Append(steps, Glide(ptGrip, ptTo, nStep));
    return steps;
}

CMiniReBarDockFrameWnd* MainFrameKit::FloatAndLetGo(const CWnd* pBar, POINT ptTo, int nStep)
{
    std::vector<InputStep> steps = DragOut(pBar, ptTo, nStep);
    steps.push_back(InputStep::Release());
    if (!m_driver.Run(steps))
        return NULL;
    return FloatingFrameOf(pBar);
}

POINT MainFrameKit::CaptionPoint(HWND hFrame)
{
    // Down the middle of the frame from its top edge to the first caption pixel, then a
    // few pixels further, well inside the caption.
    const RECT rc = WindowRect(hFrame);
    const int x = (rc.left + rc.right) / 2;
    for (int y = rc.top; y < rc.bottom; ++y)
    {
        // The frame itself is asked, so its border is skipped whatever its height: with the first
        // caption pixel at y = 304, the point is at 307.
        if (::SendMessageA(hFrame, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION)
            return { x, y + 3 };
    }
    ADD_FAILURE() << "the floating frame has no caption";
    return { x, rc.top };
}
