// Morvane's benchmark: what the class library and the band classes cost on top of what
// the platform must do for the same work. Every figure is the median of repeated runs,
// timed with the performance counter, with its baseline measured in the same run,
// interleaved; each row gives its number of runs and the middle half of its per-run
// ratios.
//
// The program's real main frame (CDemoApp::InitInstance) is driven through the same
// handlers the mouse drives, mostly by sending the messages the mouse would produce
// (the cursor is put where they say first, so GetCursorPos agrees): real input would
// add the X server's latency to every figure. Two rows take real input (SendInput) on
// purpose, to time a step from the input to its effect. The baselines are the same
// windows made with Win32 alone (raw_frame.cpp) and bare window procedures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "afxpriv.h"
#include "DemoApp.h"
#include "GuiObjects.h"
#include "MiniReBarDockFrameWnd.h"
#include "Quindle.h"
#include "ViewWnd.h"
#include "WindowQueries.h"
#include "bench_table.h"
#include "core_clock.h"
#include <psapi.h>
#include "raw_frame.h"
#include "real_input.h"
#include "resource.h"
#include "startup_report.h"

CDemoApp theApp;

namespace
{
// Where the frames go on the 1280x1024 screen: one above the other, apart, and the
// floating frames of the real-input rows to their right.
const RECT kQuindleRect = { 0, 0, 900, 330 };
const RECT kPlainRect = { 0, 345, 900, 675 };
const RECT kRawRect = { 0, 690, 900, 1020 };
const POINT kSubjectFloatAt = { 960, 80 };
const POINT kRawFloatAt = { 960, 600 };

const int kDispatchRuns = 51;   // samples per dispatch figure
const double kDispatchSampleUs = 2000; // each sample sends about this long
const int kCycleRuns = 31;      // detach and re-dock at two bands, from each layout
const int kGrowthRuns = 11;     // cycles at each band count
const int kDragRuns = 21;
const int kDragBatch = 20;      // moves per drag sample
const int kInputRounds = 24;    // real-input rounds per subject or baseline
const int kInputSteps = 12;     // timed steps per round
const int kBackToBackSteps = 24; // timed steps per round of moves back to back
const int kStartupRuns = 31;
const int kLongRunCycles = 1000;
const int kLongRunWarmUp = 50;  // cycles before the long run's first tenth
const DWORD kSettleMs = 3;      // quiet time that ends a settle

[[noreturn]] void Fail(const char* pszWhat)
{
    std::fprintf(stderr, "morvane_bench: %s\n", pszWhat);
    std::fflush(stdout);
    std::exit(1);
}

// --- Timing -------------------------------------------------------------------------------

double g_dTicksPerUs = 1;

LONGLONG Now()
{
    LARGE_INTEGER li;
    ::QueryPerformanceCounter(&li);
    return li.QuadPart;
}

double UsSince(LONGLONG llStart)
{
    return static_cast<double>(Now() - llStart) / g_dTicksPerUs;
}

// --- Messages -----------------------------------------------------------------------------

void PumpUntilEmpty()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Pumps until nothing has come for a few milliseconds: what the X server sends back
// late (exposures, configure events) is handled here, not inside the next timed step.
void Settle()
{
    do
        PumpUntilEmpty();
    while (::MsgWaitForMultipleObjects(0, NULL, FALSE, kSettleMs, QS_ALLINPUT) != WAIT_TIMEOUT);
}

LPARAM ClientPoint(HWND hWnd, POINT ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    return MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
}

// The rebar object of each frame's rebar: the raw frame's is attached to it, without
// subclassing, for its typed band methods.
CReBar& ReBarOf(HWND hReBar)
{
    return *static_cast<CReBar*>(CWnd::FromHandlePermanent(hReBar));
}

int BandCount(HWND hReBar)
{
    return static_cast<int>(ReBarOf(hReBar).GetBandCount());
}

void PutCursor(POINT pt)
{
    ::SetCursorPos(pt.x, pt.y);
    Settle(); // the move it makes reaches whatever window is under it
}

// What a step took, in microseconds: wall time, and the processor time of the processes
// behind it (0 when the core clock does not read).
struct Took
{
    double dWallUs, dCpuUs;
    Took operator+(const Took& other) const { return { dWallUs + other.dWallUs, dCpuUs + other.dCpuUs }; }
};

template <class TStep> Took TimeIt(TStep step)
{
    const double dCpu0 = CpuUsNow();
    const LONGLONG t0 = Now();
    step();
    const double dWallUs = UsSince(t0);
    return { dWallUs, CpuUsNow() - dCpu0 };
}

// A step up to an empty queue: the paints it causes count too.
template <class TStep> Took TimeToEmptyQueue(TStep step)
{
    return TimeIt([&] {
        step();
        PumpUntilEmpty();
    });
}

// Adds a sample, in units of dUnitUs microseconds (1000: milliseconds; the number of
// messages or moves a sample made: per message or move).
void AddSample(Timings& timings, const Took& took, double dUnitUs)
{
    timings.wall.push_back(took.dWallUs / dUnitUs);
    if (CoreClockIsOpen())
        timings.cpu.push_back(took.dCpuUs / dUnitUs);
}

// The left button as this thread's key state has it (GetKeyState), as the messages of a
// real press and release would leave it; the state of the device itself (GetAsyncKeyState)
// stays up. A press the program takes for the user's must come with the button held.
void HoldLeftButton(bool bHeld)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = bHeld ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// The band drag a press on a gripper and a move past the rebar's threshold start.
void BeginBandDrag(HWND hReBar, POINT ptGrip)
{
    HoldLeftButton(true);
    ::SendMessageA(hReBar, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(hReBar, ptGrip));
    ::SendMessageA(hReBar, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(hReBar, { ptGrip.x + 8, ptGrip.y }));
    if (::GetCapture() != hReBar)
        Fail("the rebar did not take the capture for a band drag");
}

void MoveHeld(HWND hReBar, POINT ptScreen)
{
    ::SendMessageA(hReBar, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(hReBar, ptScreen));
}

void Release(HWND hWnd, POINT ptScreen)
{
    HoldLeftButton(false);
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, ClientPoint(hWnd, ptScreen));
}

// A message-only window. A mouse message posted to it ends the floating frame's move
// loop as soon as the loop starts, as a release meant for another window would.
HWND g_hSink = NULL;

// Every band on one row at its own width, as the program starts: a drag leaves the
// bands where it let go of them (a re-docked band may come back on a row of its own).
void ResetBandLayout(HWND hReBar)
{
    CReBar& reBar = ReBarOf(hReBar);
    for (int i = 0; i < BandCount(hReBar); ++i)
    {
        REBARBANDINFOA rbbi = {};
        rbbi.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE;
        reBar.GetBandInfo(i, &rbbi);
        rbbi.fMask = RBBIM_STYLE | RBBIM_SIZE;
        rbbi.fStyle &= ~RBBS_BREAK;
        rbbi.cx = rbbi.cxMinChild;
        reBar.SetBandInfo(i, &rbbi);
    }
    Settle();
}

// The rows of the rebar and the row its last band lies in: equal for two rebars whose
// detach does the same work. (Across, the bands may lie a few pixels apart: the two
// toolbars differ in width.)
struct BandLayout
{
    UINT nRows;
    RECT rcLastBand;
    bool operator==(const BandLayout& other) const
    {
        return nRows == other.nRows && rcLastBand.top == other.rcLastBand.top &&
               rcLastBand.bottom == other.rcLastBand.bottom;
    }
};

