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
const int kInputRounds = 8;     // real-input rounds per subject or baseline
const int kInputSteps = 12;     // timed steps per round
const int kStartupRuns = 31;
const int kLongRunCycles = 2000;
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

// Microseconds a step takes, up to an empty queue: the paints it causes count too.
template <class TStep> double TimeToEmptyQueue(TStep step)
{
    const LONGLONG t0 = Now();
    step();
    PumpUntilEmpty();
    return UsSince(t0);
}

// The band drag a press on a gripper and a move past the rebar's threshold start.
void BeginBandDrag(HWND hReBar, POINT ptGrip)
{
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

// The raw floor's floating window: a captioned tool window, owned by its frame. Its
// procedure is also the bare baseline of the floating frame's WM_MOVING handler (the
// default handling and the same test of the cursor against the owner's rebar) and of
// its move loop (a caption press moves it by SetWindowPos, one step per mouse move).
int g_nNearReBar = 0;

void BareMoveLoop(HWND hWnd, POINT ptStart)
{
    const RECT rcStart = WindowRect(hWnd);
    ::SetCapture(hWnd);
    MSG msg;
    while (::GetCapture() == hWnd && ::GetMessageA(&msg, NULL, 0, 0))
    {
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_MOUSEMOVE)
            ::SetWindowPos(hWnd, NULL, rcStart.left + msg.pt.x - ptStart.x, rcStart.top + msg.pt.y - ptStart.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
            ::DispatchMessageA(&msg);
    }
    ::ReleaseCapture();
}

LRESULT CALLBACK BareFloatProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOVING)
    {
        ::DefWindowProcA(hWnd, message, wParam, lParam);
        POINT pt;
        ::GetCursorPos(&pt);
        RECT rc;
        ::GetWindowRect(::GetDlgItem(::GetWindow(hWnd, GW_OWNER), AFX_IDW_REBAR), &rc);
        ::InflateRect(&rc, 4, 4);
        g_nNearReBar += ::PtInRect(&rc, pt) ? 1 : 0;
        return TRUE;
    }
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
    {
        BareMoveLoop(hWnd, { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) });
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kRawFloatClass[] = "MorvaneRawFloat";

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
}

// Where the cursor takes the band out: below the rebar, under the gripper.
POINT DetachPoint(HWND hReBar, POINT ptGrip)
{
    return { ptGrip.x + 8, WindowRect(hReBar).bottom + 40 };
}

// The band is dragged out: CQuindle::OnMouseMove, with the rebar holding the capture,
// gets a move beyond its margin. Timed up to an empty queue (paints included).
double SubjectDetach()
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

    const double dUs = TimeToEmptyQueue([&] { MoveHeld(hReBar, ptOut); });

    if (BandCount(hReBar) != nBands - 1 || FloatingFrameOf(g_subject.hDialogBar) == NULL)
        Fail("the band did not float");
    Settle();
    return dUs;
}

// The floating frame's caption move reaches the rebar: its WM_MOVING handler with the
// cursor within the rebar's margin.
double SubjectRedock()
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

    const double dUs = TimeToEmptyQueue(
        [&] { ::SendMessageA(hFrame, WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&rcMove)); });

    if (BandCount(hReBar) != nBands + 1 || ::GetParent(g_subject.hDialogBar) != hReBar || ::IsWindow(hFrame))
        Fail("the band did not dock");
    // The re-dock pressed the band's gripper for the drag to go on; the button goes up.
    Release(hReBar, ptDock);
    Settle();
    return dUs;
}

HWND g_hRawPopup = NULL;
BandRecord g_rawSavedBand; // the band as the raw detach read it

