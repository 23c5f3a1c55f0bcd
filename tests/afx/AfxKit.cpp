/*
 * Defines the test program's application object and a window class whose procedure records
 * messages. All windows of that class share one list, which grows until a test clears it, so a
 * count covers everything since then.
 */
#include "AfxKit.h"

#include <algorithm>

CTestApp theTestApp;

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_APP_COMMAND, OnAppCommand)
END_MESSAGE_MAP()

namespace
{
LRESULT CALLBACK LoggingWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the default handling, so messages which that handling sends to the window come
    // later in the list.
    ClassProcLog::Messages().push_back({ hWnd, message, wParam, lParam });
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}
}

LPCSTR ClassProcLog::ClassName()
{
    // The static's initialiser runs once, so the class is registered on the first call only.
    static const LPCSTR pszName = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &LoggingWndProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = "MorvaneTestLogged";
        ::RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    return pszName;
}

std::vector<LoggedMessage>& ClassProcLog::Messages()
{
    static std::vector<LoggedMessage> messages;
    return messages;
}

int ClassProcLog::Count(HWND hWnd, UINT message)
{
    const auto& messages = Messages();
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const LoggedMessage& logged) {
        return logged.hWnd == hWnd && logged.message == message;
    }));
}
