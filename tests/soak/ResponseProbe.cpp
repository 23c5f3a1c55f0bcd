/*
 * Measures how fast the window answers by sending it WM_NULL from a second thread. Start and
 * Finish on the user-interface thread and Loop on the probe's thread meet through the events and
 * m_bBusy. The same loop, waking once a second, also ends the process when Watch has not been
 * called for too long.
 */
#include "ResponseProbe.h"

#include <cstdio>

namespace
{
const UINT kAnswerMs = 1000;
const UINT kHangMs = 30000;
const DWORD kStallMs = 60000; // a burst takes seconds; a stuck loop is a breach
const DWORD kTickMs = 1000;

[[noreturn]] void GiveUp(const char* pszWhat, const std::string& strWhere)
{
    std::printf("soak: %s, %s\n", pszWhat, strWhere.c_str());
    // TerminateProcess does not flush the C library's buffers, so the message has to go out first.
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    for (;;)
        ::Sleep(INFINITE);
}
}

ResponseProbe::ResponseProbe(HWND hWnd)
    : m_hWnd(hWnd), m_hStart(::CreateEventA(NULL, FALSE, FALSE, NULL)), m_hDone(::CreateEventA(NULL, TRUE, TRUE, NULL)),
      m_hStop(::CreateEventA(NULL, TRUE, FALSE, NULL)), m_dwLastWatch(::GetTickCount())
{
    ::InitializeCriticalSection(&m_cs);
    // Started last, since Loop uses the events and the critical section from its first moment.
    m_thread = std::thread([this] { Loop(); });
}

ResponseProbe::~ResponseProbe()
{
    ::SetEvent(m_hStop);
    // The thread must be gone before the objects it waits on are closed.
    m_thread.join();
    ::DeleteCriticalSection(&m_cs);
    ::CloseHandle(m_hStart);
    ::CloseHandle(m_hDone);
    ::CloseHandle(m_hStop);
}

void ResponseProbe::Start()
{
    if (m_bBusy.exchange(true))
        return;
    ::ResetEvent(m_hDone);
    ::SetEvent(m_hStart);
}

void ResponseProbe::Finish()
{
    // m_hDone is created signalled, so a Finish with no earlier Start returns at once.
    while (::WaitForSingleObject(m_hDone, 0) != WAIT_OBJECT_0)
    {
        // Only sent messages are taken here: posted ones wait for the program's loop.
        ::MsgWaitForMultipleObjects(1, &m_hDone, FALSE, INFINITE, QS_SENDMESSAGE);
        MSG msg;
        ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void ResponseProbe::Watch(const std::string& strWhere)
{
    ::EnterCriticalSection(&m_cs);
    m_strWhere = strWhere;
    ::LeaveCriticalSection(&m_cs);
    m_dwLastWatch = ::GetTickCount();
}

std::string ResponseProbe::Where()
{
    ::EnterCriticalSection(&m_cs);
    const std::string strWhere = m_strWhere;
    ::LeaveCriticalSection(&m_cs);
    return strWhere;
}

void ResponseProbe::Loop()
{
    const HANDLE handles[] = { m_hStop, m_hStart };
    for (;;)
    {
        const DWORD dwWait = ::WaitForMultipleObjects(2, handles, FALSE, kTickMs);
        if (dwWait == WAIT_OBJECT_0)
            return;
        if (dwWait == WAIT_TIMEOUT)
        {
            // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
            if (::GetTickCount() - m_dwLastWatch > kStallMs)
                GiveUp("the run has not moved on for a minute", Where());
            continue;
        }
        const DWORD dwStart = ::GetTickCount();
        DWORD_PTR dwResult = 0;
        // A window that no longer exists counts as answered, so closing it is not taken for a
        // hang.
        const bool bAnswered = ::SendMessageTimeoutA(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &dwResult) != 0 ||
                               !::IsWindow(m_hWnd);
        const DWORD dwLatency = ::GetTickCount() - dwStart;
        // A second, longer wait tells slow from hung. The latency was taken before it, so a slow
        // answer adds about 1000 ms to the record, not the whole wait.
        if (!bAnswered &&
            ::SendMessageTimeoutA(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kHangMs, &dwResult) == 0 && ::IsWindow(m_hWnd))
            GiveUp("the program has not answered a message for half a minute", Where());
        if (dwLatency > m_dwMaxLatency)
            m_dwMaxLatency = dwLatency;
        ++m_nProbes;
        if (!bAnswered)
            ++m_nUnanswered;
        m_bBusy = false;
        ::SetEvent(m_hDone);
    }
}
