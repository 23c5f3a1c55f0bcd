#include "ThreadStarts.h"

#include <tlhelp32.h>

namespace
{
// The threads that have started and not ended, by id; 0 is a free slot. Kept without a
// lock, in a table that needs no construction: the loader tells of threads from the
// first moment of the process to its last, under a lock of its own.
const int kSlots = 256;
volatile LONG g_started[kSlots];

void Forget(DWORD dwThread)
{
    for (volatile LONG& slot : g_started)
        ::InterlockedCompareExchange(&slot, 0, static_cast<LONG>(dwThread));
}

void Remember(DWORD dwThread)
{
    Forget(dwThread); // a thread id may come again once its thread is gone
    for (volatile LONG& slot : g_started)
    {
        if (::InterlockedCompareExchange(&slot, static_cast<LONG>(dwThread), 0) == 0)
            return;
    }
}

bool Started(DWORD dwThread)
{
    for (volatile LONG& slot : g_started)
    {
        if (static_cast<DWORD>(slot) == dwThread)
            return true;
    }
    return false;
}

void NTAPI OnThreadNews(PVOID, DWORD dwReason, PVOID)
{
    if (dwReason == DLL_THREAD_ATTACH)
        Remember(::GetCurrentThreadId());
    else if (dwReason == DLL_THREAD_DETACH)
        Forget(::GetCurrentThreadId());
}
}

// The program's TLS callbacks lie between the C run time's markers in the .CRT$XL*
// sections; the loader calls each at every thread's start and end.
extern "C" PIMAGE_TLS_CALLBACK g_pfnMorvaneThreadNews;
__attribute__((section(".CRT$XLM"), used)) PIMAGE_TLS_CALLBACK g_pfnMorvaneThreadNews = &OnThreadNews;

bool AThreadIsStartingOrEnding()
{
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return false;
    const DWORD dwProcess = ::GetCurrentProcessId();
    const DWORD dwSelf = ::GetCurrentThreadId();
    bool bStarting = false;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL bMore = ::Thread32First(hSnapshot, &entry); bMore && !bStarting;
         bMore = ::Thread32Next(hSnapshot, &entry))
    {
        bStarting = entry.th32OwnerProcessID == dwProcess && entry.th32ThreadID != dwSelf &&
                    !Started(entry.th32ThreadID);
    }
    ::CloseHandle(hSnapshot);
    return bStarting;
}

bool WaitWhileAThreadStartsOrEnds(DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (AThreadIsStartingOrEnding())
    {
        if (::GetTickCount() - dwStart >= dwTimeoutMs)
            return false;
        ::Sleep(1);
    }
    return true;
}