BandLayout LayoutOf(HWND hReBar)
{
    BandLayout layout = { static_cast<UINT>(::SendMessageA(hReBar, RB_GETROWCOUNT, 0, 0)), {} };
    ::SendMessageA(hReBar, RB_GETRECT, static_cast<WPARAM>(BandCount(hReBar) - 1),
                   reinterpret_cast<LPARAM>(&layout.rcLastBand));
    return layout;
}

// --- The frames ---------------------------------------------------------------------------

// The main frame's windows with a plain CReBar: the band drag without the detach watch.
class CPlainFrame : public CFrameWnd
{
public:
    CReBar m_wndReBar;
    CToolBar m_wndToolBar;
    CDialogBar m_wndDialogBar;
    CViewWnd m_wndView;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!CFrameWnd::PreCreateWindow(cs))
            return FALSE;
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        cs.lpszClass = AfxRegisterWndClass(0);
        return TRUE;
    }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1 ||
            !m_wndView.Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, NULL) ||
            !m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_WRAPABLE | CCS_NORESIZE,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_MAINFRAME) ||
            !m_wndDialogBar.Create(this, MAKEINTRESOURCE(IDR_MAINFRAME), CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR) ||
            !m_wndReBar.Create(this) || !m_wndReBar.AddBar(&m_wndToolBar) || !m_wndReBar.AddBar(&m_wndDialogBar))
            return -1;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

struct Subject
{
    CFrameWnd* pMain = NULL;
    CQuindle* pQuindle = NULL;
    HWND hReBar = NULL;
    HWND hDialogBar = NULL;
    HWND hView = NULL;
};
Subject g_subject;
CPlainFrame* g_pPlain = NULL;
RawFrame g_raw;
CReBar g_rawReBar;

void MakeFrames()
{
    if (!AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOW) || !theApp.InitInstance())
        Fail("the application did not start");
    g_subject.pMain = static_cast<CFrameWnd*>(AfxGetMainWnd());
    ::SetWindowPos(g_subject.pMain->m_hWnd, NULL, kQuindleRect.left, kQuindleRect.top,
                   kQuindleRect.right - kQuindleRect.left, kQuindleRect.bottom - kQuindleRect.top, SWP_NOZORDER);
    g_subject.hReBar = ::GetDlgItem(g_subject.pMain->m_hWnd, AFX_IDW_REBAR);
    g_subject.pQuindle = static_cast<CQuindle*>(CWnd::FromHandlePermanent(g_subject.hReBar));
    g_subject.hDialogBar = g_subject.pMain->GetControlBar(AFX_IDW_DIALOGBAR)->m_hWnd;
    g_subject.hView = ::GetDlgItem(g_subject.pMain->m_hWnd, AFX_IDW_PANE_FIRST);

    g_pPlain = new CPlainFrame;
    if (!g_pPlain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        Fail("the plain CReBar frame was not made");
    ::SetWindowPos(g_pPlain->m_hWnd, NULL, kPlainRect.left, kPlainRect.top, kPlainRect.right - kPlainRect.left,
                   kPlainRect.bottom - kPlainRect.top, SWP_NOZORDER);
    g_pPlain->ShowWindow(SW_SHOWNA);

    if (!CreateRawFrame(g_raw, ::GetModuleHandleA(NULL), kRawRect, true) || !g_rawReBar.Attach(g_raw.hReBar))
        Fail("the raw frame was not made");

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MorvaneBenchSink";
    ::RegisterClassA(&wc);
    g_hSink = ::CreateWindowExA(0, wc.lpszClassName, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    Settle();
}

// --- Detach and re-dock -----------------------------------------------------------------------

// The raw floor's floating window: a captioned tool window, owned by its frame, with a
// plain child window where the floating frame has its dock bar, the bar inside that.
// Its procedure is also the bare baseline of the floating frame's move loop (a caption
// press moves it by SetWindowPos, one step per mouse move, each step announced by
// WM_MOVING) and of its WM_MOVING handler: the default handling, then, unless Ctrl is
// held, the test of the cursor against the owner's rebar grown by the margin, and the
// re-dock when it is within it. Within a move the handler takes the cursor and the keys
// from the loop's own message and the rebar's rectangle as the move began; sent from
// outside a move it asks the platform.
void BareDock(HWND hWndPopup, int nIndex);

struct BareMove
{
    bool bInStep = false;
    POINT ptCursor = {};
    bool bCtrl = false;
    RECT rcReBar = {};
    bool bCaptureLost = false;
};
BareMove g_bareMove;

HWND ReBarOfOwner(HWND hWnd)
{
    return ::GetDlgItem(::GetWindow(hWnd, GW_OWNER), AFX_IDW_REBAR);
}

void BareMoveLoop(HWND hWnd, POINT ptStart)
{
    const RECT rcStart = WindowRect(hWnd);
    g_bareMove = BareMove();
    g_bareMove.rcReBar = WindowRect(ReBarOfOwner(hWnd));
    ::SetCapture(hWnd);
    ::SendMessageA(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    MSG msg;
    while (!g_bareMove.bCaptureLost && ::GetMessageA(&msg, NULL, 0, 0))
    {
        const bool bMouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (bMouse && msg.hwnd != hWnd)
        {
            ::DispatchMessageA(&msg); // a mouse message meant for another window ends the move
            break;
        }
        if (msg.message == WM_MOUSEMOVE)
        {
            RECT rcMove = rcStart;
            ::OffsetRect(&rcMove, msg.pt.x - ptStart.x, msg.pt.y - ptStart.y);
            g_bareMove.bInStep = true;
            g_bareMove.ptCursor = msg.pt;
            g_bareMove.bCtrl = (msg.wParam & MK_CONTROL) != 0;
            ::SendMessageA(hWnd, WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&rcMove));
            g_bareMove.bInStep = false;
            ::SetWindowPos(hWnd, NULL, rcMove.left, rcMove.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (!bMouse)
            ::DispatchMessageA(&msg);
    }
    if (!g_bareMove.bCaptureLost)
        ::ReleaseCapture();
    ::SendMessageA(hWnd, WM_EXITSIZEMOVE, 0, 0);
}

// The hit test of the re-dock: the cursor within the margin of the rebar, and where the
// band would go. The margin and the midpoint rule are the program's.
bool BareHitTest(POINT ptCursor, const RECT& rcReBar, int* pnIndex)
{
    RECT rc = rcReBar;
    ::InflateRect(&rc, 4, 4);
    if (!::PtInRect(&rc, ptCursor))
        return false;
    *pnIndex = ptCursor.y < (rc.top + rc.bottom) / 2 ? 0 : -1;
    return true;
}

LRESULT CALLBACK BareFloatProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOVING:
    {
        ::DefWindowProcA(hWnd, message, wParam, lParam);
        const bool bInStep = g_bareMove.bInStep;
        if (bInStep ? g_bareMove.bCtrl : ::GetKeyState(VK_CONTROL) < 0)
            return TRUE;
        POINT pt = g_bareMove.ptCursor;
        RECT rcReBar = g_bareMove.rcReBar;
        if (!bInStep)
        {
            ::GetCursorPos(&pt);
            ::GetWindowRect(ReBarOfOwner(hWnd), &rcReBar);
        }
        int nIndex = 0;
        if (BareHitTest(pt, rcReBar, &nIndex))
            BareDock(hWnd, nIndex);
        return TRUE;
    }
    case WM_NCLBUTTONDOWN:
        if (wParam != HTCAPTION)
            break;
        BareMoveLoop(hWnd, { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) });
        return 0;
    case WM_CAPTURECHANGED:
        g_bareMove.bCaptureLost = true;
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kRawFloatClass[] = "MorvaneRawFloat";
const char kRawDockClass[] = "MorvaneRawDock";

void RegisterRawFloatClass()
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = BareFloatProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kRawFloatClass;
    ::RegisterClassA(&wc);
    wc.style = 0;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.lpszClassName = kRawDockClass;
    ::RegisterClassA(&wc);
}

// Where the cursor takes the band out: below the rebar, under the gripper.
POINT DetachPoint(HWND hReBar, POINT ptGrip)
{
    return { ptGrip.x + 8, WindowRect(hReBar).bottom + 40 };
}

// The band is dragged out: CQuindle::OnMouseMove, with the rebar holding the capture,
// gets a move beyond its margin. The floating frame's move loop starts and, finding a
// mouse message posted for another window, ends at its first turn. Timed up to an
// empty queue (paints included).
Took SubjectDetach()
{
    const HWND hReBar = g_subject.hReBar;
    const int nBands = BandCount(hReBar);
    const POINT ptGrip = GripperOf(g_subject.hDialogBar);
    PutCursor(ptGrip);
    BeginBandDrag(hReBar, ptGrip);
    if (g_subject.pQuindle->m_hwndDragChild != g_subject.hDialogBar)
        Fail("CQuindle did not see the band drag begin");
    const POINT ptOut = DetachPoint(hReBar, ptGrip);
    ::PostMessageA(g_hSink, WM_MOUSEMOVE, 0, 0);

    const Took took = TimeToEmptyQueue([&] { MoveHeld(hReBar, ptOut); });

    if (BandCount(hReBar) != nBands - 1 || FloatingFrameOf(g_subject.hDialogBar) == NULL)
        Fail("the band did not float");
    Settle();
    return took;
}

// The floating frame's caption move reaches the rebar: its WM_MOVING handler with the
// cursor within the rebar's margin. The device's button is up (the messages were sent,
// not the input), so no drag is handed over to the rebar.
Took SubjectRedock()
{
    const HWND hReBar = g_subject.hReBar;
    const int nBands = BandCount(hReBar);
    CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(g_subject.hDialogBar);
    if (pFrame == NULL)
        Fail("no floating frame to dock");
    const HWND hFrame = pFrame->m_hWnd;
    // The cursor holds the frame 10 pixels in from its corner, as the detach left it,
    // and has come up to the rebar's lower edge (the lower half: the band goes last).
    const RECT rcFrame = WindowRect(hFrame);
    const POINT ptDock = { rcFrame.left + 10, WindowRect(hReBar).bottom - 2 };
    PutCursor(ptDock);
    RECT rcMove = { ptDock.x - 10, ptDock.y - 10, ptDock.x - 10 + (rcFrame.right - rcFrame.left),
                    ptDock.y - 10 + (rcFrame.bottom - rcFrame.top) };

    const Took took = TimeToEmptyQueue(
        [&] { ::SendMessageA(hFrame, WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&rcMove)); });

    if (BandCount(hReBar) != nBands + 1 || ::GetParent(g_subject.hDialogBar) != hReBar || ::IsWindow(hFrame))
        Fail("the band did not dock");
    Release(hReBar, ptDock);
    Settle();
    return took;
}

