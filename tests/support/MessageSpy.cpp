/*
 * Copies chosen messages of the creating thread into a list that tests query afterwards. Two hooks
 * feed one recorder: one sees messages as they are sent, before the window procedure runs, the
 * other as they leave the queue. Hook procedures get no object passed to them, so they reach the
 * live spy through a file-wide pointer that the constructor sets and the destructor clears.
 */
#include "MessageSpy.h"

#include <algorithm>

namespace
{
MessageSpy* g_pSpy = NULL;
}

MessageSpy::MessageSpy(std::initializer_list<UINT> messages, Watch watch) : m_messages(messages)
{
    g_pSpy = this;
    m_hSentHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, NULL, ::GetCurrentThreadId());
    // Dispatching a posted message does not pass the sent hook, so with SentOnly posted messages
    // go unrecorded.
    m_hTakenHook = watch == SentAndTaken ? ::SetWindowsHookExA(WH_GETMESSAGE, &TakenHook, NULL, ::GetCurrentThreadId())
                                         : NULL;
}

MessageSpy::~MessageSpy()
{
    ::UnhookWindowsHookEx(m_hSentHook);
    if (m_hTakenHook != NULL)
        ::UnhookWindowsHookEx(m_hTakenHook);
    g_pSpy = NULL;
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

int MessageSpy::Count(HWND hWnd, UINT message, int nCode) const
{
    int n = 0;
    // Messages other than WM_NOTIFY and WM_COMMAND are stored with code 0, which the default nCode
    // matches.
    for (const Seen& one : m_seen)
        n += one.hWnd == hWnd && one.message == message && one.nCode == nCode;
    return n;
}

void MessageSpy::Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::find(m_messages.begin(), m_messages.end(), message) == m_messages.end())
        return;
    Seen seen = { hWnd, message, wParam, 0, {} };
    // The structures lParam points to last only as long as the message, so their values are copied
    // out here.
    if (message == WM_NOTIFY)
        seen.nCode = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
    else if (message == WM_COMMAND)
        seen.nCode = LOWORD(wParam);
    else if (message == WM_MOVING)
        seen.rc = *reinterpret_cast<const RECT*>(lParam);
    else if (message == WM_WINDOWPOSCHANGED)
    {
        const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        seen.rc = { pPos->x, pPos->y, pPos->x + pPos->cx, pPos->y + pPos->cy };
    }
    m_seen.push_back(seen);
}

LRESULT CALLBACK MessageSpy::SentHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_pSpy != NULL)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pSpy->Record(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK MessageSpy::TakenHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message queued calls this hook too; taking removals only keeps one
    // message from being recorded twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && g_pSpy != NULL)
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        g_pSpy->Record(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
