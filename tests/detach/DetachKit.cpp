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

std::vector<InputStep> DetachKit::Grab(CControlBar* pBar, POINT ptTo) const
{
    const POINT ptGrip = GripperOf(pBar->m_hWnd);
    std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
    Append(steps, Glide(ptGrip, ptTo));
    return steps;
}

POINT DetachKit::Outside(CControlBar* pBar) const
{
    return { GripperOf(pBar->m_hWnd).x, WindowRect(ReBar()).bottom + 60 };
}

CMiniReBarDockFrameWnd* DetachKit::FloatAndLetGo(CControlBar* pBar, POINT ptTo)
{
    std::vector<InputStep> steps = Grab(pBar, ptTo);
    steps.push_back(InputStep::Release());
    if (!m_driver.Run(steps))
        return NULL;
    return FloatingFrameOf(pBar);
}

HWND MakeBystander()
{
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "bystander", WS_POPUP | WS_VISIBLE, 1000, 800, 60, 40, NULL,
                             NULL, NULL, NULL);
}

POINT TopLeft(HWND hWnd)
{
    const RECT rc = WindowRect(hWnd);
    return { rc.left, rc.top };
}
