#include "afxpriv.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace
{
const DWORD kMoveWaitMs = 50; // the longest a move waits before it looks again
const UINT kPostedNoTimers = (QS_POSTMESSAGE | QS_HOTKEY) << 16;
const int kKeyMoveStep = 8; // how far an arrow key moves the window
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;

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
    if (nHitTest == HTCAPTION)
        TrackMove(m_hWnd, point, FALSE);
    else
        CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

LRESULT CMiniFrameWnd::OnSysCommand(WPARAM wParam, LPARAM)
{
    if ((wParam & 0xFFF0) != SC_MOVE)
        return Default();
    // The low bits name where a press started the move; anything else, the window
    // menu or a program, moves it from the keyboard, the cursor on the caption.
    CPoint point;
    if ((wParam & 0x000F) == HTCAPTION && AfxIsLeftButtonDown())
    {
        ::GetCursorPos(&point);
        TrackMove(m_hWnd, point, FALSE);
        return 0;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    TrackMove(m_hWnd, CPoint((rcWindow.left + rcWindow.right) / 2, (rcWindow.top + ptClient.y) / 2), TRUE);
    return 0;
}

CMiniFrameWnd::MoveTurn PASCAL CMiniFrameWnd::TakeMoveMessage(HWND hWnd, MSG* pMsg)
{
    // The user's own input first, so that no timer or posted message can hold it up:
    // while we hold the capture, all of the mouse is ours.
    if (::PeekMessageA(pMsg, NULL, 0, 0, PM_REMOVE | PM_QS_INPUT))
        return MoveTurn::Input;

    // Then posted messages: a mouse message posted for another window (a press meant to
    // start something there once the move is over) ends the move and stays in the
    // queue, as does a quit; the others are dispatched as usual, one a turn.
    if (::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE | kPostedNoTimers))
    {
        const BOOL bPostedMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
        if (pMsg->message == WM_QUIT || (bPostedMouse && pMsg->hwnd != hWnd))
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

void PASCAL CMiniFrameWnd::TrackMove(HWND hWnd, CPoint ptStart, BOOL bKeyboard)
{
    ASSERT(::IsWindow(hWnd));
    CRect rcStart;
    ::GetWindowRect(hWnd, &rcStart);
    if (bKeyboard)
        ::SetCursorPos(ptStart.x, ptStart.y); // the window follows the cursor, as in a move by the mouse
    ::SetCapture(hWnd);
    ::SendMessageA(hWnd, WM_ENTERSIZEMOVE, 0, 0);

    CPoint ptLast = ptStart;
    BOOL bCancel = FALSE;
    BOOL bDone = FALSE;
    // A window that is hidden (its owner was minimized) can no longer be moved by the user.
    while (!bDone && ::IsWindow(hWnd) && ::IsWindowVisible(hWnd) && ::GetCapture() == hWnd)
    {
        MSG msg;
        const MoveTurn turn = TakeMoveMessage(hWnd, &msg);
        if (turn == MoveTurn::Stop)
            break;
        if (turn == MoveTurn::Quiet)
        {
            bDone = !bKeyboard && !AfxIsLeftButtonDown(); // the release was lost on the way
            continue;
        }
        if (turn == MoveTurn::Again)
            continue;

        CPoint ptTo = ptLast;
        switch (msg.message)
        {
        case WM_MOUSEMOVE:
            if (!bKeyboard && (msg.wParam & MK_LBUTTON) == 0)
                bDone = TRUE; // the release was lost on the way
            else
                ptTo = msg.pt;
            break;
        case WM_LBUTTONUP:
            bDone = !bKeyboard;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            bDone = bKeyboard; // a click ends a move from the keyboard where the window is
            break;
        case WM_KEYDOWN:
            switch (msg.wParam)
            {
            case VK_ESCAPE: bDone = bCancel = TRUE; break;
            case VK_RETURN: bDone = TRUE; break;
            case VK_LEFT: ptTo.x -= kKeyMoveStep; break;
            case VK_RIGHT: ptTo.x += kKeyMoveStep; break;
            case VK_UP: ptTo.y -= kKeyMoveStep; break;
            case VK_DOWN: ptTo.y += kKeyMoveStep; break;
            default: break;
            }
            if (ptTo != ptLast)
                ::SetCursorPos(ptTo.x, ptTo.y); // before the step: its handlers may look at the cursor
            break;
        default:
            break; // other buttons and keys do nothing during a move
        }
        if (bDone || ptTo == ptLast)
            continue;
        ptLast = ptTo;
        CRect rcMove(rcStart);
        rcMove.OffsetRect(ptTo.x - ptStart.x, ptTo.y - ptStart.y);
        ::SendMessageA(hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rcMove)));
        if (!::IsWindow(hWnd))
            return; // destroyed while moving: the move is over
        ::SetWindowPos(hWnd, NULL, rcMove.left, rcMove.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (!::IsWindow(hWnd))
        return FALSE;
    if (bCancel)
        ::SetWindowPos(hWnd, NULL, rcStart.left, rcStart.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    ::SendMessageA(hWnd, WM_EXITSIZEMOVE, 0, 0);
    return bCancel && ::IsWindow(hWnd);
}

void CMiniFrameWnd::OnMoveCancelled()
{
}
