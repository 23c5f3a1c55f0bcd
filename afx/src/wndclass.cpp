// Window classes registered on demand, one for each set of attributes.
#include <list>
#include <string>
#include "afxwin.h"

// Spells the module handle and attributes into a class name, so equal requests share one class,
// and returns the listed copy of that name.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::list<std::string> names; // the names handed out stay where they are
    HINSTANCE hInst = AfxGetInstanceHandle();
    // Longest name with 64-bit pointers: 4 + 16 + 9 + 3 * 17 = 80 characters, plus the terminator.
    char szName[96];
    wsprintfA(szName, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
              static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    for (const std::string& name : names)
    {
        if (name == szName)
            return name.c_str();
    }

    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInst, szName, &wc))
    {
        wc.style = nClassStyle;
        // AfxCbtFilterHook swaps in AfxWndProc as each CWnd is created.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = szName;
        // A failure records no name, so the next call tries again.
        if (!::RegisterClassA(&wc))
            return NULL;
    }
    names.emplace_back(szName);
    return names.back().c_str();
}