HWND g_hRawPopup = NULL;
HWND g_hRawDock = NULL;
BandRecord g_rawSavedBand; // the band as the raw detach read it

// The least the platform must do for the same detach. A band drag is under way and the
// mouse has gone out of the rebar: the control moves the band first; the drag ends (the
// capture goes, and Wine's rebar needs the release it gets at the end of a drag); the
// band is read, to be put back later, and deleted; the cursor becomes the arrow; a popup
// is made where the frame goes, at its size, with a child window for the bar, the bar is
// put in that and the popup shown; a caption press starts its move loop, which ends at
// its first turn as the floating frame's does. With bRequiredSteps, also the two steps
// the program's detach must take: the band is hidden before it is deleted (the bar shown
// again once out of the rebar), and the whole frame, which does not clip its children,
// is repainted at once when the move is over. They are taken the cheapest way the
// platform has: the rebar's drawing is held from before the hide to after the delete,
// so that it lays out and paints once. The floor the detach's targets are set against
// is the one with them.
Took RawDetach(bool bRequiredSteps)
{
    const HWND hReBar = g_raw.hReBar;
    const POINT ptGrip = GripperOf(g_raw.hDialogBar);
    const POINT ptOut = DetachPoint(hReBar, ptGrip);
    PutCursor(ptGrip);
    BeginBandDrag(hReBar, ptGrip);
    ::PostMessageA(g_hSink, WM_MOUSEMOVE, 0, 0);

    const Took took = TimeToEmptyQueue([&] {
        MoveHeld(hReBar, ptOut);
        ::ReleaseCapture();
        ::SendMessageA(hReBar, WM_LBUTTONUP, 0, ClientPoint(hReBar, ptOut));
        const int nBand = BandCount(hReBar) - 1;
        g_rawSavedBand = ReadBand(&g_rawReBar, nBand);
        if (bRequiredSteps)
        {
            ::SendMessageA(hReBar, WM_SETREDRAW, FALSE, 0);
            g_rawReBar.ShowBand(nBand, FALSE);
        }
        g_rawReBar.DeleteBand(nBand);
        if (bRequiredSteps)
        {
            ::SendMessageA(hReBar, WM_SETREDRAW, TRUE, 0);
            ::ShowWindow(g_raw.hDialogBar, SW_SHOW);
        }
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        RECT rc = { 0, 0, static_cast<LONG>(g_raw.dialogBand.cx), static_cast<LONG>(g_raw.dialogBand.cyMinChild) };
        const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        ::AdjustWindowRectEx(&rc, dwStyle, FALSE, WS_EX_TOOLWINDOW);
        g_hRawPopup = ::CreateWindowExA(WS_EX_TOOLWINDOW, kRawFloatClass, "", dwStyle, ptOut.x - 10, ptOut.y - 10,
                                        rc.right - rc.left, rc.bottom - rc.top, g_raw.hFrame, NULL,
                                        ::GetModuleHandleA(NULL), NULL);
        RECT rcClient;
        ::GetClientRect(g_hRawPopup, &rcClient);
        g_hRawDock = ::CreateWindowExA(0, kRawDockClass, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                       rcClient.right, rcClient.bottom, g_hRawPopup, NULL, ::GetModuleHandleA(NULL),
                                       NULL);
        ::SetParent(g_raw.hDialogBar, g_hRawDock);
        ::SetWindowPos(g_raw.hDialogBar, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::ShowWindow(g_hRawPopup, SW_SHOWNA);
        ::SendMessageA(g_hRawPopup, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptOut.x, ptOut.y));
        if (bRequiredSteps)
            ::RedrawWindow(g_raw.hFrame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    });

    if (g_hRawPopup == NULL || g_hRawDock == NULL)
        Fail("the raw popup was not made");
    Settle();
    return took;
}

// The re-dock, as the floating frame's WM_MOVING handler does it once the hit test has
// found the rebar: the band inserted as it was read (the control takes the bar in); the
// bar's place read; the popup destroyed, and its child with it; and with the device's
// button down, the rebar's frame brought to the foreground if another program has it,
// and the band's gripper pressed, so that the drag goes on inside the rebar.
void BareDock(HWND hWndPopup, int nIndex)
{
    const HWND hReBar = g_raw.hReBar;
    g_rawSavedBand.rbbi.lpText = &g_rawSavedBand.text[0];
    g_rawReBar.InsertBand(nIndex, &g_rawSavedBand.rbbi);
    POINT ptGripper = GripperOf(g_raw.hDialogBar);
    ::DestroyWindow(hWndPopup);
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        return;
    ::MapWindowPoints(NULL, hReBar, &ptGripper, 1);
    const HWND hWndForeground = ::GetForegroundWindow();
    if (hWndForeground == NULL || ::GetWindowThreadProcessId(hWndForeground, NULL) != ::GetCurrentThreadId())
        ::SetForegroundWindow(g_raw.hFrame);
    ::PostMessageA(hReBar, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(static_cast<WORD>(ptGripper.x), static_cast<WORD>(ptGripper.y)));
}

// And back: the popup's caption move reaches the rebar, as SubjectRedock's does.
Took RawRedock()
{
    const HWND hReBar = g_raw.hReBar;
    const RECT rcPopup = WindowRect(g_hRawPopup);
    const POINT ptDock = { rcPopup.left + 10, WindowRect(hReBar).bottom - 2 };
    PutCursor(ptDock);
    RECT rcMove = { ptDock.x - 10, ptDock.y - 10, ptDock.x - 10 + (rcPopup.right - rcPopup.left),
                    ptDock.y - 10 + (rcPopup.bottom - rcPopup.top) };

    const Took took = TimeToEmptyQueue(
        [&] { ::SendMessageA(g_hRawPopup, WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&rcMove)); });

    if (::GetParent(g_raw.hDialogBar) != hReBar || ::IsWindow(g_hRawDock))
        Fail("the raw band did not dock");
    g_hRawPopup = g_hRawDock = NULL;
    Release(hReBar, ptDock);
    Settle();
    return took;
}