// The least the platform must do for the same detach. A band drag is under way and the
// mouse has gone out of the rebar: the control moves the band first; the drag ends (the
// capture goes, and Wine's rebar needs the release it gets at the end of a drag); the
// band is read, to be put back later, and deleted; a popup is made where the frame goes,
// at its size, the bar is put in it, and it is shown. With bTheSystemsSteps, also two
// steps that the program's detach takes by design and the platform does not need: the
// band is hidden before it is deleted, the bar shown while still in the rebar, and the
// whole frame repainted at once at the end.
double RawDetach(bool bTheSystemsSteps = false)
{
    const HWND hReBar = g_raw.hReBar;
    const POINT ptGrip = GripperOf(g_raw.hDialogBar);
    const POINT ptOut = DetachPoint(hReBar, ptGrip);
    PutCursor(ptGrip);
    BeginBandDrag(hReBar, ptGrip);

    const double dUs = TimeToEmptyQueue([&] {
        MoveHeld(hReBar, ptOut);
        ::ReleaseCapture();
        ::SendMessageA(hReBar, WM_LBUTTONUP, 0, ClientPoint(hReBar, ptOut));
        const int nBand = BandCount(hReBar) - 1;
        g_rawSavedBand = ReadBand(&g_rawReBar, nBand);
        if (bTheSystemsSteps)
            g_rawReBar.ShowBand(nBand, FALSE);
        g_rawReBar.DeleteBand(nBand);
        if (bTheSystemsSteps)
            ::ShowWindow(g_raw.hDialogBar, SW_SHOW);
        RECT rc = { 0, 0, static_cast<LONG>(g_raw.dialogBand.cx), static_cast<LONG>(g_raw.dialogBand.cyMinChild) };
        const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        ::AdjustWindowRectEx(&rc, dwStyle, FALSE, WS_EX_TOOLWINDOW);
        g_hRawPopup = ::CreateWindowExA(WS_EX_TOOLWINDOW, kRawFloatClass, "", dwStyle, ptOut.x - 10, ptOut.y - 10,
                                        rc.right - rc.left, rc.bottom - rc.top, g_raw.hFrame, NULL,
                                        ::GetModuleHandleA(NULL), NULL);
        ::SetParent(g_raw.hDialogBar, g_hRawPopup);
        ::SetWindowPos(g_raw.hDialogBar, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::ShowWindow(g_hRawPopup, SW_SHOWNA);
        if (bTheSystemsSteps)
            ::RedrawWindow(g_raw.hFrame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    });

    if (g_hRawPopup == NULL)
        Fail("the raw popup was not made");
    Settle();
    return dUs;
}

// And back: the band inserted as it was read (the control takes the bar in), the popup
// destroyed, the rebar's frame activated and the band's gripper pressed, so that the
// drag goes on inside the rebar.
double RawRedock()
{
    const HWND hReBar = g_raw.hReBar;
    const RECT rcPopup = WindowRect(g_hRawPopup);
    const POINT ptDock = { rcPopup.left + 10, WindowRect(hReBar).bottom - 2 };
    PutCursor(ptDock);

    const double dUs = TimeToEmptyQueue([&] {
        g_rawSavedBand.rbbi.lpText = &g_rawSavedBand.text[0];
        g_rawReBar.InsertBand(-1, &g_rawSavedBand.rbbi);
        POINT ptGripper = GripperOf(g_raw.hDialogBar);
        ::DestroyWindow(g_hRawPopup);
        ::MapWindowPoints(NULL, hReBar, &ptGripper, 1);
        ::SetForegroundWindow(g_raw.hFrame);
        ::PostMessageA(hReBar, WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(static_cast<WORD>(ptGripper.x), static_cast<WORD>(ptGripper.y)));
    });

    if (::GetParent(g_raw.hDialogBar) != hReBar)
        Fail("the raw band did not dock");
    g_hRawPopup = NULL;
    Release(hReBar, ptDock);
    Settle();
    return dUs;
}

// A detach and its re-dock, in milliseconds.
struct CycleSamples
{
    Samples detach, redock, cycle;
    void Add(double dDetachUs, double dRedockUs)
    {
        detach.push_back(dDetachUs / 1000);
        redock.push_back(dRedockUs / 1000);
        cycle.push_back((dDetachUs + dRedockUs) / 1000);
    }
};

struct CycleTimes
{
    CycleSamples subject, raw;
    Samples rawDetachWithTheSystemsSteps, rawCycleWithTheSystemsSteps; // only when asked for
    int nLayoutsDiffered = 0;
};

// One detach and re-dock of the subject and one of the floor, in the order given, each
// detach from the start-up layout or from where its rebar's last round trip left the
// bands; with bWithTheSystemsSteps, the floor that also takes the system's own steps
// too, in the middle. Each floor's layout is compared with the subject's before.
void MeasureCycle(CycleTimes& times, bool bSubjectFirst, bool bStartupLayout, bool bWithTheSystemsSteps = false)
{
    BandLayout subjectLayout = LayoutOf(g_subject.hReBar);
    auto prepare = [&](HWND hReBar) {
        if (bStartupLayout)
            ResetBandLayout(hReBar);
        if (hReBar == g_subject.hReBar)
            subjectLayout = LayoutOf(hReBar);
        else if (!(LayoutOf(hReBar) == subjectLayout))
            ++times.nLayoutsDiffered;
    };
    auto subject = [&] {
        prepare(g_subject.hReBar);
        const double dDetach = SubjectDetach();
        times.subject.Add(dDetach, SubjectRedock());
    };
    auto floor = [&] {
        prepare(g_raw.hReBar);
        const double dDetach = RawDetach();
        times.raw.Add(dDetach, RawRedock());
    };
    auto floorWithTheSystemsSteps = [&] {
        if (!bWithTheSystemsSteps)
            return;
        prepare(g_raw.hReBar);
        const double dDetach = RawDetach(true);
        times.rawDetachWithTheSystemsSteps.push_back(dDetach / 1000);
        times.rawCycleWithTheSystemsSteps.push_back((dDetach + RawRedock()) / 1000);
    };
    // Alternate which goes first, so neither always runs on the other's leftovers.
    if (bSubjectFirst)
    {
        subject();
        floorWithTheSystemsSteps();
        floor();
    }
    else
    {
        floor();
        floorWithTheSystemsSteps();
        subject();
    }
}

void AddLayoutNote(const char* pszFigure, const CycleTimes& times, int nRuns)
{
    if (times.nLayoutsDiffered == 0)
        return;
    char szNote[96];
    std::snprintf(szNote, sizeof(szNote), "the rebars' layouts differed before %d of %d runs", times.nLayoutsDiffered,
                  nRuns);
    AddNoteRow(pszFigure, szNote);
}

void FigureDetach()
{
    // Interleaved by round: one from the start-up layout, one after a round trip.
    CycleTimes startup, roundTrip;
    for (int i = 0; i < kCycleRuns; ++i)
    {
        MeasureCycle(startup, i % 2 == 0, true, true);
        MeasureCycle(roundTrip, i % 2 != 0, false, true);
    }
    AddRatioRow("2 detach from the start-up layout vs same-work floor", startup.subject.detach, startup.raw.detach, "ms",
                1.15);
    AddRatioRow("2   the same vs a floor with the system's hide and repaint", startup.subject.detach,
                startup.rawDetachWithTheSystemsSteps, "ms", 0);
    AddLayoutNote("2   start-up layout", startup, kCycleRuns);
    AddRatioRow("2 detach after a round trip vs same-work floor", roundTrip.subject.detach, roundTrip.raw.detach, "ms",
                1.15);
    AddRatioRow("2   the same vs a floor with the system's hide and repaint", roundTrip.subject.detach,
                roundTrip.rawDetachWithTheSystemsSteps, "ms", 0);
    AddLayoutNote("2   after a round trip", roundTrip, kCycleRuns);
    Samples subjectRedock = startup.subject.redock, rawRedock = startup.raw.redock;
    subjectRedock.insert(subjectRedock.end(), roundTrip.subject.redock.begin(), roundTrip.subject.redock.end());
    rawRedock.insert(rawRedock.end(), roundTrip.raw.redock.begin(), roundTrip.raw.redock.end());
    AddRatioRow("2 re-dock (after either) vs same-work floor", subjectRedock, rawRedock, "ms", 1.10);
}

// --- Dispatch -------------------------------------------------------------------------------

WNDPROC g_pfnRawReBar = NULL;
int g_nCaptured = 0;

// The bare procedure for the rebar: the control's own handling, then the one question
// CQuindle asks before it looks any further (does the rebar hold the capture?).
LRESULT CALLBACK BareReBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = ::CallWindowProcA(g_pfnRawReBar, hWnd, message, wParam, lParam);
    if (message == WM_MOUSEMOVE)
        g_nCaptured += ::GetCapture() == hWnd ? 1 : 0;
    return lResult;
}

// Sends the message nBatch times to hWnd, lParam alternating between two values;
// microseconds per message.
double SendBatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParamA, LPARAM lParamB, int nBatch)
{
    const LONGLONG t0 = Now();
    for (int i = 0; i < nBatch; ++i)
        ::SendMessageA(hWnd, message, wParam, i % 2 == 0 ? lParamA : lParamB);
    return UsSince(t0) / nBatch;
}

