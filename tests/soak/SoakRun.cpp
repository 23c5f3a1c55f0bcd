/*
 * Plays a seeded stream of user gestures against the real main frame and stops at the first broken
 * rule. Execute cuts the stream into bursts, AddSteps turns a burst into driver steps, and
 * RunBurst runs them and checks the windows at rest. Places and risks are settled late: a call
 * step just ahead of an input step looks at the screen as it is then and rewrites the later step
 * through m_pSteps. The hook and the call steps keep the tallies, and NoteBreach keeps the first
 * breach, which ends the loop in Execute.
 */
#include "SoakRun.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include "Invariants.h"
#include "MiniReBarDockFrameWnd.h"
#include "SoakSettings.h"

namespace
{
const long kBurstEvents = 30;     // a burst: whole gestures until at least this many events
const long kUserSlack = 8;        // windows beyond the start; two floating frames make four
// Seen: 19 beyond the start with the bands alone; the first minimize with a band
// floating adds 12 at once (Wine's caches for the iconic window and the frames shown
// again), and 60 beyond the start at most over 50,000 events with all the moves.
const long kGdiSlack = 80;
const long kProgressEvents = 5000;
const DWORD kStackingSettleMs = 700; // the platform's late raise comes within some 10 ms, the program's look after it at 50
const int kNotClosedCode = 77;    // what the message loop returns when only the watchdog ended it
const DWORD kCloseTimeoutMs = 10000;

POINT CursorPos()
{
    POINT pt;
    ::GetCursorPos(&pt);
    return pt;
}

POINT ClampToScreen(POINT pt)
{
    const LONG cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1024 wide, x = 1030 becomes 1023 and x = -5 becomes 0.
    return { std::max(0L, std::min(pt.x, cx - 1)), std::max(0L, std::min(pt.y, cy - 1)) };
}

bool IsOurs(HWND hWnd)
{
    // Ownership goes by thread, so a window made by another thread of this process counts as
    // foreign.
    return hWnd != NULL && ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId();
}

// Whether a move to pt with nobody holding the mouse reaches a window of the program:
// Wine drops it on the program's windows too where their hit test says HTNOWHERE
// (the view's sunken edge).
bool WouldSeeMove(POINT pt)
{
    HWND hWnd = ::WindowFromPoint(pt);
    return IsOurs(hWnd) && ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) != HTNOWHERE;
}

LONG Along(LONG nFrom, LONG nLength, double u)
{
    // A fraction u from 0 up to but not including 1 lands inside the range: Along(100, 50, 0.5) is
    // 125. A length of zero or less is taken as 1, which gives nFrom itself instead of a point
    // before it.
    return nFrom + static_cast<LONG>(u * std::max(1L, nLength));
}

bool IsFloatingFrame(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd));
}

// A point on the caption of a floating frame, off its close box.
POINT CaptionPoint(HWND hWndFrame, const Spot& spot)
{
    RECT rcWindow, rcClient;
    ::GetWindowRect(hWndFrame, &rcWindow);
    ::GetClientRect(hWndFrame, &rcClient);
    ::MapWindowPoints(hWndFrame, NULL, reinterpret_cast<POINT*>(&rcClient), 2);
    // The frame's measures come from the gap between its window and client rectangles. With the
    // client area 4 to the right and 24 down, the border is 4 and the caption 20.
    const LONG nBorder = std::max(0L, rcClient.left - rcWindow.left);
    const LONG nCaption = std::max(1L, rcClient.top - rcWindow.top - nBorder);
    // Leaves out both borders, a square of the caption's height at the right for the close box,
    // and 6 more: a frame 200 wide with border 4 and caption 20 leaves 166.
    const LONG nRoom = rcWindow.right - rcWindow.left - 2 * nBorder - nCaption - 6;
    POINT pt = { Along(rcWindow.left + nBorder + 1, nRoom, spot.u), Along(rcWindow.top + nBorder + 1, nCaption - 2, spot.v) };
    // The chosen point is tried first. If the frame does not call it caption, x restarts at the
    // left border and goes right in steps of 4 until a point is accepted; y stays as chosen. If
    // none is accepted, the last x tried stands.
    for (LONG x = rcWindow.left + nBorder + 1; x < rcWindow.right - nBorder; x += 4)
    {
        if (::SendMessageA(hWndFrame, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTCAPTION)
            break;
        pt.x = x;
    }
    return pt;
}

const char* SpotName(SpotKind kind)
{
    switch (kind)
    {
    case SpotKind::Gripper: return "gripper";
    case SpotKind::Caption: return "caption";
    case SpotKind::ReBarInside: return "rebar";
    case SpotKind::ReBarEdge: return "rebar edge";
    case SpotKind::View: return "view";
    case SpotKind::EmptyScreen: return "empty screen";
    case SpotKind::Anywhere: return "anywhere";
    case SpotKind::Nudge: return "nudge";
    case SpotKind::CloseBox: return "close box";
    }
    return "?";
}

std::string WindowName(HWND hWnd)
{
    return hWnd == NULL ? "nobody" : ClassNameOf(hWnd);
}

// What other programs post to the program's windows (a taskbar's commands, an
// automation tool's, stray input): the first InputStream::kNoMoveOutsideMessages start
// no move, size or keyboard menu of the system's in a main window that shows.
enum class OutsideTarget
{
    MainFrame,
    FloatingFrame, // one of them, shown or not
    ToolBar,
    ReBar,
};

struct OutsideMessage
{
    const char* pszName;
    // Turned into a window only when the step runs, since floating frames come and go.
    OutsideTarget target;
    UINT message; // 0: ShowWindowAsync with wParam
    WPARAM wParam;
    LPARAM lParam;
};

// A FromOutside event carries an index into this table, so the order of the rows matters as well
// as their number. The last three rows are the ones that start a move, size or menu loop in the
// main frame.
const OutsideMessage kOutsideMessages[InputStream::kOutsideMessages] = {
    { "View Toolbar", OutsideTarget::MainFrame, WM_COMMAND, ID_VIEW_TOOLBAR, 0 },
    { "SC_CLOSE to a floating frame", OutsideTarget::FloatingFrame, WM_SYSCOMMAND, SC_CLOSE, 0 },
    { "SC_RESTORE to a floating frame", OutsideTarget::FloatingFrame, WM_SYSCOMMAND, SC_RESTORE, 0 },
    { "SC_MAXIMIZE to a floating frame", OutsideTarget::FloatingFrame, WM_SYSCOMMAND, SC_MAXIMIZE, 0 },
    { "SC_MINIMIZE to a floating frame", OutsideTarget::FloatingFrame, WM_SYSCOMMAND, SC_MINIMIZE, 0 },
    { "a floating frame shown", OutsideTarget::FloatingFrame, 0, SW_SHOWNA, 0 },
    { "the toolbar hidden", OutsideTarget::ToolBar, 0, SW_HIDE, 0 },
    { "a press with no button on the toolbar", OutsideTarget::ToolBar, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4) },
    { "a press with no button on the rebar", OutsideTarget::ReBar, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4) },
    { "the dialog bar's band hidden", OutsideTarget::ReBar, RB_SHOWBAND, 0, FALSE }, // wParam: the band's index
    { "SC_MOVE to the main frame", OutsideTarget::MainFrame, WM_SYSCOMMAND, SC_MOVE, 0 },
    { "SC_SIZE to the main frame", OutsideTarget::MainFrame, WM_SYSCOMMAND, SC_SIZE, 0 },
    { "SC_KEYMENU to the main frame", OutsideTarget::MainFrame, WM_SYSCOMMAND, SC_KEYMENU, 0 },
};