// A detach and its re-dock, in milliseconds.
struct CycleSamples
{
    Timings detach, redock, cycle;
    void Add(const Took& detachTook, const Took& redockTook)
    {
        AddSample(detach, detachTook, 1000);
        AddSample(redock, redockTook, 1000);
        AddSample(cycle, detachTook + redockTook, 1000);
    }
};

struct CycleTimes
{
    CycleSamples subject, required, least; // the program; the floor with the required steps; without
    int nLayoutsDiffered = 0;
};

// The subject's rebar's layout, given to the raw rebar: the same bands in the same rows
// at the same widths, so that both detaches start from one layout. (The bars themselves
// differ in width by a few pixels, which the raw bands take up.)
void CopyBandLayout(HWND hFrom, HWND hTo)
{
    const int nBands = BandCount(hFrom);
    if (BandCount(hTo) != nBands)
        Fail("the rebars have different numbers of bands");
    for (int i = 0; i < nBands; ++i)
    {
        REBARBANDINFOA from = {};
        from.cbSize = sizeof(from);
        from.fMask = RBBIM_STYLE | RBBIM_SIZE;
        ReBarOf(hFrom).GetBandInfo(i, &from);
        REBARBANDINFOA to = {};
        to.cbSize = sizeof(to);
        to.fMask = RBBIM_STYLE;
        ReBarOf(hTo).GetBandInfo(i, &to);
        to.fMask = RBBIM_STYLE | RBBIM_SIZE;
        to.fStyle = (to.fStyle & ~RBBS_BREAK) | (from.fStyle & RBBS_BREAK);
        to.cx = from.cx;
        ReBarOf(hTo).SetBandInfo(i, &to);
    }
    Settle();
}

// Where a measured detach starts: the layout the program starts with; that layout after
// one round trip (untimed), which leaves the band on a row of its own; or wherever the
// previous cycle left the bands.
enum class StartFrom { StartupLayout, OneRoundTrip, AsLeft };

// One detach and re-dock of the subject and one of each floor, the subject first or
// last. Each floor's rebar is given the subject's layout first; with OneRoundTrip, each
// rebar then makes its own round trip. A floor whose layout then differs from the
// subject's is counted.
void MeasureCycle(CycleTimes& times, bool bSubjectFirst, StartFrom from)
{
    BandLayout subjectLayout = {};
    std::vector<BandLayout> floorLayouts;
    auto subject = [&] {
        if (from != StartFrom::AsLeft)
            ResetBandLayout(g_subject.hReBar);
        if (from == StartFrom::OneRoundTrip)
        {
            SubjectDetach();
            SubjectRedock();
        }
        subjectLayout = LayoutOf(g_subject.hReBar);
        const Took detach = SubjectDetach();
        times.subject.Add(detach, SubjectRedock());
    };
    auto floor = [&](bool bRequiredSteps) {
        if (from != StartFrom::AsLeft)
            ResetBandLayout(g_subject.hReBar);
        CopyBandLayout(g_subject.hReBar, g_raw.hReBar);
        if (from == StartFrom::OneRoundTrip)
        {
            RawDetach(bRequiredSteps);
            RawRedock();
        }
        floorLayouts.push_back(LayoutOf(g_raw.hReBar));
        const Took detach = RawDetach(bRequiredSteps);
        (bRequiredSteps ? times.required : times.least).Add(detach, RawRedock());
    };
    // Alternate which goes first, so neither always runs on the other's leftovers.
    if (bSubjectFirst)
    {
        subject();
        floor(true);
        floor(false);
    }
    else
    {
        floor(false);
        floor(true);
        subject();
    }
    for (const BandLayout& layout : floorLayouts)
        times.nLayoutsDiffered += layout == subjectLayout ? 0 : 1;
}

void AddLayoutNote(const char* pszFigure, const CycleTimes& times, int nRuns)
{
    if (times.nLayoutsDiffered == 0)
        return;
    char szNote[96];
    std::snprintf(szNote, sizeof(szNote), "the rebars' layouts differed before %d of %d floors", times.nLayoutsDiffered,
                  2 * nRuns);
    AddNoteRow(pszFigure, szNote);
}

void FigureDetach()
{
    // Interleaved by round: one from the start-up layout, one after a round trip.
    CycleTimes startup, roundTrip;
    for (int i = 0; i < kCycleRuns; ++i)
    {
        MeasureCycle(startup, i % 2 == 0, StartFrom::StartupLayout);
        MeasureCycle(roundTrip, i % 2 != 0, StartFrom::OneRoundTrip);
    }
    AddTimedRow("2 detach from the start-up layout", startup.subject.detach, startup.required.detach, "ms", 1.05);
    AddTimedRow("2   the same vs the floor without hide and repaint", startup.subject.detach, startup.least.detach,
                "ms", 0);
    AddLayoutNote("2   start-up layout", startup, kCycleRuns);
    AddTimedRow("2 detach after a round trip", roundTrip.subject.detach, roundTrip.required.detach, "ms", 1.05);
    AddTimedRow("2   the same vs the floor without hide and repaint", roundTrip.subject.detach,
                roundTrip.least.detach, "ms", 0);
    AddLayoutNote("2   after a round trip", roundTrip, kCycleRuns);
    Timings subjectRedock = startup.subject.redock, rawRedock = startup.required.redock;
    subjectRedock.Append(roundTrip.subject.redock);
    rawRedock.Append(roundTrip.required.redock);
    AddTimedRow("2 re-dock (after either)", subjectRedock, rawRedock, "ms", 1.05);
}

