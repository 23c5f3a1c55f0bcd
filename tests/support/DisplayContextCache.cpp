#include "DisplayContextCache.h"

#include <vector>
#include <windows.h>

namespace
{
const int kCacheSize = 64; // Wine's; Windows keeps its cache outside the process's handles

int CountDcs()
{
    int nDcs = 0;
    for (UINT_PTR nSlot = 1; nSlot <= 0xFFFF; ++nSlot)
    {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(nSlot)) == OBJ_DC)
            ++nDcs;
    }
    return nDcs;
}

HWND CreateScratchWindow()
{
    return ::CreateWindowA("STATIC", NULL, WS_POPUP, 0, 0, 8, 8, NULL, NULL, NULL, NULL);
}
}

bool FillDisplayContextCache()
{
    HWND hWnd = CreateScratchWindow();
    std::vector<HDC> dcs;
    for (int i = 0; i < kCacheSize; ++i)
        dcs.push_back(::GetDCEx(hWnd, NULL, DCX_CACHE));
    for (HDC hDC : dcs)
        ::ReleaseDC(hWnd, hDC);
    ::DestroyWindow(hWnd); // its entries are free again, and stay in the cache

    // Windows that each take a DC and live on, more than there are free entries.
    const int nBefore = CountDcs();
    std::vector<HWND> windows;
    for (int i = 0; i < 2 * kCacheSize; ++i)
    {
        windows.push_back(CreateScratchWindow());
        ::ReleaseDC(windows.back(), ::GetDC(windows.back()));
    }
    const int nAfter = CountDcs();
    for (HWND hWndScratch : windows)
        ::DestroyWindow(hWndScratch);
    return nAfter == nBefore;
}