std::vector<HWND> VisibleFloatingFrames()
{
    std::vector<HWND> frames;
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        if (::IsWindowVisible(pFrame->m_hWnd))
            frames.push_back(pFrame->m_hWnd);
    }
    // Sorted by handle, so that an index picks the same frame for the same set of windows,
    // whatever order FloatingFrames gives.
    std::sort(frames.begin(), frames.end());
    return frames;
}
}

// Shared by the steps of one glide: AddSteps fills it while the burst is built, and ResolveGlide
// reads it when the cursor is about to set off.
struct SoakRun::Glide
{
    long nEvent = 0;    // of the first move
    Spot spot;
    int nSteps = 1;            // the glide's moves in the stream
    std::vector<size_t> moves; // the burst's steps of those in this burst (a run's last gesture may be cut short)
};

struct SoakRun::PressPair
{
    long nEvent = 0;
    // nUp keeps SIZE_MAX when no release was paired with the press, and GuardPress then has only
    // the press to change.
    size_t nDown = 0, nUp = SIZE_MAX; // the burst's steps of the press and of its release
    bool bRefused = false;
    POINT ptPress = {};
};

// The hook procedure gets no pointer of the caller's, so it finds the run here. While this is null
// the hook only passes calls on.
SoakRun* SoakRun::s_pRunning = nullptr;

SoakRun::SoakRun(Soak& scene, uint32_t nSeed, long nEvents) : m_scene(scene), m_nSeed(nSeed), m_nEvents(nEvents)
{
}

SoakRun::~SoakRun() = default;

// Floating frames are made by detaches only and ended by re-docks only.
LRESULT CALLBACK SoakRun::CbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (SoakRun* pRun = s_pRunning)
    {
        if (nCode == HCBT_CREATEWND)
        {
            const CREATESTRUCTA* pcs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            // The window is still being created, so it is told by its styles. WS_CAPTION is made
            // of two bits, hence the comparison with the whole value: a plain border would pass a
            // test for nonzero.
            if ((pcs->style & WS_POPUP) && (pcs->style & WS_CAPTION) == WS_CAPTION && (pcs->dwExStyle & WS_EX_TOOLWINDOW))
            {
                ++pRun->m_counts.nDetaches;
                // Docked and out again within one left press.
                if (pRun->m_bPressRedocked)
                    ++pRun->m_counts.nRedetaches;
            }
        }
        else if (nCode == HCBT_DESTROYWND && IsFloatingFrame(reinterpret_cast<HWND>(wParam)))
        {
            // A frame whose move is under way ends only by docking: never with Ctrl held.
            if (::GetCapture() != reinterpret_cast<HWND>(wParam))
                ++pRun->m_counts.nQuietDocks;
            else if (::GetKeyState(VK_CONTROL) < 0)
                pRun->NoteBreach(pRun->m_nEventNow, "a floating frame docked with Ctrl held");
            ++pRun->m_counts.nRedocks;
            // Who holds the mouse after the docking is not known yet inside the hook; Sample looks
            // at the next step that calls it.
            pRun->m_bRedockPending = true;
            pRun->m_bPressRedocked = true;
        }
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

void SoakRun::NoteBreach(long nEvent, const std::string& strWhat)
{
    // Later breaches are often consequences of the first, and the replay line must lead to the
    // first, so the rest are dropped.
    if (!m_strBreach.empty())
        return;
    char szWhere[160];
    std::snprintf(szWhere, sizeof(szWhere), "seed %u, after event %ld of %ld: ", static_cast<unsigned>(m_nSeed), nEvent,
                  m_nEvents);
    char szReplay[96];
    std::snprintf(szReplay, sizeof(szReplay), " (replay: MORVANE_SOAK_SEED=%u MORVANE_SOAK_EVENTS=%ld)",
                  static_cast<unsigned>(m_nSeed), nEvent);
    m_strBreach = szWhere + strWhat + szReplay;
    // Printed at once, not only in the result, so that it is on record if the process ends before
    // Execute returns.
    std::printf("soak: breach: %s\n", m_strBreach.c_str());
    std::fflush(stdout);
}

void SoakRun::Trace(long nEvent, const char* pszFormat, ...)
{
    // Set even with tracing off: CbtHook and WhereNow take the current event number from here.
    m_nEventNow = nEvent;
    if (!TheSoakSettings().bTrace)
        return;
    char szText[256];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szText, sizeof(szText), pszFormat, args);
    va_end(args);
    std::printf("soak: %7lu ms #%ld %s (mouse held by %s; %s)\n", ::GetTickCount() - m_dwStart, nEvent, szText,
                WindowName(::GetCapture()).c_str(), DescribeBars(m_scene).c_str());
    std::fflush(stdout);
}

std::string SoakRun::WhereNow()
{
    const SoakRun* pRun = s_pRunning;
    if (pRun == nullptr)
        return "no soak run under way";
    char szWhere[160];
    // The replay count is the end of the burst, not the current event. For a hang at event 95 in a
    // burst that ends at 121, a run of 95 events would let go of everything at 95 and so play a
    // different ending.
    std::snprintf(szWhere, sizeof(szWhere), "seed %u, at event %ld (replay: MORVANE_SOAK_SEED=%u MORVANE_SOAK_EVENTS=%ld)",
                  static_cast<unsigned>(pRun->m_nSeed), pRun->m_nEventNow, static_cast<unsigned>(pRun->m_nSeed),
                  pRun->m_nBurstEnd);
    return szWhere;
}

