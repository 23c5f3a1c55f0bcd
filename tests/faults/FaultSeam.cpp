#include "FaultSeam.h"

#include <atomic>
#include <cstring>
#include <windows.h>
#include <commctrl.h>

namespace
{
// Two steps, so that a name the headers map to another (SetWindowLongPtrA is
// SetWindowLongA in a 32-bit program) becomes the name the table imports.
#define FAULT_SEAM_NAME(f) FAULT_SEAM_STRING(f)
#define FAULT_SEAM_STRING(f) #f

std::atomic<DWORD> g_dwArmedThread{ 0 };
int g_nQuiet = 0; // only the armed thread changes it
CallCounts g_counts = {};
Call g_fail = Call::Count;
int g_nFailAt = 0;
bool g_bInjected = false;

struct Entry
{
    const char* pszDll;
    const char* pszName;
    void* pfnHook;
    void** ppfnReal;
    DWORD dwError; // set when the call fails; 0: the call sets none
};
const Entry* EntryOf(Call call);

bool FailsNow(Call call)
{
    if (g_dwArmedThread.load() != ::GetCurrentThreadId() || g_nQuiet > 0)
        return false;
    const int nCall = ++g_counts[static_cast<size_t>(call)];
    if (call != g_fail || nCall != g_nFailAt)
        return false;
    g_bInjected = true;
    if (const DWORD dwError = EntryOf(call)->dwError)
        ::SetLastError(dwError);
    return true;
}

// The real functions, as the import table held them.
decltype(&::CreateWindowExA) g_pfnCreateWindowExA;
decltype(&::DestroyWindow) g_pfnDestroyWindow;
decltype(&::SetParent) g_pfnSetParent;
decltype(&::SetWindowPos) g_pfnSetWindowPos;
decltype(&::ShowWindow) g_pfnShowWindow;
decltype(&::UpdateWindow) g_pfnUpdateWindow;
decltype(&::RedrawWindow) g_pfnRedrawWindow;
decltype(&::SetWindowLongPtrA) g_pfnSetWindowLongPtrA;
decltype(&::SetWindowsHookExA) g_pfnSetWindowsHookExA;
decltype(&::RegisterClassA) g_pfnRegisterClassA;
decltype(&::LoadCursorA) g_pfnLoadCursorA;
decltype(&::AdjustWindowRectEx) g_pfnAdjustWindowRectEx;
decltype(&::GetWindowRect) g_pfnGetWindowRect;
decltype(&::GetClientRect) g_pfnGetClientRect;
decltype(&::GetCursorPos) g_pfnGetCursorPos;
decltype(&::MapWindowPoints) g_pfnMapWindowPoints;
decltype(&::SetCapture) g_pfnSetCapture;
decltype(&::ReleaseCapture) g_pfnReleaseCapture;
decltype(&::SetForegroundWindow) g_pfnSetForegroundWindow;
decltype(&::SetActiveWindow) g_pfnSetActiveWindow;
decltype(&::SetFocus) g_pfnSetFocus;
decltype(&::PostMessageA) g_pfnPostMessageA;
decltype(&::SendMessageA) g_pfnSendMessageA;
decltype(&::BeginPaint) g_pfnBeginPaint;
decltype(&::GetDC) g_pfnGetDC;
decltype(&::GetWindowDC) g_pfnGetWindowDC;
decltype(&::CreateCompatibleDC) g_pfnCreateCompatibleDC;
decltype(&::CreateCompatibleBitmap) g_pfnCreateCompatibleBitmap;
decltype(&::CreateSolidBrush) g_pfnCreateSolidBrush;
decltype(&::CreatePen) g_pfnCreatePen;
decltype(&::CreateFontIndirectA) g_pfnCreateFontIndirectA;

HWND WINAPI HookCreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x,
                                int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                LPVOID lpParam)
{
    if (FailsNow(Call::CreateWindowExA))
        return NULL;
    return g_pfnCreateWindowExA(dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                                hMenu, hInstance, lpParam);
}

BOOL WINAPI HookDestroyWindow(HWND hWnd)
{
    return FailsNow(Call::DestroyWindow) ? FALSE : g_pfnDestroyWindow(hWnd);
}

HWND WINAPI HookSetParent(HWND hWndChild, HWND hWndNewParent)
{
    return FailsNow(Call::SetParent) ? NULL : g_pfnSetParent(hWndChild, hWndNewParent);
}

BOOL WINAPI HookSetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    return FailsNow(Call::SetWindowPos) ? FALSE : g_pfnSetWindowPos(hWnd, hWndInsertAfter, x, y, cx, cy, uFlags);
}