// --- Dispatch -------------------------------------------------------------------------------

WNDPROC g_pfnRawReBar = NULL;
int g_nCaptured = 0;

// The bare procedure for the rebar: the control's own handling, then what CQuindle asks
// before it looks any further: with the left button down, does the rebar hold the
// capture? (Without the button neither asks anything.)
LRESULT CALLBACK BareReBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = ::CallWindowProcA(g_pfnRawReBar, hWnd, message, wParam, lParam);
    if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0)
        g_nCaptured += ::GetCapture() == hWnd ? 1 : 0;
    return lResult;
}

// Sends the message nBatch times to hWnd, lParam alternating between two values.
Took SendBatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParamA, LPARAM lParamB, int nBatch)
{
    return TimeIt([&] {
        for (int i = 0; i < nBatch; ++i)
            ::SendMessageA(hWnd, message, wParam, i % 2 == 0 ? lParamA : lParamB);
    });
}

struct DispatchCase
{
    const char* pszFigure;
    HWND hSubject, hBaseline;
    UINT message;
    WPARAM wParam;
    POINT offA, offB; // the points, from each window's own top-left corner (Rect: offA is the cursor)
    enum { Client, Screen, Rect, Notify } lParamKind;
    HWND hFromSubject, hFromBaseline; // Notify: the child that sends it
};

void MeasureDispatch(const DispatchCase& c)
{
    struct Target
    {
        HWND hWnd;
        RECT rc;
        LPARAM lParamA, lParamB;
    };
    auto targetFor = [&](HWND hWnd) {
        Target t = { hWnd, WindowRect(hWnd), 0, 0 };
        const POINT ptA = { t.rc.left + c.offA.x, t.rc.top + c.offA.y };
        const POINT ptB = { t.rc.left + c.offB.x, t.rc.top + c.offB.y };
        if (c.lParamKind == DispatchCase::Client)
        {
            t.lParamA = ClientPoint(hWnd, ptA);
            t.lParamB = ClientPoint(hWnd, ptB);
        }
        else if (c.lParamKind == DispatchCase::Screen)
        {
            t.lParamA = MAKELPARAM(static_cast<WORD>(ptA.x), static_cast<WORD>(ptA.y));
            t.lParamB = MAKELPARAM(static_cast<WORD>(ptB.x), static_cast<WORD>(ptB.y));
        }
        return t;
    };
    Target subject = targetFor(c.hSubject), baseline = targetFor(c.hBaseline);
    Timings subjectUs, baselineUs;
    int nBatch = 10;
    int nRun = 0;
    auto run = [&](Target& t, Timings& results) {
        if (c.lParamKind == DispatchCase::Rect)
        {
            // The cursor has just moved, as it has at every step of a real move: the
            // platform answers where it is without asking the display.
            PutCursor({ c.offA.x + nRun++ % 2, c.offA.y });
        }
        RECT rc = t.rc; // WM_MOVING's rectangle: the window where it is
        NMTBCUSTOMDRAW draw = {};
        if (c.lParamKind == DispatchCase::Rect)
            t.lParamA = t.lParamB = reinterpret_cast<LPARAM>(&rc);
        else if (c.lParamKind == DispatchCase::Notify)
        {
            draw.nmcd.hdr.hwndFrom = t.hWnd == c.hSubject ? c.hFromSubject : c.hFromBaseline;
            draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(draw.nmcd.hdr.hwndFrom));
            draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
            draw.nmcd.dwDrawStage = CDDS_PREPAINT;
            t.lParamA = t.lParamB = reinterpret_cast<LPARAM>(&draw);
        }
        AddSample(results, SendBatch(t.hWnd, c.message, c.wParam, t.lParamA, t.lParamB, nBatch), nBatch);
    };
    // As many messages per sample as fill its time, the same number for both.
    run(baseline, baselineUs);
    nBatch = std::max(10, static_cast<int>(kDispatchSampleUs / baselineUs.wall.back()));
    baselineUs = Timings();
    for (int i = 0; i < kDispatchRuns; ++i)
    {
        if (i % 2 == 0) { run(subject, subjectUs); run(baseline, baselineUs); }
        else { run(baseline, baselineUs); run(subject, subjectUs); }
        PumpUntilEmpty();
    }
    AddTimedRow(c.pszFigure, subjectUs, baselineUs, "us", 1.3);
}

// Where a point on a window lies, from the window's top-left corner.
POINT OffsetIn(HWND hWnd, POINT ptScreen)
{
    const RECT rc = WindowRect(hWnd);
    return { ptScreen.x - rc.left, ptScreen.y - rc.top };
}

void FigureDispatch()
{
    // The rebar's own area: the first band's gripper, which is the same spot in both.
    const POINT offGrip = OffsetIn(g_subject.hReBar, GripperOf(g_subject.pMain->GetControlBar(AFX_IDW_TOOLBAR)->m_hWnd));
    const POINT offGripB = { offGrip.x, offGrip.y + 2 };
    // Away from every rebar, where a floating frame's caption move mostly is.
    const POINT ptFar = { 1100, 500 };
    PutCursor(ptFar);

    g_pfnRawReBar = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(g_raw.hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BareReBarProc)));
    // The mouse over the rebar, its button up, and down with no band drag under way.
    MeasureDispatch({ "1 dispatch: WM_MOUSEMOVE, rebar (CQuindle), no button", g_subject.hReBar, g_raw.hReBar,
                      WM_MOUSEMOVE, 0, offGrip, offGripB, DispatchCase::Client, NULL, NULL });
    MeasureDispatch({ "1 dispatch: WM_MOUSEMOVE, rebar (CQuindle), button down", g_subject.hReBar, g_raw.hReBar,
                      WM_MOUSEMOVE, MK_LBUTTON, offGrip, offGripB, DispatchCase::Client, NULL, NULL });
    ::SetWindowLongPtrA(g_raw.hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnRawReBar));

    MeasureDispatch({ "1 dispatch: WM_MOUSEMOVE, view (no handler)", g_subject.hView, g_raw.hView, WM_MOUSEMOVE, 0,
                      { 50, 50 }, { 52, 50 }, DispatchCase::Client, NULL, NULL });
    MeasureDispatch({ "1 dispatch: WM_NCHITTEST, main frame (no handler)", g_subject.pMain->m_hWnd, g_raw.hFrame,
                      WM_NCHITTEST, 0, { 300, 200 }, { 302, 200 }, DispatchCase::Screen, NULL, NULL });
    // What the toolbar sends many times over each time it paints, passed on by the rebar.
    MeasureDispatch({ "1 dispatch: WM_NOTIFY from toolbar, frame (reflected)", g_subject.pMain->m_hWnd,
                      g_raw.hFrame, WM_NOTIFY, AFX_IDW_TOOLBAR, {}, {}, DispatchCase::Notify,
                      g_subject.pMain->GetControlBar(AFX_IDW_TOOLBAR)->m_hWnd, g_raw.hToolBar });

    // A floating frame and its raw twin, moved away from their rebars.
    SubjectDetach();
    RawDetach(false);
    MeasureDispatch({ "1 dispatch: WM_MOVING, floating frame, far", FloatingFrameOf(g_subject.hDialogBar)->m_hWnd,
                      g_hRawPopup, WM_MOVING, WMSZ_TOPLEFT, ptFar, {}, DispatchCase::Rect, NULL, NULL });
    SubjectRedock();
    RawRedock();
}

