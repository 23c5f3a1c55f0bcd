#include "core_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace
{
std::vector<HANDLE> g_files; // one schedstat file per thread or process read
std::string g_strSources = "not read";

// Linux's schedstat of one task: nanoseconds on the processor, then nanoseconds waiting
// for it and the number of turns it had.
HANDLE OpenSchedStat(const std::string& strUnixPath)
{
    std::string strPath = "Z:" + strUnixPath;
    for (char& ch : strPath)
        ch = ch == '/' ? '\\' : ch;
    return ::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0,
                         NULL);
}

bool ReadSchedStat(HANDLE hFile, unsigned long long* pnCpuNs)
{
    char szLine[128];
    DWORD dwRead = 0;
    OVERLAPPED ov = {}; // from the start every time: the kernel writes the figures afresh
    if (!::ReadFile(hFile, szLine, sizeof(szLine) - 1, &dwRead, &ov))
        return false;
    szLine[dwRead] = '\0';
    return std::sscanf(szLine, "%llu", pnCpuNs) == 1;
}
}

bool OpenCoreClock()
{
    const char* pszSelf = std::getenv("MORVANE_BENCH_PID");
    const char* pszServers = std::getenv("MORVANE_BENCH_SERVER_PIDS");
    if (pszSelf == NULL || *pszSelf == '\0')
        return false;
    // The benchmark's thread is its process's first, whose id is the process's.
    std::vector<std::string> paths = { std::string("/proc/") + pszSelf + "/task/" + pszSelf + "/schedstat" };
    std::string strServers = pszServers != NULL ? pszServers : "";
    for (size_t nPos = 0; nPos < strServers.size();)
    {
        const size_t nEnd = std::min(strServers.find(' ', nPos), strServers.size());
        if (nEnd > nPos)
            paths.push_back("/proc/" + strServers.substr(nPos, nEnd - nPos) + "/schedstat");
        nPos = nEnd + 1;
    }
    for (const std::string& strPath : paths)
    {
        const HANDLE hFile = OpenSchedStat(strPath);
        unsigned long long nCpu;
        if (hFile == INVALID_HANDLE_VALUE || !ReadSchedStat(hFile, &nCpu))
        {
            if (hFile != INVALID_HANDLE_VALUE)
                ::CloseHandle(hFile);
            for (HANDLE h : g_files)
                ::CloseHandle(h);
            g_files.clear();
            g_strSources = "not read: " + strPath + " could not be read";
            return false;
        }
        g_files.push_back(hFile);
    }
    g_strSources = g_files.size() == 3 ? "the benchmark's thread, the wineserver and Xvfb"
                                       : std::to_string(g_files.size()) + " processes";
    return true;
}

bool CoreClockIsOpen()
{
    return !g_files.empty();
}

const char* CoreClockSources()
{
    return g_strSources.c_str();
}

double CpuUsNow()
{
    if (g_files.empty())
        return 0;
    // The kernel adds a thread's time when the thread leaves the processor: this one
    // gives it up for a moment, so that its figure is that of now. (The others are not
    // running while it reads: they all share one core.)
    ::SwitchToThread();
    double dCpuUs = 0;
    for (HANDLE hFile : g_files)
    {
        unsigned long long nCpu = 0;
        ReadSchedStat(hFile, &nCpu);
        dCpuUs += static_cast<double>(nCpu) / 1000;
    }
    return dCpuUs;
}
