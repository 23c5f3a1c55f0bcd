// ASSERT(f): a precondition the class library relies on (a window that must exist, a
// pointer that must not be NULL). In a debug build a broken one stops the program where
// it broke, after a line (on the debugger's output and stderr) naming the file, the line
// and the condition: at a breakpoint under a debugger, else by abort(). A release build
// (NDEBUG) compiles none of it, the condition included.
#ifndef AFX_DIAGNOSTICS_H
#define AFX_DIAGNOSTICS_H

#include <windows.h>

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#else
void __stdcall AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszCondition);
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#endif

#endif