// --- A mouse move during a band drag ----------------------------------------------------------

// Moves of the dialog bar's band, dragged to and fro in its row, per move.
void DragMoves(HWND hReBar, HWND hWndBar, Timings& timings)
{
    ResetBandLayout(hReBar);
    const POINT ptGrip = GripperOf(hWndBar);
    PutCursor(ptGrip);
    BeginBandDrag(hReBar, ptGrip);
    AddSample(timings, TimeIt([&] {
                  for (int i = 0; i < kDragBatch; ++i)
                      MoveHeld(hReBar, { ptGrip.x + (i % 2 == 0 ? 40 : 8), ptGrip.y });
              }),
              kDragBatch);
    MoveHeld(hReBar, ptGrip);
    Release(hReBar, ptGrip);
    Settle();
}

void FigureDrag()
{
    Timings quindle, plain, bare;
    for (int i = 0; i < kDragRuns; ++i)
    {
        // A different order each time, so none always follows the same one.
        for (int j = 0; j < 3; ++j)
        {
            switch ((i + j) % 3)
            {
            case 0: DragMoves(g_subject.hReBar, g_subject.hDialogBar, quindle); break;
            case 1: DragMoves(g_pPlain->m_wndReBar.m_hWnd, g_pPlain->m_wndDialogBar.m_hWnd, plain); break;
            default: DragMoves(g_raw.hReBar, g_raw.hDialogBar, bare); break;
            }
        }
    }
    AddTimedRow("3 drag move: CQuindle vs plain CReBar", quindle, plain, "us", 1.1);
    AddTimedRow("3 drag move: CQuindle vs bare control", quindle, bare, "us", 0);
    AddTimedRow("3 drag move: plain CReBar vs bare control", plain, bare, "us", 0);
}

// --- Real input -----------------------------------------------------------------------------

// A point on the caption of a floating frame at rcFrame; one of two, by the round, so
// that two presses in a row on one window never make a double-click.
POINT CaptionPoint(const RECT& rcFrame, int nRound)
{
    return { rcFrame.left + (nRound % 2 == 0 ? 24 : 44),
             rcFrame.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 };
}

// Steps that press at ptPress, go once to ptFirst untimed, then to and fro between ptA
// and ptB, kInputSteps times, each timed, and let go where they started.
std::vector<RealInputStep> ToAndFro(POINT ptPress, POINT ptFirst, POINT ptA, POINT ptB)
{
    std::vector<RealInputStep> steps = { { RealInputStep::MoveTo, ptPress, false },
                                         { RealInputStep::Press, {}, false },
                                         { RealInputStep::MoveTo, ptFirst, false } };
    for (int i = 0; i < kInputSteps; ++i)
        steps.push_back({ RealInputStep::MoveTo, i % 2 == 0 ? ptA : ptB, true });
    steps.push_back({ RealInputStep::MoveTo, ptPress, false });
    steps.push_back({ RealInputStep::Release, {}, false });
    return steps;
}

// Activates the window that the round's press goes to, beforehand. Seen under Wine: a
// press that activates a window is followed at once by a release, which ends the move
// or the drag it started.
void ActivateForPress(HWND hWnd)
{
    ::SetForegroundWindow(::GetAncestor(hWnd, GA_ROOT));
    Settle();
}

// One round of a floating window's move by its caption under the real mouse: the
// latency of each step, from the input to the window at its new place.
void MoveRound(RealInput& input, HWND hWndFrame, int nRound, Timings* pLatencies)
{
    ActivateForPress(hWndFrame);
    const RECT rcStart = WindowRect(hWndFrame);
    const POINT ptCaption = CaptionPoint(rcStart, nRound);
    const POINT ptA = { ptCaption.x + 8, ptCaption.y }, ptB = { ptCaption.x + 16, ptCaption.y };
    if (!input.Run(ToAndFro(ptCaption, { ptCaption.x + 4, ptCaption.y }, ptA, ptB), RealInput::WindowMoved,
                   hWndFrame, pLatencies))
        Fail("a step of a floating window's move had no effect in time");
    const RECT rcEnd = WindowRect(hWndFrame);
    if (!::EqualRect(&rcStart, &rcEnd) || ::GetCapture() != NULL)
        Fail("a floating window's move did not end");
    Settle();
}

