#include "ShellKit.h"

namespace
{
MessageSpy* g_pSpy = nullptr;
}

POINT CenterOf(const RECT& rc)
{
    return { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
}

void QueueClick(POINT pt)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, click, sizeof(INPUT));
}

void QueueKey(WORD vk)
{
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = vk;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, key, sizeof(INPUT));
}

std::vector<InputStep> PickFromMenu(HWND hWndFrame, int nPopup, WORD vkMnemonic)
{
    RECT rcItem = {};
    ::GetMenuItemRect(hWndFrame, ::GetMenu(hWndFrame), static_cast<UINT>(nPopup), &rcItem);
    return { InputStep::Move(CenterOf(rcItem)), InputStep::Press(), InputStep::Release(), InputStep::Key(vkMnemonic) };
}

std::vector<InputStep> PickFromMenuByKeys(WORD vkPopup, WORD vkItem)
{
    return { InputStep::Key(VK_F10), InputStep::Key(vkPopup), InputStep::Key(vkItem) };
}

MessageSpy::MessageSpy(UINT nMessage) : m_nMessage(nMessage)
{
    g_pSpy = this;
    m_hSentHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, NULL, ::GetCurrentThreadId());
    m_hPostedHook = ::SetWindowsHookExA(WH_GETMESSAGE, &PostedHook, NULL, ::GetCurrentThreadId());
}

MessageSpy::~MessageSpy()
{
    ::UnhookWindowsHookEx(m_hSentHook);
    ::UnhookWindowsHookEx(m_hPostedHook);
    g_pSpy = nullptr;
}

std::vector<MessageSpy::Seen> MessageSpy::For(HWND hWnd) const
{
    std::vector<Seen> seen;
    for (const Seen& one : m_seen)
    {
        if (hWnd == NULL || one.hWnd == hWnd)
            seen.push_back(one);
    }
    return seen;
}

void MessageSpy::Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != m_nMessage)
        return;
    Seen seen = { hWnd, message, wParam, {} };
    if (message == WM_MOVING)
        seen.rc = *reinterpret_cast<const RECT*>(lParam);
    m_seen.push_back(seen);
}

LRESULT CALLBACK MessageSpy::SentHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_pSpy != nullptr)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pSpy->Record(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK MessageSpy::PostedHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && g_pSpy != nullptr)
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        g_pSpy->Record(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
