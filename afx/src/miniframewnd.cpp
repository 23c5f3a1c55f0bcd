#include <algorithm>
#include <climits>
#include <vector>
#include "afxpriv.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace
{
const DWORD kMoveWaitMs = 50; // the longest a move waits before it looks again
const UINT kPostedNoTimers = (QS_POSTMESSAGE | QS_HOTKEY) << 16;
const int kKeyMoveStep = 8; // how far an arrow key moves the window
const int kReachWidth = 24; // how much of a caption must show for the user to take hold of it
const int kReachHeight = 4;

BOOL CALLBACK AddWorkArea(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoA(hMonitor, &info))
        reinterpret_cast<std::vector<RECT>*>(lParam)->push_back(info.rcWork);
    return TRUE;
}

// How far a point is from a rectangle, squared (0 inside).
LONGLONG DistanceSquared(const RECT& rc, POINT pt)
{
    const LONGLONG dx = pt.x < rc.left ? rc.left - pt.x : (pt.x >= rc.right ? pt.x - rc.right + 1 : 0);
    const LONGLONG dy = pt.y < rc.top ? rc.top - pt.y : (pt.y >= rc.bottom ? pt.y - rc.bottom + 1 : 0);
    return dx * dx + dy * dy;
}
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_ENTERSIZEMOVE, OnEnterSizeMove)
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd()
    : m_bInMove(FALSE), m_bForeignMove(FALSE), m_bUserMoving(FALSE), m_bReportedMove(FALSE),
      m_ptRefusedMoveTo(INT_MIN, INT_MIN), m_pMove(NULL)
{
}

CMiniFrameWnd::~CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return TRUE;
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_strTitle = lpWindowName != NULL ? lpWindowName : "";
    HMENU hMenuOrID = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : NULL;
    return CWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, m_strTitle.c_str(), dwStyle, rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(pParentWnd), hMenuOrID);
}

void CMiniFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest != HTCAPTION)
    {
        CFrameWnd::OnNcLButtonDown(nHitTest, point);
        return;
    }
    if (!IsWindowEnabled())
        return; // a disabled window neither moves nor takes the activation
    HWND hWnd = m_hWnd;
    ActivateForPress();
    if (::IsWindow(hWnd))
        MoveByCaption(point);
}

void CMiniFrameWnd::MoveByCaption(CPoint point)
{
    if (TrackMove(this, point, FALSE))
        OnMoveCancelled();
}

void CMiniFrameWnd::ActivateForPress()
{
    // The platform activates a window in its own handling of a caption press, which the
    // move loop takes the place of. Within the program that is an activation alone; a
    // program that is not in the foreground is brought there, as a click brings it.
    if (::GetActiveWindow() == m_hWnd)
        return;
    HWND hWndForeground = ::GetForegroundWindow();
    if (hWndForeground != NULL && ::GetWindowThreadProcessId(hWndForeground, NULL) == ::GetCurrentThreadId())
        ::SetActiveWindow(m_hWnd);
    else
        ::SetForegroundWindow(m_hWnd);
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_CLOSE && m_pMove != NULL)
    {
        PostMessage(WM_SYSCOMMAND, nID, lParam); // a close waits for the move, which it ends
        return;
    }
    if ((nID & 0xFFF0) != SC_MOVE)
    {
        CFrameWnd::OnSysCommand(nID, lParam); // the frame's own keys go to its owner's menu
        return;
    }
    if (!IsWindowEnabled())
        return; // the platform ignores the system commands of a disabled window
    // The low bits name where a press started the move; anything else, the window
    // menu or a program, moves it from the keyboard, the cursor on the caption.
    CPoint point;
    if ((nID & 0x000F) == HTCAPTION && AfxIsLeftButtonDown())
    {
        ::GetCursorPos(&point);
        TrackMove(this, point, FALSE);
        return;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    TrackMove(this, CPoint((rcWindow.left + rcWindow.right) / 2, (rcWindow.top + ptClient.y) / 2), TRUE);
}