void SoakRun::CheckMidGesture(long nEvent)
{
    ++m_counts.nChecks;
    // The three checks all run before the loop starts; if several fail, NoteBreach keeps the one
    // listed first.
    for (const std::string& strBreach : { CheckBars(m_scene), CheckOwnedWindows(m_scene, false), CheckMouseFree() })
    {
        if (!strBreach.empty())
            NoteBreach(nEvent, strBreach);
    }
    // Only started here. The answer has to come from whatever loop the program is in once this
    // step returns, and CheckAtRest collects it.
    m_pProbe->Start();
}

// After a burst: both buttons up, no loop of the program's running.
void SoakRun::CheckAtRest(long nEvent)
{
    ++m_counts.nChecks;
    // Without this wait the count below could miss a probe that is still under way.
    m_pProbe->Finish();
    if (m_pProbe->Unanswered() != 0)
        NoteBreach(nEvent, "the program did not answer a message within a second");
    std::string strBreach = CheckBars(m_scene);
    if (!strBreach.empty())
        NoteBreach(nEvent, strBreach);
    if (VisibleFloatingFrames().size() >= 2)
        ++m_counts.nRestsTwoFloating;
    // The stacking settles within a moment of an activation: the platform may raise the
    // frame later with no message, and the frame looks again on a timer of its own. No
    // input helps it here.
    strBreach = CheckOwnedWindows(m_scene, true);
    // Looks again for up to 700 ms, waking after 20 ms or on input, and leaves as soon as the
    // check passes. Only a breach that outlasts the wait is noted.
    for (const DWORD dwStart = ::GetTickCount(); !strBreach.empty() && ::GetTickCount() - dwStart < kStackingSettleMs;)
    {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
        UiDriver::PumpUntilIdle();
        strBreach = CheckOwnedWindows(m_scene, true);
    }
    if (!strBreach.empty())
        NoteBreach(nEvent, strBreach);
    // CheckMouseFree excuses a floating frame that is being moved; at rest no holder is excused.
    if (HWND hWndCapture = ::GetCapture())
        NoteBreach(nEvent, "a window still holds the mouse with the buttons up: " + ClassNameOf(hWndCapture));

    const GuiObjectCounts now = CountGuiObjects();
    m_guiMax.nUser = std::max(m_guiMax.nUser, now.nUser);
    m_guiMax.nGdi = std::max(m_guiMax.nGdi, now.nGdi);
    // The limits are measured from the start of the run, not from the last burst, so a slow leak
    // adds up until it is seen. With 40 USER objects at the start, 48 pass and 49 are a breach.
    if (now.nUser > m_guiStart.nUser + kUserSlack || now.nGdi > m_guiStart.nGdi + kGdiSlack)
        NoteBreach(nEvent, "USER objects " + std::to_string(m_guiStart.nUser) + " -> " + std::to_string(now.nUser) +
                               ", GDI objects " + std::to_string(m_guiStart.nGdi) + " -> " + std::to_string(now.nGdi));
}

// Closed as a user closes it, the program ends: its message loop returns, with status 0.
void SoakRun::CheckExitsWhenClosed(long nEvent)
{
    HWND hWndMain = m_scene.Frame()->m_hWnd;
    const DWORD dwUiThread = ::GetCurrentThreadId();
    HANDLE hEnded = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    // A second thread closes the window because this one is about to sit in Run. If the loop has
    // not returned after 10 s, the thread posts WM_QUIT with code 77, so a program that will not
    // close is reported rather than waited for.
    std::thread user([=] {
        ::PostMessageA(hWndMain, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(hEnded, kCloseTimeoutMs) != WAIT_OBJECT_0)
            ::PostThreadMessageA(dwUiThread, WM_QUIT, kNotClosedCode, 0);
    });
    const int nExitCode = AfxGetApp()->Run();
    ::SetEvent(hEnded);
    // Joined after the event is set, so a normal close does not sit out the 10 s, and before the
    // handle is closed, since the thread waits on it.
    user.join();
    ::CloseHandle(hEnded);
    // Both are asked: the loop could return 0 with the window still there, and code 77 in the
    // message means that the watchdog ended it.
    if (nExitCode != 0 || ::IsWindow(hWndMain))
        NoteBreach(nEvent, "closed, the program did not end: its message loop returned " + std::to_string(nExitCode) +
                               (::IsWindow(hWndMain) ? ", the main window still there" : ""));
}

void SoakRun::Sample()
{
    if (m_bRedockPending)
    {
        // Cleared whatever the answer, so a docking is judged once, at the first sample after it.
        // If the rebar holds the mouse by then, the drag has gone on as a band drag.
        m_bRedockPending = false;
        if (::GetCapture() == m_scene.ReBar())
            ++m_counts.nHandOvers;
    }
}

void SoakRun::AfterLeftPress()
{
    // Runs right after the press; who holds the mouse now tells what the press took hold of.
    HWND hWndCapture = ::GetCapture();
    if (IsFloatingFrame(hWndCapture))
        ++m_counts.nPickUps;
    else if (hWndCapture != NULL && hWndCapture == m_scene.ReBar())
        ++m_counts.nBandPresses;
}

bool SoakRun::OnToolBar(HWND hWnd) const
{
    HWND hWndToolBar = m_scene.ToolBar()->m_hWnd;
    return hWnd == hWndToolBar || ::IsChild(hWndToolBar, hWnd);
}

// Presses that would leave the part of the program under test are not made: the
// toolbar's buttons (About opens a modal dialog), the main frame's caption, menu and
// borders, caption buttons, and right clicks on captions (the system menu).
bool SoakRun::SafeToPress(POINT pt, bool bRight) const
{
    if (::GetCapture() != NULL)
        return true; // the window holding the mouse gets the press
    HWND hWnd = ::WindowFromPoint(pt);
    if (!IsOurs(hWnd))
        return true; // empty screen
    if (OnToolBar(hWnd))
        return false;
    const LRESULT nHit = ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    // HTTRANSPARENT passes like the client area. The other codes fall to the last line, which lets
    // through only a left press on a floating frame's caption.
    if (nHit == HTCLIENT || nHit == HTTRANSPARENT)
        return true;
    return !bRight && nHit == HTCAPTION && IsFloatingFrame(hWnd);
}