BOOL WINAPI HookShowWindow(HWND hWnd, int nCmdShow)
{
    return FailsNow(Call::ShowWindow) ? FALSE : g_pfnShowWindow(hWnd, nCmdShow);
}

BOOL WINAPI HookUpdateWindow(HWND hWnd)
{
    return FailsNow(Call::UpdateWindow) ? FALSE : g_pfnUpdateWindow(hWnd);
}

BOOL WINAPI HookRedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    return FailsNow(Call::RedrawWindow) ? FALSE : g_pfnRedrawWindow(hWnd, lprcUpdate, hrgnUpdate, flags);
}

LONG_PTR WINAPI HookSetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    return FailsNow(Call::SetWindowLongPtrA_) ? 0 : g_pfnSetWindowLongPtrA(hWnd, nIndex, dwNewLong);
}

HHOOK WINAPI HookSetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId)
{
    return FailsNow(Call::SetWindowsHookExA) ? NULL : g_pfnSetWindowsHookExA(idHook, lpfn, hmod, dwThreadId);
}

ATOM WINAPI HookRegisterClassA(const WNDCLASSA* lpWndClass)
{
    return FailsNow(Call::RegisterClassA) ? 0 : g_pfnRegisterClassA(lpWndClass);
}

HCURSOR WINAPI HookLoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    return FailsNow(Call::LoadCursorA) ? NULL : g_pfnLoadCursorA(hInstance, lpCursorName);
}

BOOL WINAPI HookAdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    return FailsNow(Call::AdjustWindowRectEx) ? FALSE : g_pfnAdjustWindowRectEx(lpRect, dwStyle, bMenu, dwExStyle);
}

BOOL WINAPI HookGetWindowRect(HWND hWnd, LPRECT lpRect)
{
    return FailsNow(Call::GetWindowRect) ? FALSE : g_pfnGetWindowRect(hWnd, lpRect);
}

BOOL WINAPI HookGetClientRect(HWND hWnd, LPRECT lpRect)
{
    return FailsNow(Call::GetClientRect) ? FALSE : g_pfnGetClientRect(hWnd, lpRect);
}

BOOL WINAPI HookGetCursorPos(LPPOINT lpPoint)
{
    return FailsNow(Call::GetCursorPos) ? FALSE : g_pfnGetCursorPos(lpPoint);
}

int WINAPI HookMapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    return FailsNow(Call::MapWindowPoints) ? 0 : g_pfnMapWindowPoints(hWndFrom, hWndTo, lpPoints, cPoints);
}

HWND WINAPI HookSetCapture(HWND hWnd)
{
    return FailsNow(Call::SetCapture) ? NULL : g_pfnSetCapture(hWnd);
}

BOOL WINAPI HookReleaseCapture()
{
    return FailsNow(Call::ReleaseCapture) ? FALSE : g_pfnReleaseCapture();
}

BOOL WINAPI HookSetForegroundWindow(HWND hWnd)
{
    return FailsNow(Call::SetForegroundWindow) ? FALSE : g_pfnSetForegroundWindow(hWnd);
}

HWND WINAPI HookSetActiveWindow(HWND hWnd)
{
    return FailsNow(Call::SetActiveWindow) ? NULL : g_pfnSetActiveWindow(hWnd);
}

HWND WINAPI HookSetFocus(HWND hWnd)
{
    return FailsNow(Call::SetFocus) ? NULL : g_pfnSetFocus(hWnd);
}

BOOL WINAPI HookPostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return FailsNow(Call::PostMessageA) ? FALSE : g_pfnPostMessageA(hWnd, Msg, wParam, lParam);
}

bool IsReBar(HWND hWnd)
{
    char szClass[32] = "";
    return ::GetClassNameA(hWnd, szClass, sizeof(szClass)) != 0 && lstrcmpiA(szClass, REBARCLASSNAMEA) == 0;
}

LRESULT WINAPI HookSendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Call call = Call::Count;
    switch (Msg)
    {
    case RB_GETBANDINFOA: call = Call::RbGetBandInfo; break;
    case RB_SHOWBAND: call = Call::RbShowBand; break;
    case RB_DELETEBAND: call = Call::RbDeleteBand; break;
    case RB_INSERTBANDA: call = Call::RbInsertBand; break;
    default: break;
    }
    if (call != Call::Count && g_dwArmedThread.load() == ::GetCurrentThreadId() && IsReBar(hWnd) && FailsNow(call))
        return 0;
    return g_pfnSendMessageA(hWnd, Msg, wParam, lParam);
}