struct DispatchCase
{
    const char* pszFigure;
    HWND hSubject, hBaseline;
    UINT message;
    WPARAM wParam;
    POINT offA, offB; // the points, from each window's own top-left corner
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
    Samples subjectUs, baselineUs;
    int nBatch = 10;
    auto run = [&](Target& t, Samples& results) {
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
        results.push_back(SendBatch(t.hWnd, c.message, c.wParam, t.lParamA, t.lParamB, nBatch));
    };
    // As many messages per sample as fill its time, the same number for both.
    run(baseline, baselineUs);
    nBatch = std::max(10, static_cast<int>(kDispatchSampleUs / baselineUs.back()));
    baselineUs.clear();
    for (int i = 0; i < kDispatchRuns; ++i)
    {
        if (i % 2 == 0) { run(subject, subjectUs); run(baseline, baselineUs); }
        else { run(baseline, baselineUs); run(subject, subjectUs); }
        PumpUntilEmpty();
    }
    AddRatioRow(c.pszFigure, subjectUs, baselineUs, "us", 1.3);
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
    PutCursor({ 1100, 500 });

    g_pfnRawReBar = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(g_raw.hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BareReBarProc)));
    MeasureDispatch({ "1 dispatch: WM_MOUSEMOVE, rebar (CQuindle)", g_subject.hReBar, g_raw.hReBar, WM_MOUSEMOVE,
                      0, offGrip, offGripB, DispatchCase::Client, NULL, NULL });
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
    RawDetach();
    MeasureDispatch({ "1 dispatch: WM_MOVING, floating frame, far", FloatingFrameOf(g_subject.hDialogBar)->m_hWnd,
                      g_hRawPopup, WM_MOVING, WMSZ_TOPLEFT, {}, {}, DispatchCase::Rect, NULL, NULL });
    SubjectRedock();
    RawRedock();
}