// Runs as the step just before the press, when the cursor has arrived and the windows are as the
// press will find them. A refused press is changed in place, together with its paired release, so
// the program does not get one without the other. The vector must not grow or shrink while the
// driver runs it, because the pair holds indices.
void SoakRun::GuardPress(PressPair* pPair, bool bRight)
{
    const POINT pt = CursorPos();
    const bool bSafe = SafeToPress(pt, bRight);
    Trace(pPair->nEvent, "%s press at (%ld, %ld) on %s%s", bRight ? "right" : "left", pt.x, pt.y,
          WindowName(::WindowFromPoint(pt)).c_str(), bSafe ? "" : ", left out");
    if (!bSafe)
    {
        pPair->bRefused = true;
        (*m_pSteps)[pPair->nDown].kind = InputStep::OnUiThread;
        if (pPair->nUp != SIZE_MAX)
            (*m_pSteps)[pPair->nUp].kind = InputStep::OnUiThread;
        ++m_counts.nRefusedPresses;
        return;
    }
    pPair->ptPress = pt;
    if (bRight)
    {
        ++m_counts.nRightClicks;
        // A right press while a window holds the mouse falls into a drag under way.
        if (::GetCapture() != NULL)
            ++m_counts.nRightClicksInDrag;
    }
    else
    {
        // A new left press starts afresh, so the hook counts a second detach only within the press
        // that docked.
        m_bPressRedocked = false;
        if (!IsOurs(::WindowFromPoint(pt)))
            ++m_counts.nEmptyScreenPresses;
    }
}

// A click on a floating frame's close box is made; any other click as a press would be.
void SoakRun::GuardClick(size_t nClick, long nEvent)
{
    const POINT pt = CursorPos();
    HWND hWnd = ::WindowFromPoint(pt);
    const bool bCloseBox = IsFloatingFrame(hWnd) && ::GetCapture() == NULL &&
                           ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTCLOSE;
    // The close box has to be allowed by name, since SafeToPress turns down HTCLOSE.
    const bool bSafe = bCloseBox || SafeToPress(pt, false);
    Trace(nEvent, "click at (%ld, %ld) on %s%s", pt.x, pt.y, WindowName(hWnd).c_str(),
          bCloseBox ? ", its close box" : bSafe ? "" : ", left out");
    if (bCloseBox)
        ++m_counts.nCloseBoxes;
    else if (!bSafe)
    {
        (*m_pSteps)[nClick].kind = InputStep::OnUiThread;
        ++m_counts.nRefusedPresses;
    }
}

