#include "DetachKit.h"

namespace
{
MessageSpy* g_pSpy = NULL;
}

const char* BarName(Bar bar)
{
    return bar == Bar::Tool ? "ToolBar" : "DialogBar";
}

MessageSpy::MessageSpy()
{
    g_pSpy = this;
    m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &MessageSpy::Hook, NULL, ::GetCurrentThreadId());
}

MessageSpy::~MessageSpy()
{
    ::UnhookWindowsHookEx(m_hHook);
    g_pSpy = NULL;
}

LRESULT CALLBACK MessageSpy::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_pSpy != NULL)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (pMsg->message == WM_PAINT)
            g_pSpy->m_sent.push_back({ pMsg->hwnd, pMsg->message, 0 });
        else if (pMsg->message == WM_COMMAND)
            g_pSpy->m_sent.push_back({ pMsg->hwnd, pMsg->message, LOWORD(pMsg->wParam) });
        else if (pMsg->message == WM_NOTIFY)
        {
            const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(pMsg->lParam);
            if (static_cast<int>(pHdr->code) <= static_cast<int>(RBN_FIRST) &&
                static_cast<int>(pHdr->code) > static_cast<int>(RBN_LAST))
                g_pSpy->m_sent.push_back({ pMsg->hwnd, pMsg->message, static_cast<int>(pHdr->code) });
        }
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

int MessageSpy::Count(HWND hWnd, UINT message, int nCode) const
{
    int n = 0;
    for (const Sent& sent : m_sent)
        n += sent.hWnd == hWnd && sent.message == message && sent.nCode == nCode;
    return n;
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
