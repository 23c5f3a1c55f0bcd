/*
 * Finds the windows and screen points that the detach tests aim at, and drags a floating bar back.
 * DockBack() goes from the bar to its floating frame, glides from the frame's caption to the
 * rebar's middle, and then checks the outcome. Points are worked out anew at each call, so one
 * kept across a layout change may be stale.
 */
#include "DetachKit.h"

namespace
{
BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    // "#32770" is the window class of standard dialog boxes.
    if (lstrcmpA(szClass, "#32770") == 0)
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        // Ends the enumeration, so the first dialog found is the one returned.
        return FALSE;
    }
    return TRUE;
}
}

const char* BarName(Bar bar)
{
    return bar == Bar::Tool ? "ToolBar" : "DialogBar";
}

SIZE DetachKit::ReBarClientSize() const
{
    RECT rc;
    ::GetClientRect(ReBar(), &rc);
    // A client rectangle starts at 0, 0, so right and bottom are its size.
    return { rc.right, rc.bottom };
}

POINT DetachKit::ReBarToScreen(int x, int y) const
{
    POINT pt = { x, y };
    ::ClientToScreen(ReBar(), &pt);
    return pt;
}

POINT DetachKit::Outside(CControlBar* pBar) const
{
    return { GripperOf(pBar->m_hWnd).x, WindowRect(ReBar()).bottom + 60 };
}

bool DetachKit::DockBack(CControlBar* pBar)
{
    CMiniReBarDockFrameWnd* pFrame = FloatingFrameOf(pBar);
    if (pFrame == NULL)
        return false;
    const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptOnReBar = { (rcReBar.left + rcReBar.right) / 2, (rcReBar.top + rcReBar.bottom) / 2 };
    std::vector<InputStep> steps = { InputStep::Move(ptCaption), InputStep::Press() };
    Append(steps, Glide(ptCaption, ptOnReBar));
    steps.push_back(InputStep::Release());
    return m_driver.Run(steps) && BandOf(pBar->m_hWnd) >= 0 && FloatingFrameOf(pBar) == NULL;
}

HWND Dialog()
{
    HWND hDialog = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&hDialog));
    return hDialog;
}

HWND MakeBystander()
{
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "bystander", WS_POPUP | WS_VISIBLE, 1000, 800, 60, 40, NULL,
                             NULL, NULL, NULL);
}

POINT TopLeft(HWND hWnd)
{
    const RECT rc = SettledWindowRect(hWnd);
    return { rc.left, rc.top };
}
