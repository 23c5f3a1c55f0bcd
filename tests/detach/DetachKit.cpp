#include "DetachKit.h"

const char* BarName(Bar bar)
{
    return bar == Bar::Tool ? "ToolBar" : "DialogBar";
}

SIZE DetachKit::ReBarClientSize() const
{
    RECT rc;
    ::GetClientRect(ReBar(), &rc);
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