// One round of a floating window's move with its steps back to back: what a step takes
// when each step's input comes as the previous step ends, with no other thread between.
void MoveBackToBackRound(HWND hWndFrame, int nRound, Timings* pSteps)
{
    ActivateForPress(hWndFrame);
    const RECT rcStart = WindowRect(hWndFrame);
    const POINT ptCaption = CaptionPoint(rcStart, nRound);
    std::vector<POINT> path;
    for (int i = 0; i < kBackToBackSteps; ++i)
        path.push_back({ ptCaption.x + (i % 2 == 0 ? 8 : 16), ptCaption.y });
    double dWallUs = 0, dCpuUs = 0;
    if (!MoveBackToBack(hWndFrame, ptCaption, { ptCaption.x + 4, ptCaption.y }, path, &dWallUs, &dCpuUs))
        Fail("a floating window's move did not take its steps in time");
    AddSample(*pSteps, { dWallUs, dCpuUs }, kBackToBackSteps);
    Settle();
    if (::GetCapture() != NULL)
        Fail("a floating window's move did not end");
    ::SetWindowPos(hWndFrame, NULL, rcStart.left, rcStart.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
}

void FigureMoveStep()
{
    // A floating frame and its raw twin, away from every rebar.
    SubjectDetach();
    RawDetach(false);
    const HWND hWndSubject = FloatingFrameOf(g_subject.hDialogBar)->m_hWnd;
    ::SetWindowPos(hWndSubject, NULL, kSubjectFloatAt.x, kSubjectFloatAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(g_hRawPopup, NULL, kRawFloatAt.x, kRawFloatAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();

    RealInput input;
    Timings subject, bare, subjectSteps, bareSteps;
    for (int i = 0; i < kInputRounds; ++i)
    {
        if (i % 2 == 0)
        {
            MoveRound(input, hWndSubject, i, &subject);
            MoveRound(input, g_hRawPopup, i, &bare);
            MoveBackToBackRound(hWndSubject, i, &subjectSteps);
            MoveBackToBackRound(g_hRawPopup, i, &bareSteps);
        }
        else
        {
            MoveRound(input, g_hRawPopup, i, &bare);
            MoveRound(input, hWndSubject, i, &subject);
            MoveBackToBackRound(g_hRawPopup, i, &bareSteps);
            MoveBackToBackRound(hWndSubject, i, &subjectSteps);
        }
    }
    AddTimedRow("7 move step, real input, back to back vs bare move", subjectSteps, bareSteps, "us", 1.05);
    AddTimedRow("7   each step's latency, input thread to effect", subject, bare, "us", 0);

    // Back where the detach left them, for the re-dock.
    ::SetWindowPos(hWndSubject, NULL, 100, WindowRect(g_subject.hReBar).bottom + 30, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(g_hRawPopup, NULL, 100, WindowRect(g_raw.hReBar).bottom + 30, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SubjectRedock();
    RawRedock();
}

// One round of a band drag inside a rebar under the real mouse: the latency of each
// step, from the input to the rebar's handling of the mouse move.
void DragRound(RealInput& input, HWND hReBar, HWND hWndBar, Timings* pLatencies)
{
    ResetBandLayout(hReBar);
    ActivateForPress(hReBar);
    const POINT ptGrip = GripperOf(hWndBar);
    if (!input.Run(ToAndFro(ptGrip, { ptGrip.x + 8, ptGrip.y }, { ptGrip.x + 40, ptGrip.y }, { ptGrip.x + 8, ptGrip.y }),
                   RealInput::MouseMoveDispatched, hReBar, pLatencies))
        Fail("a step of a band drag had no effect in time");
    Settle();
}

void FigureDragStep()
{
    RealInput input;
    Timings quindle, plain, bare;
    for (int i = 0; i < kInputRounds; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            switch ((i + j) % 3)
            {
            case 0: DragRound(input, g_subject.hReBar, g_subject.hDialogBar, &quindle); break;
            case 1: DragRound(input, g_pPlain->m_wndReBar.m_hWnd, g_pPlain->m_wndDialogBar.m_hWnd, &plain); break;
            default: DragRound(input, g_raw.hReBar, g_raw.hDialogBar, &bare); break;
            }
        }
    }
    AddTimedRow("7 band drag step, real input: CQuindle vs plain CReBar", quindle, plain, "us", 1.10);
    AddTimedRow("7 band drag step, real input: CQuindle vs bare control", quindle, bare, "us", 0);
}

// --- Growth with the number of bands ---------------------------------------------------------

std::vector<HWND> g_extraBands; // child windows of the extra bands, subject's and raw's

void AddExtraBands(HWND hReBar, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        HWND hChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 22, hReBar, NULL,
                                        ::GetModuleHandleA(NULL), NULL);
        REBARBANDINFOA rbbi = RawBandFor(hChild);
        // In front, so the dialog bar's band stays the last one, where the re-dock puts it.
        ReBarOf(hReBar).InsertBand(0, &rbbi);
        g_extraBands.push_back(hChild);
    }
}

void RemoveExtraBands()
{
    for (HWND hReBar : { g_subject.hReBar, g_raw.hReBar })
    {
        while (BandCount(hReBar) > 2)
            ReBarOf(hReBar).DeleteBand(0);
    }
    for (HWND hChild : g_extraBands)
        ::DestroyWindow(hChild);
    g_extraBands.clear();
    Settle();
}

// Cycles in milliseconds, each from where the previous round trip left the bands.
CycleTimes MeasureCycles(int nRuns)
{
    CycleTimes times;
    for (int i = 0; i < nRuns; ++i)
        MeasureCycle(times, i % 2 == 0, StartFrom::AsLeft);
    return times;
}

void FigureGrowth()
{
    for (int nBands : { 2, 8, 32, 128 })
    {
        AddExtraBands(g_subject.hReBar, nBands - 2);
        AddExtraBands(g_raw.hReBar, nBands - 2);
        Settle();
        const CycleTimes times = MeasureCycles(kGrowthRuns);
        RemoveExtraBands();
        char szFigure[80];
        std::snprintf(szFigure, sizeof(szFigure), "5 cycle at %d bands", nBands);
        AddTimedRow(szFigure, times.subject.cycle, times.required.cycle, "ms", 1.05);
        AddTimedRow("5   the same vs the floor without hide and repaint", times.subject.cycle, times.least.cycle, "ms",
                    0);
        AddLayoutNote("5   layouts", times, kGrowthRuns);
    }
}

// --- A long run ----------------------------------------------------------------------------------

double WorkingSetMiB()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

// kLongRunCycles detach and re-dock cycles of the program's own, each followed by one of
// the floor's (with the required steps): the last tenth against the first, for time and
// for what the process holds after each cycle. The floor's own drift shows what of a
// slowdown is the platform's.
void FigureLongRun()
{
    const int nTenth = kLongRunCycles / 10;
    const bool bCountsWork = GuiObjectCountsWork();
    Timings firstMs, lastMs, firstFloorMs, lastFloorMs;
    Samples firstWs, lastWs, firstWindows, lastWindows, firstGdi, lastGdi;
    // The first cycles of a run are slower (caches filling): the tenths compared are
    // those after them.
    for (int i = 0; i < kLongRunWarmUp; ++i)
    {
        SubjectDetach();
        SubjectRedock();
        RawDetach(true);
        RawRedock();
    }
    for (int i = 0; i < kLongRunCycles; ++i)
    {
        const Took detach = SubjectDetach();
        const Took cycle = detach + SubjectRedock();
        const Took floorDetach = RawDetach(true);
        const Took floorCycle = floorDetach + RawRedock();
        const bool bFirst = i < nTenth, bLast = i >= kLongRunCycles - nTenth;
        if (!bFirst && !bLast)
            continue;
        const GuiObjectCounts counts = CountGuiObjects();
        AddSample(bFirst ? firstMs : lastMs, cycle, 1000);
        AddSample(bFirst ? firstFloorMs : lastFloorMs, floorCycle, 1000);
        (bFirst ? firstWs : lastWs).push_back(WorkingSetMiB());
        (bFirst ? firstWindows : lastWindows).push_back(counts.nUser);
        (bFirst ? firstGdi : lastGdi).push_back(counts.nGdi);
    }
    char szFigure[96];
    std::snprintf(szFigure, sizeof(szFigure), "6 long run of %d cycles: cycle, last vs first %d", kLongRunCycles,
                  nTenth);
    AddTimedRow(szFigure, lastMs, firstMs, "ms", 1.10);
    AddTimedRow("6   the floor's cycle, last vs first tenth", lastFloorMs, firstFloorMs, "ms", 0);
    AddDifferenceRow("6 long run: working set, last vs first tenth", lastWs, firstWs, "MiB", 1);
    AddDifferenceRow("6 long run: windows of the UI thread, last vs first", lastWindows, firstWindows, "", 0);
    if (bCountsWork)
        AddDifferenceRow("6 long run: GDI objects, last vs first tenth", lastGdi, firstGdi, "", 0);
    else
        AddNoteRow("6 long run: GDI objects", "not counted: the GDI handle table was not found");
}

// --- Start-up ------------------------------------------------------------------------------------

std::string ProgramPath(const char* pszName)
{
    char szPath[MAX_PATH];
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    std::string strPath(szPath);
    return strPath.substr(0, strPath.find_last_of("\\/") + 1) + pszName;
}

// Starts the program, reads its report and waits for it to end.
StartupReport RunStartup(const std::string& strExe, double* pdMs)
{
    SECURITY_ATTRIBUTES sa = { sizeof(sa), NULL, TRUE };
    HANDLE hRead = NULL, hWrite = NULL;
    if (!::CreatePipe(&hRead, &hWrite, &sa, 0))
        Fail("no pipe for a start-up program");
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    std::string strCommand = "\"" + strExe + "\"";

    const LONGLONG t0 = Now();
    if (!::CreateProcessA(strExe.c_str(), &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi))
        Fail("a start-up program did not start");
    ::CloseHandle(hWrite);
    ::CloseHandle(pi.hThread);

    std::string strLine;
    char ch;
    DWORD dwRead;
    while (::ReadFile(hRead, &ch, 1, &dwRead, NULL) && dwRead == 1 && ch != '\n')
        strLine += ch;
    ::CloseHandle(hRead);
    if (::WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0)
    {
        ::TerminateProcess(pi.hProcess, 1);
        Fail("a start-up program did not end");
    }
    ::CloseHandle(pi.hProcess);

    StartupReport report;
    if (!ParseStartupReport(strLine.c_str(), report))
        Fail("a start-up program did not report");
    *pdMs = static_cast<double>(report.llIdleCounter - t0) / g_dTicksPerUs / 1000;
    return report;
}

void FigureStartup()
{
    const std::string strSubject = ProgramPath("morvane_startup.exe");
    const std::string strRaw = ProgramPath("raw_startup.exe");
    double dMs;
    RunStartup(strSubject, &dMs); // the first start of each fills the caches
    RunStartup(strRaw, &dMs);

    Samples subjectMs, rawMs, subjectWs, rawWs, subjectPeak, rawPeak, subjectWindows, rawWindows;
    StartupReport subject, raw;
    for (int i = 0; i < kStartupRuns; ++i)
    {
        for (int j = 0; j < 2; ++j)
        {
            if ((i + j) % 2 == 0)
            {
                subject = RunStartup(strSubject, &dMs);
                subjectMs.push_back(dMs);
                subjectWs.push_back(subject.dWorkingSetMiB);
                subjectPeak.push_back(subject.dPeakWorkingSetMiB);
                subjectWindows.push_back(subject.nWindows);
            }
            else
            {
                raw = RunStartup(strRaw, &dMs);
                rawMs.push_back(dMs);
                rawWs.push_back(raw.dWorkingSetMiB);
                rawPeak.push_back(raw.dPeakWorkingSetMiB);
                rawWindows.push_back(raw.nWindows);
            }
        }
    }
    AddRatioRow("4 start-up to first idle, painted", subjectMs, rawMs, "ms", 1.05);
    AddDifferenceRow("4 working set at first idle", subjectWs, rawWs, "MiB", 2);
    AddRatioRow("4 peak working set by first idle", subjectPeak, rawPeak, "MiB", 0);
    if (subject.dwUserObjects == 0 && raw.dwUserObjects == 0)
    {
        char szNote[96];
        std::snprintf(szNote, sizeof(szNote), "not counted: GetGuiResources gave error %lu", subject.dwGuiError);
        AddNoteRow("4 USER/GDI objects", szNote);
    }
    else
    {
        AddRatioRow("4 USER objects (GetGuiResources)", { static_cast<double>(subject.dwUserObjects) },
                    { static_cast<double>(raw.dwUserObjects) }, "", 0);
        AddRatioRow("4 GDI objects (GetGuiResources)", { static_cast<double>(subject.dwGdiObjects) },
                    { static_cast<double>(raw.dwGdiObjects) }, "", 0);
    }
    AddRatioRow("4 windows of the UI thread", subjectWindows, rawWindows, "", 0);
}

// What one request to the wineserver costs now, in microseconds: GetCapture makes one.
// The median of a few batches, with its middle half.
void PrintRoundTrip(const char* pszWhen)
{
    Samples us;
    for (int i = 0; i < 21; ++i)
    {
        const LONGLONG t0 = Now();
        for (int j = 0; j < 200; ++j)
            ::GetCapture();
        us.push_back(UsSince(t0) / 200);
    }
    std::printf("A request to the wineserver (GetCapture) %s: %.1f us (middle half %.1f-%.1f).\n", pszWhen, Median(us),
                Quantile(us, 0.25), Quantile(us, 0.75));
}

const char* WineVersion()
{
    typedef const char*(CDECL * PFN)();
    PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return pfn != NULL ? pfn() : "none (Windows)";
}
} // namespace

int main()
{
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    g_dTicksPerUs = static_cast<double>(freq.QuadPart) / 1e6;
    const LONGLONG t0 = Now();

    std::printf("Morvane benchmark: %s build, Wine %s. Medians; subject and baseline interleaved.\n",
                MORVANE_BENCH_BUILD_TYPE, WineVersion());
    std::printf("Mouse input is sent as the messages the mouse would produce (cursor set first), except in the\n"
                "rows marked real input (SendInput from a thread of its own, timed from the input to its effect).\n");
    std::printf("Timed steps run to an empty message queue, paints included. Middle half: first to third quartile\n"
                "of the per-run ratios (differences for a +target).\n");
    const char* pszPinning = std::getenv("MORVANE_BENCH_PINNING");
    std::printf("Pinned to %s: the program, the wineserver and Xvfb.\n",
                pszPinning != NULL ? pszPinning : "nothing (not run by tools/bench)");
    const bool bCpu = OpenCoreClock();
    std::printf("Processor time (cpu: ratio of medians, middle half of the per-run ratios; other: share of the\n"
                "wall time the core gave to anything else, other processes or nothing): %s.\n",
                CoreClockSources());
    PrintRoundTrip("at the start");
    std::printf("\n");
    std::fflush(stdout);
    const double dCpuStart = CpuUsNow();

    // Each figure says on the error stream when it is done: a run takes minutes.
    // MORVANE_BENCH_ONLY, a list of figure names ("detach and re-dock,growth"), runs
    // only those (the frames are always made).
    const char* pszOnly = std::getenv("MORVANE_BENCH_ONLY");
    const std::string strOnly = std::string(",") + (pszOnly != NULL ? pszOnly : "") + ",";
    const struct
    {
        const char* pszName;
        void (*pfnRun)();
    } figures[] = { { "start-up", FigureStartup }, // first, before this process has windows on the screen
                    { "frames", [] { RegisterRawFloatClass(); MakeFrames(); } },
                    { "dispatch", FigureDispatch },
                    { "detach and re-dock", FigureDetach },
                    { "drag moves", FigureDrag },
                    { "band drag steps under real input", FigureDragStep },
                    { "move steps under real input", FigureMoveStep },
                    { "growth", FigureGrowth },
                    { "long run", FigureLongRun } };
    for (const auto& figure : figures)
    {
        if (pszOnly != NULL && std::string(figure.pszName) != "frames" &&
            strOnly.find(std::string(",") + figure.pszName + ",") == std::string::npos)
            continue;
        const LONGLONG llStart = Now();
        figure.pfnRun();
        std::fprintf(stderr, "morvane_bench: %s done in %.0f s\n", figure.pszName, UsSince(llStart) / 1e6);
    }

    PrintTable(bCpu);
    std::printf("\n");
    PrintRoundTrip("at the end");
    if (bCpu)
    {
        std::printf("The processes ran %.0f s on the processor of the run's %.0f s.\n", (CpuUsNow() - dCpuStart) / 1e6,
                    UsSince(t0) / 1e6);
    }
    std::printf("(%.0f s)\n", UsSince(t0) / 1e6);
    std::fflush(stdout);
    g_rawReBar.Detach();
    DestroyRawFrame(g_raw);
    g_pPlain->DestroyWindow();
    g_subject.pMain->DestroyWindow();
    Settle();
    return 0;
}