// --- A mouse move during a band drag ----------------------------------------------------------

// Microseconds per move while the dialog bar's band is dragged to and fro in its row.
double DragMoves(HWND hReBar, HWND hWndBar)
{
    ResetBandLayout(hReBar);
    const POINT ptGrip = GripperOf(hWndBar);
    PutCursor(ptGrip);
    BeginBandDrag(hReBar, ptGrip);
    const LONGLONG t0 = Now();
    for (int i = 0; i < kDragBatch; ++i)
        MoveHeld(hReBar, { ptGrip.x + (i % 2 == 0 ? 40 : 8), ptGrip.y });
    const double dUs = UsSince(t0) / kDragBatch;
    MoveHeld(hReBar, ptGrip);
    Release(hReBar, ptGrip);
    Settle();
    return dUs;
}

void FigureDrag()
{
    Samples quindle, plain, bare;
    for (int i = 0; i < kDragRuns; ++i)
    {
        // A different order each time, so none always follows the same one.
        for (int j = 0; j < 3; ++j)
        {
            switch ((i + j) % 3)
            {
            case 0: quindle.push_back(DragMoves(g_subject.hReBar, g_subject.hDialogBar)); break;
            case 1: plain.push_back(DragMoves(g_pPlain->m_wndReBar.m_hWnd, g_pPlain->m_wndDialogBar.m_hWnd)); break;
            default: bare.push_back(DragMoves(g_raw.hReBar, g_raw.hDialogBar)); break;
            }
        }
    }
    AddRatioRow("3 drag move: CQuindle vs plain CReBar", quindle, plain, "us", 1.1);
    AddRatioRow("3 drag move: CQuindle vs bare control", quindle, bare, "us", 0);
    AddRatioRow("3 drag move: plain CReBar vs bare control", plain, bare, "us", 0);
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
void MoveRound(RealInput& input, HWND hWndFrame, int nRound, Samples* pLatencies)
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

void FigureMoveStep()
{
    // A floating frame and its raw twin, away from every rebar.
    SubjectDetach();
    RawDetach();
    const HWND hWndSubject = FloatingFrameOf(g_subject.hDialogBar)->m_hWnd;
    ::SetWindowPos(hWndSubject, NULL, kSubjectFloatAt.x, kSubjectFloatAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(g_hRawPopup, NULL, kRawFloatAt.x, kRawFloatAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();

    RealInput input;
    Samples subject, bare;
    for (int i = 0; i < kInputRounds; ++i)
    {
        if (i % 2 == 0)
        {
            MoveRound(input, hWndSubject, i, &subject);
            MoveRound(input, g_hRawPopup, i, &bare);
        }
        else
        {
            MoveRound(input, g_hRawPopup, i, &bare);
            MoveRound(input, hWndSubject, i, &subject);
        }
    }
    AddRatioRow("7 move step, real input: floating frame vs SetWindowPos", subject, bare, "us", 1.05);

    // Back where the detach left them, for the re-dock.
    const RECT rcRebar = WindowRect(g_subject.hReBar);
    ::SetWindowPos(hWndSubject, NULL, 100, rcRebar.bottom + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SubjectRedock();
    RawRedock();
}

// One round of a band drag inside a rebar under the real mouse: the latency of each
// step, from the input to the rebar's handling of the mouse move.
void DragRound(RealInput& input, HWND hReBar, HWND hWndBar, Samples* pLatencies)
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
    Samples quindle, plain, bare;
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
    AddRatioRow("7 band drag step, real input: CQuindle vs plain CReBar", quindle, plain, "us", 1.10);
    AddRatioRow("7 band drag step, real input: CQuindle vs bare control", quindle, bare, "us", 0);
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
        MeasureCycle(times, i % 2 == 0, false, true);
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
        std::snprintf(szFigure, sizeof(szFigure), "5 cycle at %d bands vs same-work floor", nBands);
        AddRatioRow(szFigure, times.subject.cycle, times.raw.cycle, "ms", 1.15);
        AddRatioRow("5   the same vs a floor with the system's hide and repaint", times.subject.cycle,
                    times.rawCycleWithTheSystemsSteps, "ms", 0);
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

// kLongRunCycles detach and re-dock cycles of the program's own: the last tenth against
// the first, for time and for what the process holds after each cycle.
void FigureLongRun()
{
    const int nTenth = kLongRunCycles / 10;
    const bool bCountsWork = GuiObjectCountsWork();
    Samples firstMs, lastMs, firstWs, lastWs, firstWindows, lastWindows, firstGdi, lastGdi;
    for (int i = 0; i < kLongRunCycles; ++i)
    {
        const double dMs = (SubjectDetach() + SubjectRedock()) / 1000;
        const bool bFirst = i < nTenth, bLast = i >= kLongRunCycles - nTenth;
        if (!bFirst && !bLast)
            continue;
        const GuiObjectCounts counts = CountGuiObjects();
        (bFirst ? firstMs : lastMs).push_back(dMs);
        (bFirst ? firstWs : lastWs).push_back(WorkingSetMiB());
        (bFirst ? firstWindows : lastWindows).push_back(counts.nUser);
        (bFirst ? firstGdi : lastGdi).push_back(counts.nGdi);
    }
    char szFigure[96];
    std::snprintf(szFigure, sizeof(szFigure), "6 long run of %d cycles: cycle, last vs first %d", kLongRunCycles, nTenth);
    AddRatioRow(szFigure, lastMs, firstMs, "ms", 1.10);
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
                "of the per-run ratios (differences for a +target).\n\n");
    std::fflush(stdout);

    // Each figure says on the error stream when it is done: a run takes minutes.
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
        const LONGLONG llStart = Now();
        figure.pfnRun();
        std::fprintf(stderr, "morvane_bench: %s done in %.0f s\n", figure.pszName, UsSince(llStart) / 1e6);
    }

    PrintTable();
    std::printf("\n(%.0f s)\n", UsSince(t0) / 1e6);
    std::fflush(stdout);
    g_rawReBar.Detach();
    DestroyRawFrame(g_raw);
    g_pPlain->DestroyWindow();
    g_subject.pMain->DestroyWindow();
    Settle();
    return 0;
}
