// How a start-up program tells the benchmark that it is up: at the first idle of its
// message loop with nothing left to paint, it writes one line to its standard output
// (the time, by the performance counter, which all processes share, and what it uses)
// and closes. The benchmark started it with a pipe on that handle.
#ifndef MORVANE_BENCH_STARTUP_REPORT_H
#define MORVANE_BENCH_STARTUP_REPORT_H

#include <windows.h>

struct StartupReport
{
    LONGLONG llIdleCounter = 0; // QueryPerformanceCounter at the first idle
    double dWorkingSetMiB = 0;
    double dPeakWorkingSetMiB = 0;
    DWORD dwUserObjects = 0;    // GetGuiResources; 0 where the platform does not count
    DWORD dwGdiObjects = 0;
    DWORD dwGuiError = 0;       // GetLastError after GetGuiResources when it gave 0
    int nWindows = 0;           // the thread's windows, top-level and children
};

// True when no message waits and so no window of the thread needs painting.
bool StartupIsIdle();
// Measures this process now and writes the line.
void WriteStartupReport();
bool ParseStartupReport(const char* pszLine, StartupReport& report);

#endif