CMiniFrameWnd::MoveTurn PASCAL CMiniFrameWnd::TakeMoveMessage(HWND hWnd, MSG* pMsg)
{
    // The user's own input first, so that no timer or posted message can hold it up:
    // while we hold the capture, all of the mouse is ours.
    if (::PeekMessageA(pMsg, NULL, 0, 0, PM_REMOVE | PM_QS_INPUT))
        return MoveTurn::Input;

    // Then posted messages: a mouse message posted for another window (a press meant to
    // start something there once the move is over) ends the move and stays in the
    // queue, as do a quit and a close of the moving window (a window manager's Alt+F4
    // comes as a posted SC_CLOSE: the move ends first); the others are dispatched as
    // usual, one a turn.
    if (::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE | kPostedNoTimers))
    {
        const BOOL bPostedMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
        const BOOL bClose = pMsg->hwnd == hWnd && (pMsg->message == WM_CLOSE ||
                                                   (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_CLOSE));
        if (pMsg->message == WM_QUIT || bClose || (bPostedMouse && pMsg->hwnd != hWnd))
            return MoveTurn::Stop;
        if (!::PeekMessageA(pMsg, NULL, pMsg->message, pMsg->message, PM_REMOVE | kPostedNoTimers))
            return MoveTurn::Again; // a message sent from another thread came first: look again
        if (bPostedMouse)
            return MoveTurn::Input;
        ::DispatchMessageA(pMsg);
        return MoveTurn::Again;
    }

    // Paints and timers, which rank below all else; then wait for anything, also what
    // came in between these peeks. The wait is short: Wine does not always wake it for
    // input that merged into a message already queued, and a release may never arrive
    // at all when the button went up elsewhere.
    if (::PeekMessageA(pMsg, NULL, 0, 0, PM_REMOVE | PM_QS_PAINT) ||
        ::PeekMessageA(pMsg, NULL, 0, 0, PM_REMOVE | (QS_TIMER << 16)))
    {
        ::DispatchMessageA(pMsg);
        return MoveTurn::Again;
    }
    if (::MsgWaitForMultipleObjectsEx(0, NULL, kMoveWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
        return MoveTurn::Quiet;
    return MoveTurn::Again;
}

// One move of the window, as the loop and its steps share it.
struct CMiniFrameWnd::MoveState
{
    MoveState(HWND hWndMoved, CPoint ptFrom, BOOL bByKeyboard)
        : hWnd(hWndMoved), bKeyboard(bByKeyboard), ptStart(ptFrom), ptLast(ptFrom)
    {
        ::GetWindowRect(hWnd, &rcStart);
    }

    HWND hWnd;
    BOOL bKeyboard;    // from the keyboard (the window menu's Move), not under the button
    CPoint ptStart;    // the cursor where the move began
    CRect rcStart;     // the window there
    CPoint ptLast;     // the cursor at the last step
    // Where the loop put the cursor itself: the moves that makes arrive late, from where
    // the cursor was then, and are not the user's.
    std::vector<CPoint> placed;
    BOOL bInStep = FALSE; // inside a step's WM_MOVING, whose cursor and keys these are:
    CPoint ptStep;
    UINT nStepKeyFlags = 0;
    BOOL bDone = FALSE;
    BOOL bCancel = FALSE; // Escape ended it: the window goes back where it began
    BOOL bPassOn = FALSE; // msgPassOn, input for another window, ended it
    MSG msgPassOn = {};
};

namespace
{
// Whether the window can still be moved by the user: not once it is minimized, hidden or
// disabled, nor when its owner was minimized (it has gone from the screen with it).
BOOL CanMoveOn(HWND hWnd)
{
    return ::IsWindow(hWnd) && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && !::IsIconic(hWnd) &&
           !::IsIconic(::GetWindow(hWnd, GW_OWNER));
}

BOOL IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

UINT KeyFlagsNow()
{
    return (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0) | (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0);
}
}

BOOL PASCAL CMiniFrameWnd::TrackMove(CMiniFrameWnd* pWnd, CPoint ptStart, BOOL bKeyboard)
{
    HWND hWnd = pWnd->m_hWnd;
    ASSERT(::IsWindow(hWnd));
    if (pWnd->m_pMove != NULL)
        return FALSE; // one move at a time
    MoveState move(hWnd, ptStart, bKeyboard);
    pWnd->m_pMove = &move;
    if (bKeyboard)
        PlaceCursor(move, ptStart); // the window follows the cursor, as in a move by the mouse
    ::SetCapture(hWnd);
    ::SendMessageA(hWnd, WM_ENTERSIZEMOVE, 0, 0);

    while (!move.bDone && CanMoveOn(hWnd))
    {
        MSG msg;
        switch (TakeMoveMessage(hWnd, &msg))
        {
        case MoveTurn::Input:
            if (IsMouseMessage(msg.message))
                StepByMouse(move, msg);
            else if (msg.message == WM_KEYDOWN)
                StepByKey(move, static_cast<UINT>(msg.wParam));
            break; // other keys do nothing during a move
        case MoveTurn::Quiet:
            StepOnQuietTurn(move);
            break;
        case MoveTurn::Stop:
            move.bDone = TRUE;
            break;
        case MoveTurn::Again:
            break;
        }
    }

    if (!::IsWindow(hWnd))
        return FALSE; // destroyed while moving, and the object with it
    pWnd->m_pMove = NULL;
    if (move.bCancel)
        ::SetWindowPos(hWnd, NULL, move.rcStart.left, move.rcStart.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A capture that would not go now is cancelled when the queue comes to it: the
    // platform's own handling of WM_CANCELMODE lets it go.
    if (::GetCapture() == hWnd && !::ReleaseCapture())
        ::PostMessageA(hWnd, WM_CANCELMODE, 0, 0);
    ::SendMessageA(hWnd, WM_EXITSIZEMOVE, 0, 0);
    if (move.bPassOn)
        ::DispatchMessageA(&move.msgPassOn); // the input the move took from another window is that window's
    return move.bCancel && ::IsWindow(hWnd);
}

void PASCAL CMiniFrameWnd::StepByMouse(MoveState& move, const MSG& msg)
{
    if (msg.message == WM_MOUSEWHEEL)
        return; // the wheel goes to the focus, and does nothing during a move
    // While the window holds the capture all of the mouse comes to its client area: input
    // anywhere else means the capture has gone, and the move with it.
    if (msg.hwnd != move.hWnd || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
    {
        move.bDone = move.bPassOn = TRUE;
        move.msgPassOn = msg;
        return;
    }
    switch (msg.message)
    {
    case WM_MOUSEMOVE:
        if (!move.bKeyboard && (msg.wParam & MK_LBUTTON) == 0)
            move.bDone = TRUE; // the release was lost on the way
        else if (std::find(move.placed.begin(), move.placed.end(), CPoint(msg.pt)) == move.placed.end())
            StepTo(move, msg.pt, static_cast<UINT>(msg.wParam) & (MK_CONTROL | MK_SHIFT));
        break;
    case WM_LBUTTONUP:
        move.bDone = !move.bKeyboard;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        move.bDone = move.bKeyboard; // a click ends a move from the keyboard where the window is
        break;
    default:
        break; // other buttons do nothing during a move
    }
}

void PASCAL CMiniFrameWnd::StepByKey(MoveState& move, UINT nChar)
{
    CPoint ptTo = move.ptLast;
    switch (nChar)
    {
    case VK_ESCAPE: move.bDone = move.bCancel = TRUE; return;
    case VK_RETURN: move.bDone = TRUE; return;
    case VK_LEFT: ptTo.x -= kKeyMoveStep; break;
    case VK_RIGHT: ptTo.x += kKeyMoveStep; break;
    case VK_UP: ptTo.y -= kKeyMoveStep; break;
    case VK_DOWN: ptTo.y += kKeyMoveStep; break;
    default: return;
    }
    // The cursor goes along, as far as the screen goes, before the step: its handlers
    // may look at the cursor.
    const LONG xScreen = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG yScreen = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    ptTo.x = std::max(xScreen, std::min<LONG>(ptTo.x, xScreen + ::GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1));
    ptTo.y = std::max(yScreen, std::min<LONG>(ptTo.y, yScreen + ::GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1));
    if (ptTo == move.ptLast)
        return;
    PlaceCursor(move, ptTo);
    StepTo(move, ptTo, KeyFlagsNow());
}

void PASCAL CMiniFrameWnd::StepOnQuietTurn(MoveState& move)
{
    // Nothing came for a while: the capture may have gone without a word to the loop,
    // or the release been lost on the way.
    if (::GetCapture() != move.hWnd || (!move.bKeyboard && !AfxIsLeftButtonDown()))
        move.bDone = TRUE;
}

void PASCAL CMiniFrameWnd::PlaceCursor(MoveState& move, CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    move.placed.push_back(pt);
}

void PASCAL CMiniFrameWnd::StepTo(MoveState& move, CPoint ptTo, UINT nKeyFlags)
{
    if (ptTo == move.ptLast)
        return;
    move.ptLast = ptTo;
    CRect rcMove(move.rcStart);
    rcMove.OffsetRect(ptTo.x - move.ptStart.x, ptTo.y - move.ptStart.y);
    move.ptStep = ptTo;
    move.nStepKeyFlags = nKeyFlags;
    move.bInStep = TRUE;
    ::SendMessageA(move.hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rcMove)));
    move.bInStep = FALSE;
    if (!::IsWindow(move.hWnd))
    {
        move.bDone = TRUE; // destroyed while moving: the move is over
        return;
    }
    ::SetWindowPos(move.hWnd, NULL, rcMove.left, rcMove.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CMiniFrameWnd::GetMoveStep(CPoint* pptCursor, UINT* pnKeyFlags) const
{
    if (m_pMove == NULL || !m_pMove->bInStep)
        return FALSE;
    *pptCursor = m_pMove->ptStep;
    *pnKeyFlags = m_pMove->nStepKeyFlags;
    return TRUE;
}

void CMiniFrameWnd::OnMoveCancelled()
{
}

// --- Within reach ----------------------------------------------------------------------

LRESULT CMiniFrameWnd::OnEnterSizeMove(WPARAM, LPARAM)
{
    m_bInMove = TRUE; // a window on its way is not at rest
    m_bForeignMove = m_pMove == NULL;
    return Default();
}

LRESULT CMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    const BOOL bForeignMove = m_bInMove && m_bForeignMove && IsWindowEnabled();
    m_bInMove = m_bForeignMove = FALSE;
    if (bForeignMove)
    {
        HWND hWnd = m_hWnd;
        OnForeignMoveEnded();
        if (!::IsWindow(hWnd))
            return lResult; // the frame ended with it
    }
    KeepCaptionInReach();
    return lResult;
}

void CMiniFrameWnd::OnForeignMoveEnded()
{
}

// --- A window manager's own move --------------------------------------------------------
//
// Wine hands a window manager's move to the window the way the X server reports it: when
// the window manager has let go of the window, one position change on the window's own
// thread, made from inside its message retrieval, with no WM_ENTERSIZEMOVE. It asks for
// the move alone (SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) and gives the window's
// size as it is. Another program's move comes as a message sent from its thread; the
// program's own moves give no size with SWP_NOSIZE (SetWindowPos), or ask for the size
// too (MoveWindow). And the window manager moves the window the user holds: the pointer
// ends on it, where placing a window or keeping it on the screen leave it where it was.
//
// A window manager also answers each move the program asks for, in the same way, and
// late: a move by the mouse asks for the next place before the answer to the last one
// comes. Wine takes an answer that does not match where the window is now for a move
// of the window manager's own and puts the window back there, behind the cursor, in its
// own record alone: the X server shows it where the newer move put it until Wine next
// restacks it. The window manager answers in the order it was asked: a report of a
// place that was asked for before the latest one is such an answer, overtaken.

namespace
{
// How long after the program asked for a place the window manager's answer may still
// come: under load its answers come some tens of milliseconds late.
const DWORD kLateAnswerMs = 1000;
}

BOOL CMiniFrameWnd::IsWindowManagerReport(const WINDOWPOS& wndpos, CRect* prcWindow) const
{
    return wndpos.flags == (SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) && !::InSendMessage() &&
           ::GetWindowRect(m_hWnd, prcWindow) && wndpos.cx == prcWindow->Width() && wndpos.cy == prcWindow->Height();
}

BOOL CMiniFrameWnd::IsUserMoveEnding(const WINDOWPOS& wndpos, const CRect& rcWindow) const
{
    POINT ptCursor;
    const CRect rcMoved(CPoint(wndpos.x, wndpos.y), rcWindow.Size());
    return m_pMove == NULL && !m_bInMove && ::GetCursorPos(&ptCursor) && rcMoved.PtInRect(ptCursor);
}

void CMiniFrameWnd::RememberPlaceAsked(CPoint pt)
{
    const DWORD dwNow = ::GetTickCount();
    ForgetPlacesAskedBefore(dwNow);
    m_placesAsked.push_back({ pt, dwNow });
}

void CMiniFrameWnd::ForgetPlacesAskedBefore(DWORD dwNow)
{
    auto itFresh = std::find_if(m_placesAsked.begin(), m_placesAsked.end(),
                                [dwNow](const PlaceAsked& place) { return dwNow - place.dwTick < kLateAnswerMs; });
    m_placesAsked.erase(m_placesAsked.begin(), itFresh);
}

BOOL CMiniFrameWnd::IsOvertakenAnswer(CPoint pt)
{
    ForgetPlacesAskedBefore(::GetTickCount());
    // The answer to the oldest ask for that place that a newer one followed; those before
    // it have had their answers too.
    auto itAnswered = m_placesAsked.end();
    if (!m_placesAsked.empty())
        itAnswered = std::find_if(m_placesAsked.begin(), m_placesAsked.end() - 1,
                                  [pt](const PlaceAsked& place) { return place.pt == pt; });
    if (m_placesAsked.empty() || itAnswered == m_placesAsked.end() - 1)
    {
        m_placesAsked.clear(); // a place of the window manager's own: every ask before it is answered
        return FALSE;
    }
    m_placesAsked.erase(m_placesAsked.begin(), itAnswered + 1);
    return TRUE;
}

LRESULT CMiniFrameWnd::OnWindowPosChanging(WPARAM wParam, LPARAM lParam)
{
    WINDOWPOS* lpwndpos = reinterpret_cast<WINDOWPOS*>(lParam);
    CRect rcWindow;
    m_bReportedMove = IsWindowManagerReport(*lpwndpos, &rcWindow);
    m_bUserMoving = FALSE;
    if (m_bReportedMove && IsOvertakenAnswer(CPoint(lpwndpos->x, lpwndpos->y)))
        lpwndpos->flags |= SWP_NOMOVE; // the window stays where the newer move put it, as the window manager has it
    else if (m_bReportedMove && IsUserMoveEnding(*lpwndpos, rcWindow))
    {
        m_bUserMoving = TRUE;
        m_rcBeforeWindowManagerMove = rcWindow;
    }
    return CFrameWnd::OnWindowPosChanging(wParam, lParam);
}

void CMiniFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    const UINT nFlags = lpwndpos->flags;
    const CPoint ptMovedTo(lpwndpos->x, lpwndpos->y);
    const BOOL bUserMove = m_bUserMoving && (nFlags & SWP_NOMOVE) == 0;
    if (!m_bReportedMove && (nFlags & SWP_NOMOVE) == 0)
        RememberPlaceAsked(ptMovedTo); // the window manager answers where it put the window, later
    m_bUserMoving = m_bReportedMove = FALSE;
    CFrameWnd::OnWindowPosChanged(lpwndpos);
    if (bUserMove && !IsWindowEnabled() && ptMovedTo != m_ptRefusedMoveTo)
    {
        // A disabled window does not move for the user: back where it was (once: a window
        // manager that puts it there again, keeping it on the screen, has its way). The
        // window manager raised it too, over the dialog that disabled it.
        m_ptRefusedMoveTo = ptMovedTo;
        SetWindowPos(NULL, m_rcBeforeWindowManagerMove.left, m_rcBeforeWindowManagerMove.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RestackGroup();
        return;
    }
    if (bUserMove && IsWindowEnabled())
    {
        HWND hWnd = m_hWnd;
        OnForeignMoveEnded();
        if (!::IsWindow(hWnd))
            return; // the frame ended with it
    }
    if (!m_bInMove && ((nFlags & SWP_NOMOVE) == 0 || (nFlags & SWP_SHOWWINDOW) != 0))
        KeepCaptionInReach();
}

LRESULT CMiniFrameWnd::OnDisplayChange(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (!m_bInMove)
        KeepCaptionInReach();
    return lResult;
}

void CMiniFrameWnd::KeepCaptionInReach()
{
    if (!IsWindowVisible() || ::IsIconic(m_hWnd))
        return;
    CRect rcCaption;
    GetWindowRect(&rcCaption);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    if (ptClient.y > rcCaption.top)
        rcCaption.bottom = ptClient.y; // the frame's top edge and caption; the whole window when it has none

    std::vector<RECT> workAreas;
    ::EnumDisplayMonitors(NULL, NULL, &AddWorkArea, reinterpret_cast<LPARAM>(&workAreas));
    CPoint ptOffset;
    if (!CaptionReachOffset(rcCaption, workAreas.data(), static_cast<int>(workAreas.size()), &ptOffset))
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(NULL, rcWindow.left + ptOffset.x, rcWindow.top + ptOffset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL PASCAL CMiniFrameWnd::CaptionReachOffset(const RECT& rcCaption, const RECT* prcWork, int nWork, POINT* pptOffset)
{
    const RECT* prcNearest = NULL;
    LONGLONG nNearest = 0;
    const POINT ptMiddle = { rcCaption.left + (rcCaption.right - rcCaption.left) / 2,
                             rcCaption.top + (rcCaption.bottom - rcCaption.top) / 2 };
    for (int i = 0; i < nWork; ++i)
    {
        RECT rcShown;
        if (::IntersectRect(&rcShown, &rcCaption, &prcWork[i]) && rcShown.right - rcShown.left >= kReachWidth &&
            rcShown.bottom - rcShown.top >= kReachHeight)
            return FALSE; // the user can take hold of it there
        const LONGLONG nDistance = DistanceSquared(prcWork[i], ptMiddle);
        if (prcNearest == NULL || nDistance < nNearest)
        {
            prcNearest = &prcWork[i];
            nNearest = nDistance;
        }
    }
    if (prcNearest == NULL)
        return FALSE; // no display at all: nowhere better to go

    // Into the nearest work area, the least way that shows the whole caption (its left
    // end, when it is wider than the area).
    const RECT& rcWork = *prcNearest;
    const LONG cx = rcCaption.right - rcCaption.left;
    const LONG cy = rcCaption.bottom - rcCaption.top;
    const LONG x = std::max(rcWork.left, std::min(rcCaption.left, rcWork.right - cx));
    const LONG y = std::max(rcWork.top, std::min(rcCaption.top, rcWork.bottom - cy));
    pptOffset->x = x - rcCaption.left;
    pptOffset->y = y - rcCaption.top;
    return TRUE;
}
