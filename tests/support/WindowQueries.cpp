/*
 * Reads rectangles, hit-test areas, band records and floating frames from the live windows,
 * keeping no state between calls. Rectangles and points start from WindowRect in screen
 * coordinates, which RectInParent then maps to the parent. The two waiting helpers skip their wait
 * when WindowManagerName gives NULL; otherwise one polls the rectangle and the other asks the X
 * server through XScreen.
 */
#include "WindowQueries.h"
#include "Desktop.h"
#include "UiDriver.h"
#include "XScreen.h"

namespace
{
const DWORD kAllBandFields = 0xFFF; // RBBIM_STYLE through RBBIM_HEADERSIZE

BOOL CALLBACK CollectFloating(HWND hWnd, LPARAM lParam)
{
    // FromHandlePermanent gives NULL for a window without a lasting MFC object instead of making a
    // temporary one, so such windows drop out before the class check.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        reinterpret_cast<std::vector<CMiniDockFrameWnd*>*>(lParam)->push_back(static_cast<CMiniDockFrameWnd*>(pWnd));
    return TRUE;
}
}

RECT WindowRect(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

RECT SettledWindowRect(HWND hWnd)
{
    // Long enough for the window manager's answers to the last moves to come in.
    const DWORD kRestMs = 150, kLongestMs = 3000;
    RECT rc = WindowRect(hWnd);
    if (WindowManagerName() == NULL)
        return rc;
    const DWORD dwStart = ::GetTickCount();
    DWORD dwSince = dwStart;
    // A change restarts dwSince, while dwStart caps the whole wait. A last change at 100 ms gives
    // a return at about 250 ms; a window that keeps moving gives its latest rectangle after 3000
    // ms. The unsigned differences stay right when the tick count wraps.
    while (::GetTickCount() - dwSince < kRestMs && ::GetTickCount() - dwStart < kLongestMs)
    {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const RECT rcNow = WindowRect(hWnd);
        if (!::EqualRect(&rcNow, &rc))
        {
            rc = rcNow;
            dwSince = ::GetTickCount();
        }
    }
    return rc;
}

void AwaitMinimizedOffScreen(HWND hWnd)
{
    if (WindowManagerName() != NULL)
        UiDriver::PumpUntil([&] { return !XScreen::IsMappedOnScreen(hWnd); });
}

CRect RectInParent(HWND hWnd)
{
    CRect rc(WindowRect(hWnd));
    ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

POINT Offset(POINT pt, int dx, int dy)
{
    return { pt.x + dx, pt.y + dy };
}

POINT HitTestPoint(HWND hWnd, LRESULT nHitTest)
{
    const RECT rc = WindowRect(hWnd);
    LONG nSumX = 0, nSumY = 0, nCount = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
    {
        for (LONG x = rc.left; x < rc.right; ++x)
        {
            if (::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == nHitTest)
            {
                nSumX += x;
                nSumY += y;
                ++nCount;
            }
        }
    }
    if (nCount == 0)
        return { -1, -1 };
    // The mean of the matching points, with the fraction dropped: hits at x 100 to 109 give 104.
    // For a ring-shaped area the mean can fall outside it.
    return { nSumX / nCount, nSumY / nCount };
}

BandRecord ReadBand(const CReBar* pReBar, int nBand)
{
    BandRecord band = {};
    char szText[260] = "";
    band.rbbi.fMask = kAllBandFields;
    band.rbbi.lpText = szText;
    band.rbbi.cch = sizeof(szText);
    pReBar->GetBandInfo(nBand, &band.rbbi);
    band.text = szText;
    // szText ends with this call, so the pointer to it must not leave with the record.
    band.rbbi.lpText = NULL;
    return band;
}

REBARBANDINFOA GripperBandFor(HWND hWndChild)
{
    const RECT rc = WindowRect(hWndChild);
    REBARBANDINFOA rbbi = {};
    rbbi.cbSize = sizeof(rbbi);
    rbbi.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    rbbi.fStyle = RBBS_GRIPPERALWAYS;
    rbbi.hwndChild = hWndChild;
    rbbi.cxMinChild = rbbi.cx = static_cast<UINT>(rc.right - rc.left);
    rbbi.cyMinChild = static_cast<UINT>(rc.bottom - rc.top);
    return rbbi;
}

POINT GripperOf(HWND hWndChild)
{
    const RECT rc = WindowRect(hWndChild);
    return { rc.left - CMiniReBarDockFrameWnd::kGripperInset, rc.top + CMiniReBarDockFrameWnd::kGripperInset };
}

std::vector<CMiniDockFrameWnd*> FloatingFrames()
{
    std::vector<CMiniDockFrameWnd*> frames;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectFloating, reinterpret_cast<LPARAM>(&frames));
    return frames;
}

CMiniReBarDockFrameWnd* FloatingFrameOf(HWND hWndBar)
{
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        // The bar's parent is the dock bar inside the frame, not the frame. The class check guards
        // the cast: a bar in a plain CMiniDockFrameWnd yields NULL.
        if (::GetParent(hWndBar) == pFrame->m_wndDockBar.m_hWnd && pFrame->IsKindOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)))
            return static_cast<CMiniReBarDockFrameWnd*>(pFrame);
    }
    return NULL;
}

