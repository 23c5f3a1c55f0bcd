#include "afxpriv.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace
{
const DWORD kMoveWaitMs = 50; // the longest a move waits before it looks again
const UINT kPostedNoTimers = (QS_POSTMESSAGE | QS_HOTKEY) << 16;
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCLBUTTONDOWN()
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
    {
        if (TrackMove(m_hWnd, point))
            OnMoveCancelled();
    }
    else
        CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

BOOL PASCAL CMiniFrameWnd::TrackMove(HWND hWnd, CPoint ptStart)
{
    ASSERT(::IsWindow(hWnd));
    CRect rcStart;
    ::GetWindowRect(hWnd, &rcStart);
    ::SetCapture(hWnd);
    ::SendMessageA(hWnd, WM_ENTERSIZEMOVE, 0, 0);

    CPoint ptLast = ptStart;
    BOOL bCancel = FALSE;
    BOOL bDone = FALSE;
    while (!bDone && ::IsWindow(hWnd) && ::GetCapture() == hWnd)
    {
        MSG msg;
        // The user's own input first, so that no timer or posted message can hold it
        // up: while we hold the capture, all of the mouse is ours.
        if (!::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE | PM_QS_INPUT))
        {
            // Then posted messages: a mouse message posted for another window (a press
            // meant to start something there once the move is over) ends the move and
            // stays in the queue; the others are dispatched as usual, one a turn.
            if (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | kPostedNoTimers))
            {
                const BOOL bPostedMouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
                if (msg.message == WM_QUIT || (bPostedMouse && msg.hwnd != hWnd))
                    break;
                if (!::PeekMessageA(&msg, NULL, msg.message, msg.message, PM_REMOVE | kPostedNoTimers))
                    continue; // a message sent from another thread came first: look again
                if (!bPostedMouse)
                {
                    ::DispatchMessageA(&msg);
                    continue;
                }
            }
            else
            {
                // Paints and timers, which rank below all else; then wait for anything,
                // also what came in between these peeks. The wait is short: Wine does not
                // always wake it for input that merged into a message already queued, and
                // a release may never arrive at all when the button went up elsewhere.
                if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE | PM_QS_PAINT) ||
                    ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE | (QS_TIMER << 16)))
                    ::DispatchMessageA(&msg);
                else if (::MsgWaitForMultipleObjectsEx(0, NULL, kMoveWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
                             WAIT_TIMEOUT &&
                         (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) == 0)
                    bDone = TRUE;
                continue;
            }
        }
        if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
            continue;

        switch (msg.message)
        {
        case WM_MOUSEMOVE:
        {
            if ((msg.wParam & MK_LBUTTON) == 0)
            {
                bDone = TRUE; // the release was lost on the way
                break;
            }
            const CPoint pt(msg.pt);
            if (pt == ptLast)
                break;
            ptLast = pt;
            CRect rcMove(rcStart);
            rcMove.OffsetRect(pt.x - ptStart.x, pt.y - ptStart.y);
            ::SendMessageA(hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rcMove)));
            if (!::IsWindow(hWnd))
                return FALSE; // destroyed while moving: the move is over
            ::SetWindowPos(hWnd, NULL, rcMove.left, rcMove.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case WM_LBUTTONUP:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = bCancel = TRUE;
            break;
        default:
            break; // other buttons and keys do nothing during a move
        }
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
