/*
 * Measures the current process once and prints the result as a single line, and reads such a line
 * back into the same struct. The writer and the parser share one layout of seven labelled fields,
 * so a change to one format string needs the same change in the other. A field whose query fails
 * keeps the zero it was initialised with.
 */
#include "startup_report.h"

#include <cstdio>
#include <psapi.h>

namespace
{
BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// EnumChildWindows reaches descendants at every depth, so CountChild need not recurse. Both
// callbacks add to the one int behind lParam.
BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hWnd, CountChild, lParam);
    return TRUE;
}

const double kMiB = 1024.0 * 1024.0;
}

bool StartupIsIdle()
{
    MSG msg;
    // PeekMessage also reports a WM_PAINT for a window with an invalid area, and PM_NOREMOVE
    // leaves whatever it finds to the message loop.
    return !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
}

void WriteStartupReport()
{
    // The clock is read first, so that the time taken by the queries below does not count.
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    StartupReport report;
    report.llIdleCounter = now.QuadPart;

    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc)))
    {
        report.dWorkingSetMiB = pmc.WorkingSetSize / kMiB;
        report.dPeakWorkingSetMiB = pmc.PeakWorkingSetSize / kMiB;
    }
    ::SetLastError(0);
    report.dwUserObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    report.dwGdiObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // Zero is both a possible count and the failure value. The last error was cleared before the
    // two calls, so a nonzero value here means failure.
    if (report.dwUserObjects == 0 && report.dwGdiObjects == 0)
        report.dwGuiError = ::GetLastError();
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&report.nWindows));

    char szLine[256];
    const int nLen = std::snprintf(szLine, sizeof(szLine),
        "idle=%lld ws=%.4f peak=%.4f user=%lu gdi=%lu guierr=%lu windows=%d\n", report.llIdleCounter,
        report.dWorkingSetMiB, report.dPeakWorkingSetMiB, report.dwUserObjects, report.dwGdiObjects, report.dwGuiError,
        report.nWindows);
    DWORD dwWritten = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), szLine, static_cast<DWORD>(nLen), &dwWritten, NULL);
}

bool ParseStartupReport(const char* pszLine, StartupReport& report)
{
    // A line cut short converts fewer than seven fields and gives false, but the fields before the
    // cut have already been overwritten.
    return std::sscanf(pszLine, "idle=%lld ws=%lf peak=%lf user=%lu gdi=%lu guierr=%lu windows=%d",
                       &report.llIdleCounter, &report.dWorkingSetMiB, &report.dPeakWorkingSetMiB, &report.dwUserObjects,
                       &report.dwGdiObjects, &report.dwGuiError, &report.nWindows) == 7;
}