HDC WINAPI HookBeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    if (FailsNow(Call::BeginPaint))
    {
        memset(lpPaint, 0, sizeof(*lpPaint));
        return NULL;
    }
    return g_pfnBeginPaint(hWnd, lpPaint);
}

HDC WINAPI HookGetDC(HWND hWnd)
{
    return FailsNow(Call::GetDC) ? NULL : g_pfnGetDC(hWnd);
}

HDC WINAPI HookGetWindowDC(HWND hWnd)
{
    return FailsNow(Call::GetWindowDC) ? NULL : g_pfnGetWindowDC(hWnd);
}

HDC WINAPI HookCreateCompatibleDC(HDC hdc)
{
    return FailsNow(Call::CreateCompatibleDC) ? NULL : g_pfnCreateCompatibleDC(hdc);
}

HBITMAP WINAPI HookCreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    return FailsNow(Call::CreateCompatibleBitmap) ? NULL : g_pfnCreateCompatibleBitmap(hdc, cx, cy);
}

HBRUSH WINAPI HookCreateSolidBrush(COLORREF color)
{
    return FailsNow(Call::CreateSolidBrush) ? NULL : g_pfnCreateSolidBrush(color);
}

HPEN WINAPI HookCreatePen(int iStyle, int cWidth, COLORREF color)
{
    return FailsNow(Call::CreatePen) ? NULL : g_pfnCreatePen(iStyle, cWidth, color);
}

HFONT WINAPI HookCreateFontIndirectA(const LOGFONTA* lplf)
{
    return FailsNow(Call::CreateFontIndirectA) ? NULL : g_pfnCreateFontIndirectA(lplf);
}

template <typename F>
void** Real(F* ppfn)
{
    return reinterpret_cast<void**>(ppfn);
}

template <typename F>
void* Hook(F pfn)
{
    return reinterpret_cast<void*>(pfn);
}

