// Small helpers for the class library's tests: the application set up as AfxWinMain
// would, and a window class of our own whose procedure writes down every message it
// gets, so a test can see what reached a window's original procedure.
#ifndef MORVANE_TESTS_AFXKIT_H
#define MORVANE_TESTS_AFXKIT_H

#include <vector>
#include <gtest/gtest.h>
#include "afxwin.h"
#include "WindowQueries.h"

// The test program's one application object. It handles one command of its own, so
// a test can see a command reach the application.
enum : UINT { ID_TEST_APP_COMMAND = 0x7F00 };

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("afx tests") {}
    int m_nAppCommands = 0;

protected:
    afx_msg void OnAppCommand() { ++m_nAppCommands; }
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theTestApp;

// Instance handle, command line and common controls, as AfxWinMain sets them up.
inline void InitApplication()
{
    static const BOOL bInitialized = AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOW);
    ASSERT_TRUE(bInitialized);
}

struct LoggedMessage
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The window class "MorvaneTestLogged": its procedure logs, then does the default.
class ClassProcLog
{
public:
    static LPCSTR ClassName();
    static std::vector<LoggedMessage>& Messages();
    // How many times message reached hWnd's class procedure.
    static int Count(HWND hWnd, UINT message);
};

#endif
