// Morvane's benchmark: what the class library and the band classes cost on top of what
// the platform must do anyway. Every figure is the median of repeated runs, timed with
// the performance counter, with its baseline measured in the same run, interleaved.
//
// The program's real main frame (CDemoApp::InitInstance) is driven through the same
// handlers the mouse drives, by sending the messages the mouse would produce (the
// cursor is put where they say first, so GetCursorPos agrees); real input would add the
// X server's latency to every figure. The baselines are the same windows made with
// Win32 alone (raw_frame.cpp) and bare window procedures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "afxpriv.h"
#include "DemoApp.h"
#include "MiniReBarDockFrameWnd.h"
#include "Quindle.h"
#include "ViewWnd.h"
#include "raw_frame.h"
#include "resource.h"
#include "startup_report.h"

CDemoApp theApp;

namespace
{
// Where the frames go on the 1280x1024 screen: one above the other, apart.
const RECT kQuindleRect = { 0, 0, 900, 330 };
const RECT kPlainRect = { 0, 345, 900, 675 };
const RECT kRawRect = { 0, 690, 900, 1020 };

const int kDispatchRuns = 51;   // samples per dispatch figure
const double kDispatchSampleUs = 2000; // each sample sends about this long
const int kCycleRuns = 31;      // detach and re-dock at two bands
const int kGrowthRuns = 11;     // cycles at each larger band count
const int kDragRuns = 21;
const int kDragBatch = 20;      // moves per drag sample
const int kStartupRuns = 7;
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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

RECT WindowRect(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

LPARAM ClientPoint(HWND hWnd, POINT ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    return MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
}

// A screen point on the gripper of the band holding hWndChild.
POINT GripperOf(HWND hWndChild)
{
    const RECT rc = WindowRect(hWndChild);
    return { rc.left - 5, rc.top + 5 };
}

int BandCount(HWND hReBar)
{
    return static_cast<int>(::SendMessageA(hReBar, RB_GETBANDCOUNT, 0, 0));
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

// --- The table ----------------------------------------------------------------------------

struct Row
{
    std::string strFigure, strSubject, strBaseline;
    double dRatio;
    std::string strTarget;
    int nMet; // 1 met, 0 not, -1 no target
};
std::vector<Row> g_rows;

std::string Format(double dValue, const char* pszUnit)
{
    char sz[64];
    std::snprintf(sz, sizeof(sz), dValue >= 100 ? "%.0f %s" : dValue >= 10 ? "%.1f %s" : "%.2f %s", dValue, pszUnit);
    return sz;
}

void AddRatioRow(const std::string& strFigure, double dSubject, double dBaseline, const char* pszUnit,
                 double dMaxRatio)
{
    const double dRatio = dSubject / dBaseline;
    char szTarget[32] = "-";
    if (dMaxRatio > 0)
        std::snprintf(szTarget, sizeof(szTarget), "<= %.2f", dMaxRatio);
    g_rows.push_back({ strFigure, Format(dSubject, pszUnit), Format(dBaseline, pszUnit), dRatio, szTarget,
                       dMaxRatio > 0 ? (dRatio <= dMaxRatio ? 1 : 0) : -1 });
}

void AddDifferenceRow(const std::string& strFigure, double dSubject, double dBaseline, const char* pszUnit,
                      double dMaxDifference)
{
    char szTarget[32];
    std::snprintf(szTarget, sizeof(szTarget), "<= +%.0f %s", dMaxDifference, pszUnit);
    g_rows.push_back({ strFigure, Format(dSubject, pszUnit), Format(dBaseline, pszUnit), dSubject / dBaseline,
                       szTarget, dSubject - dBaseline <= dMaxDifference ? 1 : 0 });
}

void AddCountRow(const std::string& strFigure, double dSubject, double dBaseline)
{
    g_rows.push_back({ strFigure, Format(dSubject, ""), Format(dBaseline, ""),
                       dBaseline > 0 ? dSubject / dBaseline : 0, "-", -1 });
}

void PrintTable()
{
    // By figure, in the order they are numbered.
    std::stable_sort(g_rows.begin(), g_rows.end(),
                     [](const Row& a, const Row& b) { return a.strFigure[0] < b.strFigure[0]; });
    std::printf("%-52s %12s %12s %7s %10s %4s\n", "figure", "subject", "baseline", "ratio", "target", "met");
    std::printf("%s\n", std::string(52 + 12 + 12 + 7 + 10 + 4 + 5, '-').c_str());
    for (const Row& row : g_rows)
    {
        char szRatio[16] = "-";
        if (row.dRatio > 0)
            std::snprintf(szRatio, sizeof(szRatio), "%.2f", row.dRatio);
        std::printf("%-52s %12s %12s %7s %10s %4s\n", row.strFigure.c_str(), row.strSubject.c_str(),
                    row.strBaseline.c_str(), szRatio, row.strTarget.c_str(),
                    row.nMet < 0 ? "" : row.nMet ? "yes" : "NO");
    }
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

    if (!CreateRawFrame(g_raw, ::GetModuleHandleA(NULL), kRawRect, true))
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
// procedure is also the bare baseline of the floating frame's WM_MOVING handler: the
// default handling and the same test of the cursor against the owner's rebar.
int g_nNearReBar = 0;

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

CMiniReBarDockFrameWnd* FloatingFrameOf(HWND hWndBar)
{
    CWnd* pBar = CWnd::FromHandlePermanent(hWndBar);
    CFrameWnd* pFrame = pBar != NULL ? pBar->GetParentFrame() : NULL;
    if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)))
        return NULL;
    return static_cast<CMiniReBarDockFrameWnd*>(pFrame);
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

// The least the platform must do to float the band: delete it, create and show a
// popup, put the bar in it.
double RawDetach()
{
    const HWND hReBar = g_raw.hReBar;
    const POINT ptGrip = GripperOf(g_raw.hDialogBar);
    const POINT ptOut = DetachPoint(hReBar, ptGrip);
    PutCursor(ptGrip);

    const double dUs = TimeToEmptyQueue([&] {
        ::SendMessageA(hReBar, RB_DELETEBAND, static_cast<WPARAM>(BandCount(hReBar) - 1), 0);
        RECT rc = { 0, 0, static_cast<LONG>(g_raw.dialogBand.cx), static_cast<LONG>(g_raw.dialogBand.cyMinChild) };
        const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        ::AdjustWindowRectEx(&rc, dwStyle, FALSE, WS_EX_TOOLWINDOW);
        g_hRawPopup = ::CreateWindowExA(WS_EX_TOOLWINDOW, kRawFloatClass, "", dwStyle, ptOut.x - 10, ptOut.y - 10,
                                        rc.right - rc.left, rc.bottom - rc.top, g_raw.hFrame, NULL,
                                        ::GetModuleHandleA(NULL), NULL);
        ::SetParent(g_raw.hDialogBar, g_hRawPopup);
        ::SetWindowPos(g_raw.hDialogBar, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::ShowWindow(g_hRawPopup, SW_SHOWNA);
    });

    if (g_hRawPopup == NULL)
        Fail("the raw popup was not made");
    Settle();
    return dUs;
}

// And back: the bar into the rebar, the band inserted, the popup destroyed.
double RawRedock()
{
    const HWND hReBar = g_raw.hReBar;
    const RECT rcPopup = WindowRect(g_hRawPopup);
    PutCursor({ rcPopup.left + 10, WindowRect(hReBar).bottom - 2 });

    const double dUs = TimeToEmptyQueue([&] {
        ::SetParent(g_raw.hDialogBar, hReBar);
        ::SendMessageA(hReBar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&g_raw.dialogBand));
        ::DestroyWindow(g_hRawPopup);
    });

    g_hRawPopup = NULL;
    Settle();
    return dUs;
}

struct CycleTimes
{
    std::vector<double> subjectDetach, subjectRedock, rawDetach, rawRedock, subjectCycle, rawCycle;
};

CycleTimes MeasureCycles(int nRuns)
{
    CycleTimes times;
    for (int i = 0; i < nRuns; ++i)
    {
        // Alternate which goes first, so neither always runs on the other's leftovers.
        double dSubjectDetach, dSubjectRedock, dRawDetach, dRawRedock;
        if (i % 2 == 0)
        {
            dSubjectDetach = SubjectDetach();
            dSubjectRedock = SubjectRedock();
            dRawDetach = RawDetach();
            dRawRedock = RawRedock();
        }
        else
        {
            dRawDetach = RawDetach();
            dRawRedock = RawRedock();
            dSubjectDetach = SubjectDetach();
            dSubjectRedock = SubjectRedock();
        }
        times.subjectDetach.push_back(dSubjectDetach);
        times.subjectRedock.push_back(dSubjectRedock);
        times.rawDetach.push_back(dRawDetach);
        times.rawRedock.push_back(dRawRedock);
        times.subjectCycle.push_back(dSubjectDetach + dSubjectRedock);
        times.rawCycle.push_back(dRawDetach + dRawRedock);
    }
    return times;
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
    std::vector<double> subjectUs, baselineUs;
    int nBatch = 10;
    auto run = [&](Target& t, std::vector<double>& results) {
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
    AddRatioRow(c.pszFigure, Median(subjectUs), Median(baselineUs), "us", 1.3);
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

// Every band on one row at its own width, so every drag starts from the same layout: a
// drag leaves the bands where it let go of them (a re-docked band may come back on a
// row of its own), and a band pushed against the end no longer moves.
void ResetBandLayout(HWND hReBar)
{
    for (int i = 0; i < BandCount(hReBar); ++i)
    {
        REBARBANDINFOA rbbi = {};
        rbbi.cbSize = sizeof(rbbi);
        rbbi.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE;
        ::SendMessageA(hReBar, RB_GETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rbbi));
        rbbi.fMask = RBBIM_STYLE | RBBIM_SIZE;
        rbbi.fStyle &= ~RBBS_BREAK;
        rbbi.cx = rbbi.cxMinChild;
        ::SendMessageA(hReBar, RB_SETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rbbi));
    }
    Settle();
}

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
    std::vector<double> quindle, plain, bare;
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
    AddRatioRow("3 drag move: CQuindle vs plain CReBar", Median(quindle), Median(plain), "us", 1.1);
    AddRatioRow("3 drag move: CQuindle vs bare control", Median(quindle), Median(bare), "us", 0);
    AddRatioRow("3 drag move: plain CReBar vs bare control", Median(plain), Median(bare), "us", 0);
}

// --- Detach and re-dock, and their growth with the number of bands -----------------------------

std::vector<HWND> g_extraBands; // child windows of the extra bands, subject's and raw's

void AddExtraBands(HWND hReBar, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        HWND hChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 22, hReBar, NULL,
                                        ::GetModuleHandleA(NULL), NULL);
        REBARBANDINFOA rbbi = RawBandFor(hChild);
        // In front, so the dialog bar's band stays the last one, where the re-dock puts it.
        ::SendMessageA(hReBar, RB_INSERTBANDA, 0, reinterpret_cast<LPARAM>(&rbbi));
        g_extraBands.push_back(hChild);
    }
}

