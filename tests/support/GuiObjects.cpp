#include "GuiObjects.h"

#include <algorithm>
#include <windows.h>
#include <winternl.h>

namespace
{
// Wine keeps the process's GDI handles in a table that the PEB points to, as
// Windows does (GdiSharedHandleTable, at 0x94 in a 32-bit PEB and at 0xF8 in a
// 64-bit one). Its entries are 24 bytes long in both (their pointers are 64-bit
// fields); the byte at 14 holds the object's type, 0 for a free slot (whose first
// bytes then link the free list).
#ifdef _WIN64
const size_t kPebGdiTableOffset = 0xF8;
#else
const size_t kPebGdiTableOffset = 0x94;
#endif
const size_t kGdiEntrySize = 24;
const size_t kGdiEntryUniqueOffset = 12; // a handle is its index | this << 16
const size_t kGdiEntryTypeOffset = 14;
const BYTE kGdiTypeDc = 0x01;
const size_t kGdiMaxHandles = 0x10000;

// mingw-w64's inline read of the thread's TEB (through the fs or gs segment) looks to an
// optimising GCC like a read of a zero-length array: a false warning.
const BYTE* CurrentPeb()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    return reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
#pragma GCC diagnostic pop
}

// Wine disables a window's DC when it goes back to the cache, and its GDI then takes
// the handle for none: GetGraphicsMode answers 0 for it, and a mode for a DC in use.
bool DcInUse(const BYTE* pEntry, size_t nIndex)
{
    const USHORT nUnique = *reinterpret_cast<const USHORT*>(pEntry + kGdiEntryUniqueOffset);
    const HDC hDC = reinterpret_cast<HDC>(static_cast<ULONG_PTR>(nIndex | (static_cast<ULONG>(nUnique) << 16)));
    return ::GetGraphicsMode(hDC) != 0;
}

long CountGdiTableEntries(long* pnDcsInUse)
{
    const BYTE* pPeb = CurrentPeb();
    const BYTE* pTable = *reinterpret_cast<const BYTE* const*>(pPeb + kPebGdiTableOffset);
    MEMORY_BASIC_INFORMATION mbi = {};
    if (pTable == NULL || ::VirtualQuery(pTable, &mbi, sizeof(mbi)) == 0 || mbi.State != MEM_COMMIT)
        return 0;
    const size_t nReadable = static_cast<size_t>(static_cast<const BYTE*>(mbi.BaseAddress) + mbi.RegionSize - pTable);
    const size_t nEntries = std::min(kGdiMaxHandles, nReadable / kGdiEntrySize);
    long nUsed = 0;
    for (size_t i = 0; i < nEntries; ++i)
    {
        const BYTE* pEntry = pTable + i * kGdiEntrySize;
        if (pEntry[kGdiEntryTypeOffset] != 0)
            ++nUsed;
        if (pEntry[kGdiEntryTypeOffset] == kGdiTypeDc && DcInUse(pEntry, i))
            ++*pnDcsInUse;
    }
    return nUsed;
}

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<long*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<long*>(lParam);
    ::EnumChildWindows(hWnd, &CountChild, lParam); // every descendant, not only children
    return TRUE;
}

long CountThreadWindows()
{
    long nWindows = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&nWindows));
    return nWindows;
}
}

GuiObjectCounts CountGuiObjects()
{
    GuiObjectCounts counts;
    HANDLE hProcess = ::GetCurrentProcess();
    counts.nGdi = static_cast<long>(::GetGuiResources(hProcess, GR_GDIOBJECTS));
    counts.nUser = static_cast<long>(::GetGuiResources(hProcess, GR_USEROBJECTS));
    if (counts.nGdi == 0)
    {
        counts.nGdi = CountGdiTableEntries(&counts.nDcsInUse);
        counts.nUser = CountThreadWindows();
    }
    return counts;
}

bool GuiObjectCountsWork()
{
    const int kBrushes = 16;
    const long nBefore = CountGuiObjects().nGdi;
    HBRUSH brushes[kBrushes];
    for (int i = 0; i < kBrushes; ++i)
        brushes[i] = ::CreateSolidBrush(RGB(i, 2 * i, 3 * i));
    const long nWith = CountGuiObjects().nGdi;
    for (HBRUSH hBrush : brushes)
        ::DeleteObject(hBrush);
    const long nAfter = CountGuiObjects().nGdi;
    // A window's DC lent out counts as in use until it is given back.
    const long nDcsBefore = CountGuiObjects().nDcsInUse;
    HWND hWnd = ::CreateWindowA("STATIC", NULL, WS_POPUP, 0, 0, 8, 8, NULL, NULL, NULL, NULL);
    HDC hDC = ::GetDC(hWnd);
    const long nDcsLent = CountGuiObjects().nDcsInUse;
    ::ReleaseDC(hWnd, hDC);
    const long nDcsBack = CountGuiObjects().nDcsInUse;
    ::DestroyWindow(hWnd);
    const bool bDcsCounted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS) != 0 ||
                             (nDcsLent == nDcsBefore + 1 && nDcsBack == nDcsBefore);
    return nWith == nBefore + kBrushes && nAfter == nBefore && bDcsCounted;
}
