/*
 * Reports a failed assertion to the debugger output and to stderr, then ends the process.
 */
#include <cstdio>
#include <cstdlib>
#include "afx/diagnostics.h"

#ifndef NDEBUG
void __stdcall AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszCondition)
{
    char szLine[512];
    // A longer message is cut to 511 characters, losing its newline.
    std::snprintf(szLine, sizeof(szLine), "%s(%d): ASSERT(%s) failed\n", lpszFileName, nLine, lpszCondition);
    ::OutputDebugStringA(szLine);
    std::fputs(szLine, stderr);
    std::fflush(stderr);
    if (::IsDebuggerPresent())
        ::DebugBreak();
    std::abort();
}
#endif