void RemoveExtraBands()
{
    for (HWND hReBar : { g_subject.hReBar, g_raw.hReBar })
    {
        while (BandCount(hReBar) > 2)
            ::SendMessageA(hReBar, RB_DELETEBAND, 0, 0);
    }
    for (HWND hChild : g_extraBands)
        ::DestroyWindow(hChild);
    g_extraBands.clear();
    Settle();
}

void FigureDetachAndGrowth()
{
    auto ms = [](const std::vector<double>& us) { return Median(us) / 1000; };
    const CycleTimes two = MeasureCycles(kCycleRuns);
    AddRatioRow("2 detach: CQuindle::OnMouseMove vs raw floor", ms(two.subjectDetach), ms(two.rawDetach), "ms", 1.5);
    AddRatioRow("2 re-dock: frame's OnMoving vs raw floor", ms(two.subjectRedock), ms(two.rawRedock), "ms", 1.5);

    std::vector<std::pair<int, CycleTimes>> sizes;
    for (int nBands : { 8, 32, 128 })
    {
        AddExtraBands(g_subject.hReBar, nBands - 2);
        AddExtraBands(g_raw.hReBar, nBands - 2);
        Settle();
        sizes.emplace_back(nBands, MeasureCycles(kGrowthRuns));
        RemoveExtraBands();
    }

    double dPrevious = ms(two.subjectCycle);
    int nPrevious = 2;
    for (const auto& size : sizes)
    {
        const double dCycle = ms(size.second.subjectCycle);
        char szFigure[80];
        std::snprintf(szFigure, sizeof(szFigure), "5 cycle: %d bands vs %d bands", size.first, nPrevious);
        AddRatioRow(szFigure, dCycle, dPrevious, "ms", static_cast<double>(size.first) / nPrevious);
        dPrevious = dCycle;
        nPrevious = size.first;
    }
    AddRatioRow("5 cycle at 2 bands vs raw floor", ms(two.subjectCycle), ms(two.rawCycle), "ms", 0);
    for (const auto& size : sizes)
    {
        char szFigure[80];
        std::snprintf(szFigure, sizeof(szFigure), "5 cycle at %d bands vs raw floor", size.first);
        AddRatioRow(szFigure, ms(size.second.subjectCycle), ms(size.second.rawCycle), "ms", 0);
    }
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

    std::vector<double> subjectMs, rawMs, subjectWs, rawWs, subjectPeak, rawPeak;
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
            }
            else
            {
                raw = RunStartup(strRaw, &dMs);
                rawMs.push_back(dMs);
                rawWs.push_back(raw.dWorkingSetMiB);
                rawPeak.push_back(raw.dPeakWorkingSetMiB);
            }
        }
    }
    AddRatioRow("4 start-up to first idle, painted", Median(subjectMs), Median(rawMs), "ms", 1.2);
    AddDifferenceRow("4 working set at first idle", Median(subjectWs), Median(rawWs), "MiB", 2);
    AddRatioRow("4 peak working set by first idle", Median(subjectPeak), Median(rawPeak), "MiB", 0);
    if (subject.dwUserObjects == 0 && raw.dwUserObjects == 0)
    {
        char szNote[96];
        std::snprintf(szNote, sizeof(szNote), "4 USER/GDI objects: GetGuiResources gave error %lu",
                      subject.dwGuiError);
        g_rows.push_back({ szNote, "n/a", "n/a", 0, "-", -1 });
    }
    else
    {
        AddCountRow("4 USER objects (GetGuiResources)", subject.dwUserObjects, raw.dwUserObjects);
        AddCountRow("4 GDI objects (GetGuiResources)", subject.dwGdiObjects, raw.dwGdiObjects);
    }
    AddCountRow("4 windows of the UI thread", subject.nWindows, raw.nWindows);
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
    std::printf("Mouse input is sent as the messages the mouse would produce (cursor set first), not SendInput.\n");
    std::printf("Timed steps run to an empty message queue, paints included.\n\n");
    std::fflush(stdout);

    FigureStartup(); // first, before this process has windows on the screen
    RegisterRawFloatClass();
    MakeFrames();
    FigureDispatch();
    FigureDetachAndGrowth();
    FigureDrag();

    PrintTable();
    std::printf("\n(%.0f s)\n", UsSince(t0) / 1e6);
    std::fflush(stdout);
    DestroyRawFrame(g_raw);
    g_pPlain->DestroyWindow();
    g_subject.pMain->DestroyWindow();
    Settle();
    return 0;
}