POINT SoakRun::GripperPoint(CControlBar* pBar, const Spot& spot) const
{
    HWND hWndReBar = m_scene.ReBar();
    const RECT rc = WindowRect(pBar->m_hWnd);
    // Aims 3 to 8 pixels left of the bar and within its top 24 pixels. For a bar with left 50, top
    // 10 and height 30, u = v = 0.5 gives x = 50 - 3 - 3 = 44 and y = 12 + 10 = 22.
    POINT pt = { rc.left - 3 - static_cast<LONG>(spot.v * 6), Along(rc.top + 2, std::min(rc.bottom - rc.top, 24L) - 4, spot.u) };
    RBHITTESTINFO hit = {};
    hit.pt = pt;
    ::MapWindowPoints(NULL, hWndReBar, &hit.pt, 1);
    // The guess is put to the rebar in its own client coordinates. If it is on no band, or not on
    // a grabber, GripperOf supplies the point instead.
    if (::SendMessageA(hWndReBar, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.flags != RBHT_GRABBER)
        pt = GripperOf(pBar->m_hWnd);
    return pt;
}

// Turns a spot of the stream into a screen point from the layout as it is now, so the same spot
// can mean different pixels in different states. A case that finds nothing to aim at breaks out of
// the switch and gets a point inside the rebar.
POINT SoakRun::Resolve(const Spot& spot, POINT ptCursor) const
{
    const RECT rcReBar = WindowRect(m_scene.ReBar());
    const LONG cxReBar = rcReBar.right - rcReBar.left, cyReBar = rcReBar.bottom - rcReBar.top;
    switch (spot.kind)
    {
    case SpotKind::Gripper:
    {
        CControlBar* pBar = spot.nWhich == 0 ? m_scene.ToolBar() : m_scene.DialogBar();
        if (!::IsWindowVisible(pBar->m_hWnd))
            break; // a hidden bar has no gripper: somewhere in the rebar instead
        // A bar in the rebar is held by its gripper, a floating one by the caption of its frame.
        if (::GetParent(pBar->m_hWnd) == m_scene.ReBar())
            return GripperPoint(pBar, spot);
        if (CFrameWnd* pFrame = pBar->GetParentFrame())
            return CaptionPoint(pFrame->m_hWnd, spot);
        break;
    }
    case SpotKind::CloseBox:
    case SpotKind::Caption:
    {
        const std::vector<HWND> frames = VisibleFloatingFrames();
        // With no close box found the caption is used, and with no frame showing the bar's
        // gripper. The recursion goes one level deep, as the Gripper case does not call Resolve.
        if (!frames.empty() && spot.kind == SpotKind::CloseBox)
        {
            HWND hWndFrame = frames[static_cast<size_t>(spot.nWhich) % frames.size()];
            const POINT pt = HitTestPoint(hWndFrame, HTCLOSE);
            if (pt.x != -1)
                return pt;
        }
        if (!frames.empty())
            return CaptionPoint(frames[static_cast<size_t>(spot.nWhich) % frames.size()], spot);
        Spot gripper = spot;
        gripper.kind = SpotKind::Gripper;
        return Resolve(gripper, ptCursor);
    }
    case SpotKind::ReBarEdge:
    {
        // The point runs along the chosen side and 12 pixels past either end, so corners are met
        // too. A positive offset lies outside the rebar: with bottom at 60 and an offset of 5, y
        // is 59 + 5 = 64.
        const LONG nAcrossX = Along(rcReBar.left - 12, cxReBar + 24, spot.u);
        const LONG nAcrossY = Along(rcReBar.top - 12, cyReBar + 24, spot.u);
        switch (spot.nSide)
        {
        case 0: return { rcReBar.left - spot.nOffset, nAcrossY };
        case 1: return { nAcrossX, rcReBar.top - spot.nOffset };
        case 2: return { rcReBar.right - 1 + spot.nOffset, nAcrossY };
        default: return { nAcrossX, rcReBar.bottom - 1 + spot.nOffset };
        }
    }
    case SpotKind::View:
    {
        const RECT rcView = WindowRect(m_scene.View());
        return { Along(rcView.left, rcView.right - rcView.left, spot.u), Along(rcView.top, rcView.bottom - rcView.top, spot.v) };
    }
    case SpotKind::EmptyScreen:
    {
        const LONG cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
        // Tries up to eight points and takes the first that is on no window of the program.
        for (int nTry = 0; nTry < 8; ++nTry)
        {
            // The steps are wrapped by taking the fraction: u = 0.8 becomes 1.17 on the second
            // try, so 0.17, which is x = 170 on a screen 1000 wide.
            const double u = spot.u + 0.37 * nTry, v = spot.v + 0.61 * nTry;
            const POINT pt = { static_cast<LONG>((u - static_cast<int>(u)) * cx), static_cast<LONG>((v - static_cast<int>(v)) * cy) };
            if (!IsOurs(::WindowFromPoint(pt)))
                return pt;
        }
        // The last resort is the bottom right corner, taken without asking what lies there.
        return { cx - 1, cy - 1 };
    }
    case SpotKind::Anywhere:
        return { static_cast<LONG>(spot.u * ::GetSystemMetrics(SM_CXSCREEN)), static_cast<LONG>(spot.v * ::GetSystemMetrics(SM_CYSCREEN)) };
    case SpotKind::Nudge:
        // May leave the screen; ResolveGlide clamps the result.
        return { ptCursor.x + spot.nOffset, ptCursor.y + spot.nOffset2 };
    case SpotKind::ReBarInside:
        break;
    }
    // In the rebar; its toolbar's buttons give way to the toolbar's gripper.
    POINT pt = { Along(rcReBar.left, cxReBar, spot.u), Along(rcReBar.top, cyReBar, spot.v) };
    CControlBar* pToolBar = m_scene.ToolBar();
    if (OnToolBar(::WindowFromPoint(pt)) && ::GetParent(pToolBar->m_hWnd) == m_scene.ReBar())
        pt = GripperPoint(pToolBar, spot);
    return pt;
}

// Where the cursor goes on this glide. With the mouse held by one of the program's
// windows it takes the whole way; with nobody holding it, only the program's own
// windows would see the moves on the way, so it jumps, and a place off the program's
// windows (where no one would see the move at all, and the driver waits in vain for
// it to arrive) is kept only when asked for.
void SoakRun::ResolveGlide(const Glide& glide)
{
    // Comes before the cursor moves, so that a hand-over is judged by who holds the mouse now and
    // not by what the glide brings about.
    Sample();
    const POINT ptFrom = CursorPos();
    POINT ptTo = ClampToScreen(Resolve(glide.spot, ptFrom));
    const bool bHeld = ::GetCapture() != NULL;
    // Staying put is the answer for a place where the move would not be seen; the steps of the
    // glide still run, at the old position.
    if (!bHeld && !WouldSeeMove(ptTo) && !glide.spot.bUnseenToo)
        ptTo = ptFrom;
    Trace(glide.nEvent, "%d moves to %s (%ld, %ld)", glide.nSteps, SpotName(glide.spot.kind), ptTo.x, ptTo.y);
    for (size_t i = 0; i < glide.moves.size(); ++i)
    {
        const LONG nDone = static_cast<LONG>(i) + 1;
        POINT pt = ptTo;
        // Divides by the glide's full number of steps, not by those in this burst. From x = 100 to
        // 200 in 4 steps the cursor passes 125, 150, 175 and 200; cut short after two, it stops at
        // 150. Multiplying before dividing keeps the integer result from collapsing to 0.
        if (bHeld)
            pt = { ptFrom.x + (ptTo.x - ptFrom.x) * nDone / glide.nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * nDone / glide.nSteps };
        (*m_pSteps)[glide.moves[i]].pt = pt;
    }
}

// Only builds steps; the lambdas run later, under the driver. They and the shared structures hold
// indices into *pSteps, so it must be the vector that m_pSteps points to during the run, and steps
// may only be appended. With bCount false, as for a burst's ending, the events keep the number of
// the last counted one.
void SoakRun::AddSteps(std::vector<InputStep>* pSteps, const std::vector<SoakEvent>& events, long* pnEvent, bool bCount)
{
    std::shared_ptr<Glide> pGlide;
    std::shared_ptr<PressPair> pLeft, pRight;
    for (const SoakEvent& event : events)
    {
        // Counted before the number is read: an input event bears its own number, and a check or
        // posted command bears that of the input before it.
        if (event.IsInput() && bCount)
            ++*pnEvent;
        const long nEvent = *pnEvent;
        switch (event.kind)
        {
        case EventKind::Move:
            // The first move opens the glide and places its call step; later moves join it, so the
            // stream has to deliver step 1 before the others.
            if (event.nStep == 1)
            {
                pGlide = std::make_shared<Glide>();
                pGlide->nEvent = nEvent;
                pGlide->spot = event.spot;
                pGlide->nSteps = event.nSteps;
                pSteps->push_back(InputStep::Call([this, pGlide] { ResolveGlide(*pGlide); }));
            }
            // The call step above shares the glide, so moves added after it was made are still
            // there when it runs.
            pGlide->moves.push_back(pSteps->size());
            // The present position only fills the slot; ResolveGlide writes the real point before
            // the driver gets here.
            pSteps->push_back(InputStep::Move(CursorPos()));
            break;
        case EventKind::LeftDown:
        case EventKind::RightDown:
        {
            const bool bRight = event.kind == EventKind::RightDown;
            std::shared_ptr<PressPair> pPair = std::make_shared<PressPair>();
            pPair->nEvent = nEvent;
            // The guard goes in immediately before the press, so nDown, taken after it, is the
            // index of the press itself.
            pSteps->push_back(InputStep::Call([this, pPair, bRight] { GuardPress(pPair.get(), bRight); }));
            pPair->nDown = pSteps->size();
            pSteps->push_back(bRight ? InputStep::RightPress() : InputStep::Press());
            if (!bRight)
                pSteps->push_back(InputStep::Call([this, pPair] {
                    // A refused press took hold of nothing, so a capture seen now would be
                    // credited to it wrongly.
                    if (!pPair->bRefused)
                        AfterLeftPress();
                }));
            (bRight ? pRight : pLeft) = pPair;
            break;
        }
        case EventKind::LeftUp:
            pSteps->push_back(InputStep::Call([this, nEvent] {
                // The release can end the capture, so the hand-over has to be judged before it.
                Sample();
                Trace(nEvent, "left release");
            }));
            if (pLeft)
                pLeft->nUp = pSteps->size();
            pSteps->push_back(InputStep::Release());
            break;
        case EventKind::RightUp:
            // A release that would land on a caption goes where the press was.
            pSteps->push_back(InputStep::Call([this, pRight, nEvent] {
                Trace(nEvent, "right release");
                // Only for a press that was made. Where the release comes from the ending, pRight
                // is null and the cursor stays where it is.
                if (pRight && !pRight->bRefused && !SafeToPress(CursorPos(), true))
                    ::SetCursorPos(pRight->ptPress.x, pRight->ptPress.y);
            }));
            if (pRight)
                pRight->nUp = pSteps->size();
            pSteps->push_back(InputStep::RightRelease());
            break;
        case EventKind::Escape:
            pSteps->push_back(InputStep::Call([this, nEvent] {
                Sample();
                Trace(nEvent, "Escape");
                // Looked at before the key goes out, because Escape ends the drag that is being
                // counted.
                HWND hWndCapture = ::GetCapture();
                ++m_counts.nEscapes;
                if (IsFloatingFrame(hWndCapture))
                    ++m_counts.nEscapesInMove;
                else if (hWndCapture != NULL && hWndCapture == m_scene.ReBar())
                    ++m_counts.nEscapesInBandDrag;
            }));
            pSteps->push_back(InputStep::Key(VK_ESCAPE));
            break;
        case EventKind::ViewToolbar:
            pSteps->push_back(InputStep::Call([this, nEvent] {
                Trace(nEvent, "View Toolbar");
                ++m_counts.nViewToolbar;
                ::PostMessageA(m_scene.Frame()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);
            }));
            break;
        case EventKind::Resize:
        {
            const RECT rc = { event.rcResize[0], event.rcResize[1], event.rcResize[2], event.rcResize[3] };
            pSteps->push_back(InputStep::Call([this, rc, nEvent] {
                Trace(nEvent, "resize to (%ld, %ld, %ld, %ld)", rc.left, rc.top, rc.right, rc.bottom);
                ++m_counts.nResizes;
                // A main frame at most 200 wide is tallied apart as a small one.
                if (rc.right - rc.left <= 200)
                    ++m_counts.nSmallResizes;
                ::SetWindowPos(m_scene.Frame()->m_hWnd, NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
            }));
            break;
        }
        case EventKind::Check:
            pSteps->push_back(InputStep::Call([this, nEvent] { CheckMidGesture(nEvent); }));
            break;
        case EventKind::SysMove:
        {
            const int nWhich = event.spot.nWhich;
            pSteps->push_back(InputStep::Call([this, nWhich, nEvent] {
                const std::vector<HWND> frames = VisibleFloatingFrames();
                // The frame is chosen when the step runs; if none shows by then, the step does
                // nothing and the keys that follow have no move to steer.
                if (frames.empty())
                {
                    Trace(nEvent, "window menu Move: no frame floats");
                    return;
                }
                HWND hWndFrame = frames[static_cast<size_t>(nWhich) % frames.size()];
                Trace(nEvent, "window menu Move of %p", static_cast<void*>(hWndFrame));
                ++m_counts.nKeyboardMoves;
                // The keys the user moves it with go to the program only while it is in front.
                ::SetForegroundWindow(m_scene.Frame()->m_hWnd);
                // Remembered so that a later Key step can notice that the frame has gone.
                m_hWndKeyboardMove = hWndFrame;
                PostFromOutside(hWndFrame, WM_SYSCOMMAND, SC_MOVE, 0);
            }));
            break;
        }
        case EventKind::Key:
        {
            const WORD vk = event.vk;
            pSteps->push_back(InputStep::Call([this, vk, nEvent] {
                Sample();
                Trace(nEvent, "key 0x%02X", vk);
                // Docking destroys the floating frame, so a dead handle means that the keyboard
                // move ended in the rebar. Clearing it makes the docking count once.
                if (m_hWndKeyboardMove != NULL && !::IsWindow(m_hWndKeyboardMove))
                {
                    ++m_counts.nKeyboardDocks;
                    m_hWndKeyboardMove = NULL;
                }
            }));
            pSteps->push_back(InputStep::Key(vk));
            break;
        }
        case EventKind::PostedPress:
        {
            const Spot spot = event.spot;
            pSteps->push_back(InputStep::Call([this, spot, nEvent] {
                HWND hWndReBar = m_scene.ReBar();
                CControlBar* pBar = spot.nWhich == 0 ? m_scene.ToolBar() : m_scene.DialogBar();
                if (::GetParent(pBar->m_hWnd) != hWndReBar || !::IsWindowVisible(pBar->m_hWnd))
                    pBar = spot.nWhich == 0 ? m_scene.DialogBar() : m_scene.ToolBar(); // the other band, then
                // Neither bar is a visible band, so there is no gripper to press.
                if (::GetParent(pBar->m_hWnd) != hWndReBar || !::IsWindowVisible(pBar->m_hWnd))
                {
                    Trace(nEvent, "posted press: the bar is no band that shows");
                    return;
                }
                // Found in screen coordinates and mapped afterwards, because WM_LBUTTONDOWN
                // carries client coordinates.
                POINT pt = GripperPoint(pBar, spot);
                ::MapWindowPoints(NULL, hWndReBar, &pt, 1);
                Trace(nEvent, "posted press at (%ld, %ld) in the rebar", pt.x, pt.y);
                ++m_counts.nPostedPresses;
                PostFromOutside(hWndReBar, WM_LBUTTONDOWN, MK_LBUTTON,
                                MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
            }));
            break;
        }
        case EventKind::CtrlDown:
            pSteps->push_back(InputStep::Call([this, nEvent] {
                Trace(nEvent, "Ctrl down");
                if (IsFloatingFrame(::GetCapture()))
                    ++m_counts.nCtrlInMove;
            }));
            pSteps->push_back(InputStep::HoldKey(VK_CONTROL));
            break;
        case EventKind::CtrlUp:
            pSteps->push_back(InputStep::Call([this, nEvent] { Trace(nEvent, "Ctrl up"); }));
            pSteps->push_back(InputStep::LetGoKey(VK_CONTROL));
            break;
        case EventKind::Click:
        {
            // The guard call takes the next index and the click the one after: with 10 steps so
            // far, the call is step 10 and the click step 11.
            const size_t nClick = pSteps->size() + 1;
            pSteps->push_back(InputStep::Call([this, nClick, nEvent] { GuardClick(nClick, nEvent); }));
            pSteps->push_back(InputStep::Click());
            break;
        }
        case EventKind::ModalOpen:
            // Posted: the dialog's own loop runs the steps that follow, until ModalClose.
            pSteps->push_back(InputStep::Call([this, nEvent] {
                Trace(nEvent, "About box opens");
                ++m_counts.nModals;
                if (!FloatingFrames().empty())
                    ++m_counts.nModalsWhileFloating;
                ::PostMessageA(m_scene.Frame()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0), 0);
            }));
            break;
        case EventKind::ModalClose:
            pSteps->push_back(InputStep::Call([this, nEvent] {
                Trace(nEvent, "About box cancelled");
                // If the box has already gone, nothing is posted.
                if (HWND hWndDialog = ModalDialogOf(m_scene))
                    ::PostMessageA(hWndDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }));
            break;
        case EventKind::FromOutside:
        {
            // A reference is enough for the lambda, as the table outlives the burst.
            const OutsideMessage& outside = kOutsideMessages[event.spot.nWhich];
            pSteps->push_back(InputStep::Call([this, &outside, nEvent] {
                HWND hWnd = NULL;
                WPARAM wParam = outside.wParam;
                switch (outside.target)
                {
                case OutsideTarget::MainFrame: hWnd = m_scene.Frame()->m_hWnd; break;
                case OutsideTarget::ToolBar: hWnd = m_scene.ToolBar()->m_hWnd; break;
                case OutsideTarget::ReBar: hWnd = m_scene.ReBar(); break;
                case OutsideTarget::FloatingFrame:
                {
                    const std::vector<CMiniDockFrameWnd*> frames = FloatingFrames();
                    // Hidden frames are in this list too, unlike in VisibleFloatingFrames, and the
                    // event number picks among them.
                    if (!frames.empty())
                        hWnd = frames[static_cast<size_t>(nEvent) % frames.size()]->m_hWnd;
                    break;
                }
                }
                if (outside.message == RB_SHOWBAND)
                {
                    // The band's index shifts as bands come and go, so it is looked up now. A
                    // dialog bar that is no band gives a negative index, which clears hWnd and
                    // makes the step end below.
                    const int nBand = m_scene.Quindle()->BandFromChild(m_scene.DialogBar()->m_hWnd);
                    hWnd = nBand >= 0 ? hWnd : NULL;
                    wParam = static_cast<WPARAM>(nBand);
                }
                if (hWnd == NULL)
                {
                    Trace(nEvent, "from outside, %s: no such window", outside.pszName);
                    return;
                }
                Trace(nEvent, "from outside, %s", outside.pszName);
                ++m_counts.nFromOutside;
                // Counted by the state of the main frame before the message is posted.
                if (::IsIconic(m_scene.Frame()->m_hWnd))
                    ++m_counts.nFromOutsideMinimized;
                // Posted, never sent: this thread is the one that would have to answer.
                if (outside.message == 0)
                    std::thread([=] { ::ShowWindowAsync(hWnd, static_cast<int>(wParam)); }).join();
                else
                    PostFromOutside(hWnd, outside.message, wParam, outside.lParam);
            }));
            break;
        }
        case EventKind::Minimize:
        case EventKind::Restore:
        {
            // Captured by value, since event belongs to the loop and the lambda runs after it has
            // ended.
            const bool bMinimize = event.kind == EventKind::Minimize;
            pSteps->push_back(InputStep::Call([this, nEvent, bMinimize] {
                Trace(nEvent, bMinimize ? "minimize" : "restore");
                if (bMinimize)
                    ++m_counts.nMinimizes;
                ::ShowWindow(m_scene.Frame()->m_hWnd, bMinimize ? SW_MINIMIZE : SW_RESTORE);
            }));
            break;
        }
        case EventKind::ActivateMain:
        {
            // Raising changes only the stacking order, while activating also moves the focus;
            // CheckAtRest asks of both that the floating frames end up above the main frame.
            const bool bRaiseOnly = event.spot.nWhich != 0;
            pSteps->push_back(InputStep::Call([this, nEvent, bRaiseOnly] {
                Trace(nEvent, bRaiseOnly ? "main frame raised" : "main frame activated");
                ++m_counts.nActivations;
                HWND hWndMain = m_scene.Frame()->m_hWnd;
                if (bRaiseOnly)
                    ::SetWindowPos(hWndMain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                else
                    ::SetForegroundWindow(hWndMain);
            }));
            break;
        }
        }
    }
}

// Events are counted and the ending is not, so *pnEvent ends at the last event of the stream and a
// replay with that count reaches the same point.
void SoakRun::RunBurst(const std::vector<SoakEvent>& events, const std::vector<SoakEvent>& ending, long* pnEvent)
{
    const long nFirst = *pnEvent + 1;
    std::vector<InputStep> steps;
    AddSteps(&steps, events, pnEvent, true);
    // Appended to the same vector, so the indices recorded for the events stay valid.
    AddSteps(&steps, ending, pnEvent, false);
    m_nBurstEnd = *pnEvent;
    char szWhere[160];
    std::snprintf(szWhere, sizeof(szWhere), "seed %u, in the burst of events %ld to %ld (replay: MORVANE_SOAK_SEED=%u MORVANE_SOAK_EVENTS=%ld)",
                  static_cast<unsigned>(m_nSeed), nFirst, m_nBurstEnd, static_cast<unsigned>(m_nSeed), m_nBurstEnd);
    // Restarts the probe's one-minute clock as well as giving it the place to print.
    m_pProbe->Watch(szWhere);
    // The last step starts a probe, so CheckAtRest has a fresh answer to wait for.
    steps.push_back(InputStep::Call([this] { m_pProbe->Start(); }));
    // The guards and glides write through this pointer; it is valid only while Run goes through
    // the local vector.
    m_pSteps = &steps;
    const bool bAcknowledged = m_scene.Driver().Run(steps);
    m_pSteps = nullptr;
    ++m_counts.nBursts;
    if (!bAcknowledged)
        NoteBreach(*pnEvent, "a step was not acknowledged within 20 s");
    CheckAtRest(*pnEvent);
}

std::string SoakRun::Execute()
{
    // Printed first, so that the seed is known however the run ends.
    std::printf("soak: seed %u, %ld events\n", static_cast<unsigned>(m_nSeed), m_nEvents);
    std::fflush(stdout);
    // Without a working count the leak limits would mean nothing, so the run does not start.
    if (!GuiObjectCountsWork())
        return "the GDI objects of the process cannot be counted here";

    m_dwStart = ::GetTickCount();
    m_pProbe.reset(new ResponseProbe(m_scene.Frame()->m_hWnd));
    // Taken after the probe is made, so that the probe's own objects are part of the baseline.
    m_guiStart = m_guiMax = CountGuiObjects();
    m_scene.Driver().AllowInputElsewhere(true); // presses on empty screen are part of the stream
    // Set before the hook goes in, and cleared only after it is taken out.
    s_pRunning = this;
    HHOOK hHook = ::SetWindowsHookExA(WH_CBT, &CbtHook, NULL, ::GetCurrentThreadId());

    // A breach noted here, as event 0, keeps the loop below from starting.
    const std::string strAtStart = CheckBars(m_scene);
    if (!strAtStart.empty())
        NoteBreach(0, strAtStart);

    InputStream stream(m_nSeed);
    long nEvent = 0;
    long nNextProgress = kProgressEvents;
    while (nEvent < m_nEvents && m_strBreach.empty())
    {
        // Whole gestures, but the stream stops at its last event: then what is held
        // is let go (the right button, the left one) and any move ended.
        std::vector<SoakEvent> events, ending;
        long nInBurst = 0;
        bool bLeftDown = false, bRightDown = false, bCtrlDown = false, bModal = false, bMinimized = false;
        // The limit is tested between gestures, so a burst can run over 30: with 28 events so far,
        // a gesture of 9 makes it 37.
        while (nInBurst < kBurstEvents && nEvent + nInBurst < m_nEvents)
        {
            for (const SoakEvent& event : stream.NextGesture())
            {
                // Reached only in the gesture that crosses the end of the run. Events that are no
                // input are still taken up to the next input event.
                if (event.IsInput() && nEvent + nInBurst == m_nEvents)
                    break;
                events.push_back(event);
                // This flag and those below follow the last event of their kind, so after the loop
                // they tell what is still open or held.
                if (event.kind == EventKind::ModalOpen || event.kind == EventKind::ModalClose)
                    bModal = event.kind == EventKind::ModalOpen;
                if (event.kind == EventKind::Minimize || event.kind == EventKind::Restore)
                    bMinimized = event.kind == EventKind::Minimize;
                if (!event.IsInput())
                    continue;
                ++nInBurst;
                if (event.kind == EventKind::LeftDown || event.kind == EventKind::LeftUp)
                    bLeftDown = event.kind == EventKind::LeftDown;
                if (event.kind == EventKind::RightDown || event.kind == EventKind::RightUp)
                    bRightDown = event.kind == EventKind::RightDown;
                if (event.kind == EventKind::CtrlDown || event.kind == EventKind::CtrlUp)
                    bCtrlDown = event.kind == EventKind::CtrlDown;
            }
        }
        // The ending undoes what is left: Ctrl first, then the buttons, then Escape for a move
        // that still runs, then the dialog, and the main frame is restored last.
        if (bCtrlDown)
            ending.push_back({ EventKind::CtrlUp, {} });
        if (bLeftDown || bRightDown)
        {
            // Put at the end of the events, so it looks at the windows while the button is still
            // down, before the ending lets go.
            events.push_back({ EventKind::Check, {} });
            if (bRightDown)
                ending.push_back({ EventKind::RightUp, {} });
            if (bLeftDown)
                ending.push_back({ EventKind::LeftUp, {} });
            ending.push_back({ EventKind::Escape, {} });
        }
        if (bModal)
            ending.push_back({ EventKind::ModalClose, {} });
        if (bMinimized)
            ending.push_back({ EventKind::Restore, {} });
        RunBurst(events, ending, &nEvent);
        // Moves on by one interval per message; as a burst stops mid-interval, the number printed
        // can lie somewhat above the round figure.
        if (nEvent >= nNextProgress)
        {
            std::printf("soak: %ld events, %lu s\n", nEvent, (::GetTickCount() - m_dwStart) / 1000);
            std::fflush(stdout);
            nNextProgress += kProgressEvents;
        }
    }

    ::UnhookWindowsHookEx(hHook);
    s_pRunning = nullptr;
    m_guiEnd = CountGuiObjects();
    m_dwElapsedMs = ::GetTickCount() - m_dwStart;
    // From here on this is the number of events played, which is lower than asked for if a breach
    // stopped the run.
    m_nEvents = nEvent;
    // Both figures are read before the probe is destroyed two lines below.
    m_nProbes = m_pProbe->Probes();
    m_dwSlowestAnswerMs = m_pProbe->MaxLatencyMs();
    m_pProbe.reset();
    // Closing comes after the hook is out, so the windows destroyed now are not counted as
    // dockings, and after the probe is gone, so nothing asks a closing window for an answer.
    CheckExitsWhenClosed(nEvent);
    PrintSummary();
    return m_strBreach;
}

// Runs after the main window has been closed, so it may use only stored figures and must not touch
// m_scene.
void SoakRun::PrintSummary() const
{
    const SoakCounts& c = m_counts;
    std::printf("soak: seed %u, %ld events in %.1f s, %ld bursts, %ld checks\n", static_cast<unsigned>(m_nSeed), m_nEvents,
                m_dwElapsedMs / 1000.0, c.nBursts, c.nChecks);
    std::printf("soak: at rest with both bands floating %ld of %ld bursts (the X server's stacking read at each rest)\n",
                c.nRestsTwoFloating, c.nBursts);
    std::printf("soak: detaches %ld, re-docks %ld, hand-overs %ld (out again %ld), pick-ups %ld, band presses %ld\n",
                c.nDetaches, c.nRedocks, c.nHandOvers, c.nRedetaches, c.nPickUps, c.nBandPresses);
    std::printf("soak: Escapes %ld (in a move %ld, in a band drag %ld), right clicks %ld (in a drag %ld), presses left out %ld\n",
                c.nEscapes, c.nEscapesInMove, c.nEscapesInBandDrag, c.nRightClicks, c.nRightClicksInDrag, c.nRefusedPresses);
    std::printf("soak: View Toolbar %ld, resizes %ld, presses on empty screen %ld\n", c.nViewToolbar, c.nResizes,
                c.nEmptyScreenPresses);
    std::printf("soak: keyboard moves %ld (docked %ld), posted presses %ld, small main window %ld\n", c.nKeyboardMoves,
                c.nKeyboardDocks, c.nPostedPresses, c.nSmallResizes);
    std::printf("soak: other programs' messages %ld (while minimized %ld)\n", c.nFromOutside, c.nFromOutsideMinimized);
    std::printf("soak: Ctrl in a move %ld, close boxes %ld, bands put back with no move under way %ld\n",
                c.nCtrlInMove, c.nCloseBoxes, c.nQuietDocks);
    std::printf("soak: About boxes %ld (with a band floating %ld), minimize and restore %ld, main frame activated or raised %ld\n",
                c.nModals, c.nModalsWhileFloating, c.nMinimizes, c.nActivations);
    std::printf("soak: USER objects %ld at start, %ld at end, %ld at most; GDI objects %ld, %ld, %ld\n", m_guiStart.nUser,
                m_guiEnd.nUser, m_guiMax.nUser, m_guiStart.nGdi, m_guiEnd.nGdi, m_guiMax.nGdi);
    std::printf("soak: %ld answers asked for, the slowest in %lu ms\n", m_nProbes, m_dwSlowestAnswerMs);
    std::fflush(stdout);
}