// The desktop heap and the USER and GDI quotas answer ERROR_NOT_ENOUGH_MEMORY or
// ERROR_NO_MORE_USER_HANDLES; a full message queue ERROR_NOT_ENOUGH_QUOTA. A message the
// rebar cannot carry out sets no error.
#define FAULT_SEAM_ENTRY(dll, f, err) { dll, FAULT_SEAM_NAME(f), Hook(&Hook##f), Real(&g_pfn##f), err }
const Entry kEntries[kCallKinds] = {
    FAULT_SEAM_ENTRY("user32.dll", CreateWindowExA, ERROR_NO_MORE_USER_HANDLES),
    FAULT_SEAM_ENTRY("user32.dll", DestroyWindow, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetParent, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetWindowPos, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", ShowWindow, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", UpdateWindow, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", RedrawWindow, ERROR_NOT_ENOUGH_MEMORY),
    { "user32.dll", FAULT_SEAM_NAME(SetWindowLongPtrA), Hook(&HookSetWindowLongPtrA), Real(&g_pfnSetWindowLongPtrA),
      ERROR_NOT_ENOUGH_MEMORY },
    FAULT_SEAM_ENTRY("user32.dll", SetWindowsHookExA, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", RegisterClassA, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", LoadCursorA, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", AdjustWindowRectEx, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", GetWindowRect, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", GetClientRect, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", GetCursorPos, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", MapWindowPoints, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetCapture, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", ReleaseCapture, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetForegroundWindow, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetActiveWindow, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", SetFocus, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", PostMessageA, ERROR_NOT_ENOUGH_QUOTA),
    // The four band messages share SendMessageA's entry.
    FAULT_SEAM_ENTRY("user32.dll", SendMessageA, 0),
    FAULT_SEAM_ENTRY("user32.dll", SendMessageA, 0),
    FAULT_SEAM_ENTRY("user32.dll", SendMessageA, 0),
    FAULT_SEAM_ENTRY("user32.dll", SendMessageA, 0),
    FAULT_SEAM_ENTRY("user32.dll", BeginPaint, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", GetDC, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("user32.dll", GetWindowDC, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("gdi32.dll", CreateCompatibleDC, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("gdi32.dll", CreateCompatibleBitmap, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("gdi32.dll", CreateSolidBrush, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("gdi32.dll", CreatePen, ERROR_NOT_ENOUGH_MEMORY),
    FAULT_SEAM_ENTRY("gdi32.dll", CreateFontIndirectA, ERROR_NOT_ENOUGH_MEMORY),
};
#undef FAULT_SEAM_ENTRY

const char* const kNames[kCallKinds] = {
    "CreateWindowExA", "DestroyWindow", "SetParent", "SetWindowPos", "ShowWindow", "UpdateWindow", "RedrawWindow",
    "SetWindowLongPtrA", "SetWindowsHookExA", "RegisterClassA", "LoadCursorA", "AdjustWindowRectEx", "GetWindowRect",
    "GetClientRect", "GetCursorPos", "MapWindowPoints", "SetCapture", "ReleaseCapture", "SetForegroundWindow",
    "SetActiveWindow", "SetFocus", "PostMessageA", "RB_GETBANDINFOA", "RB_SHOWBAND", "RB_DELETEBAND", "RB_INSERTBANDA",
    "BeginPaint", "GetDC", "GetWindowDC", "CreateCompatibleDC", "CreateCompatibleBitmap", "CreateSolidBrush",
    "CreatePen", "CreateFontIndirectA",
};

const Entry* EntryOf(Call call)
{
    return &kEntries[static_cast<size_t>(call)];
}

// Points every import of pszDll!pszName in the module's table at pfnHook, keeping
// the address it held in *ppfnReal. FALSE when the module imports no such function.
bool PatchImport(HMODULE hModule, const char* pszDll, const char* pszName, void* pfnHook, void** ppfnReal)
{
    BYTE* pBase = reinterpret_cast<BYTE*>(hModule);
    const IMAGE_DOS_HEADER* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const IMAGE_NT_HEADERS* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;

    bool bPatched = false;
    for (const IMAGE_IMPORT_DESCRIPTOR* pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
         pDesc->Name != 0; ++pDesc)
    {
        if (lstrcmpiA(reinterpret_cast<const char*>(pBase + pDesc->Name), pszDll) != 0)
            continue;
        // The names stay in the lookup table; the address table beside it is what calls go through.
        const DWORD dwLookup = pDesc->OriginalFirstThunk != 0 ? pDesc->OriginalFirstThunk : pDesc->FirstThunk;
        const IMAGE_THUNK_DATA* pLookup = reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + dwLookup);
        IMAGE_THUNK_DATA* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        for (; pLookup->u1.AddressOfData != 0; ++pLookup, ++pSlot)
        {
            if (IMAGE_SNAP_BY_ORDINAL(pLookup->u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* pByName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pLookup->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(pByName->Name), pszName) != 0)
                continue;
            DWORD dwProtect = 0;
            if (!::VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), PAGE_READWRITE, &dwProtect))
                return false;
            if (reinterpret_cast<void*>(pSlot->u1.Function) != pfnHook)
            {
                *ppfnReal = reinterpret_cast<void*>(pSlot->u1.Function);
                pSlot->u1.Function = reinterpret_cast<ULONG_PTR>(pfnHook);
            }
            ::VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), dwProtect, &dwProtect);
            bPatched = true;
        }
    }
    return bPatched;
}

bool g_bImported[kCallKinds] = {};
}

const char* CallName(Call call)
{
    return call < Call::Count ? kNames[static_cast<size_t>(call)] : "none";
}

bool FaultSeam::Install()
{
    static bool s_bInstalled = false;
    if (s_bInstalled)
        return true;
    HMODULE hModule = ::GetModuleHandleA(NULL);
    for (int i = 0; i < kCallKinds; ++i)
    {
        const Entry& entry = kEntries[i];
        g_bImported[i] = PatchImport(hModule, entry.pszDll, entry.pszName, entry.pfnHook, entry.ppfnReal);
    }
    // Every program with a window imports these two.
    s_bInstalled = g_bImported[static_cast<size_t>(Call::CreateWindowExA)] &&
                   g_bImported[static_cast<size_t>(Call::RbInsertBand)];
    return s_bInstalled;
}

bool FaultSeam::Imported(Call call)
{
    return call < Call::Count && g_bImported[static_cast<size_t>(call)];
}

void FaultSeam::Arm(Call fail, int nFailAt)
{
    g_counts = {};
    g_fail = fail;
    g_nFailAt = nFailAt;
    g_bInjected = false;
    g_nQuiet = 0;
    g_dwArmedThread = ::GetCurrentThreadId();
}

CallCounts FaultSeam::Disarm()
{
    g_dwArmedThread = 0;
    return g_counts;
}

bool FaultSeam::Injected()
{
    return g_bInjected;
}

FaultSeam::Quiet::Quiet()
{
    ++g_nQuiet;
}

FaultSeam::Quiet::~Quiet()
{
    --g_nQuiet;
}
