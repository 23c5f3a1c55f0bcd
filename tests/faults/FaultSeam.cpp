#include "FaultSeam.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <fstream>
#include <iterator>
#include <map>
#include <windows.h>
#include <commctrl.h>

namespace
{
// Two steps, so that a name the headers map to another (SetWindowLongPtrA is
// SetWindowLongA in a 32-bit program) becomes the name the table imports.
#define FAULT_SEAM_NAME(f) FAULT_SEAM_STRING(f)
#define FAULT_SEAM_STRING(f) #f

struct Row
{
    const char* pszModule;
    const char* pszName;
    DWORD dwError; // set when the call fails; 0: the call sets none
};
#define FAULT_SEAM_FUNCTION_ROW(module, function, failure, error) { #module ".dll", FAULT_SEAM_NAME(function), error },
#define FAULT_SEAM_MESSAGE_ROW(message) { "user32.dll", #message, 0 },
const Row kRows[] = { FAULT_SEAM_FUNCTIONS(FAULT_SEAM_FUNCTION_ROW) FAULT_SEAM_REBAR_MESSAGES(FAULT_SEAM_MESSAGE_ROW) };
#undef FAULT_SEAM_FUNCTION_ROW
#undef FAULT_SEAM_MESSAGE_ROW
static_assert(sizeof(kRows) / sizeof(kRows[0]) == static_cast<size_t>(Call::Count), "one row per kind of call");

// What the armed thread has called since Arm. Only that thread changes it.
struct Recording
{
    std::vector<SiteCalls> sites;        // in the order of their first call
    std::map<CallSite, size_t> indexOf;  // into sites
    CallSite fail;
    bool bFailing = false;
    bool bInjected = false;
};
std::atomic<DWORD> g_dwArmedThread{ 0 };
Recording g_recording;

// The program's image, which all of its code lies in.
struct Image
{
    uintptr_t base;
    uintptr_t size;
};
Image ProgramImage()
{
    HMODULE hModule = ::GetModuleHandleA(NULL);
    const BYTE* pBase = reinterpret_cast<const BYTE*>(hModule);
    const IMAGE_NT_HEADERS* pNt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase)->e_lfanew);
    return { reinterpret_cast<uintptr_t>(pBase), pNt->OptionalHeader.SizeOfImage };
}

// The site of a call whose hook returns to pReturn: that return address and the next
// ones in the program's own code outward, kSiteFrames in all. One alone would not tell
// the callers of the class library's thin wrappers (CWnd::GetWindowRect) apart. The
// platform's frames between them (a window procedure's callers) are passed over.
CallSite SiteOf(Call call, void* pReturn)
{
    static const Image image = ProgramImage();
    CallSite site;
    site.call = call;
    void* frames[32] = {};
    const USHORT nFrames = ::RtlCaptureStackBackTrace(0, 32, frames, NULL);
    USHORT i = 0;
    while (i < nFrames && frames[i] != pReturn)
        ++i;
    if (i == nFrames)
    {
        // The walk did not reach the hook's caller: the one return address known.
        site.frames[0] = reinterpret_cast<uintptr_t>(pReturn) - image.base;
        return site;
    }
    size_t nFound = 0;
    for (; i < nFrames && nFound < site.frames.size(); ++i)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(frames[i]);
        if (address - image.base < image.size)
            site.frames[nFound++] = address - image.base;
    }
    return site;
}

bool FailsNow(Call call, void* pReturn)
{
    if (g_dwArmedThread.load() != ::GetCurrentThreadId())
        return false;
    Recording& rec = g_recording;
    const CallSite site = SiteOf(call, pReturn);
    const auto found = rec.indexOf.find(site);
    if (found != rec.indexOf.end())
    {
        ++rec.sites[found->second].nCalls;
        return false;
    }
    rec.indexOf.emplace(site, rec.sites.size());
    rec.sites.push_back({ site, 1 });
    if (!rec.bFailing || site != rec.fail)
        return false;
    rec.bInjected = true;
    if (const DWORD dwError = kRows[static_cast<size_t>(call)].dwError)
        ::SetLastError(dwError);
    return true;
}

// The real functions, as the import table held them, by kind; SendMessageA's apart,
// the rebar's messages share it.
void* g_pfnReal[static_cast<size_t>(Call::Count)] = {};
void* g_pfnRealSendMessageA = nullptr;

// What a function answers when it fails, from its row.
template <Call call>
struct FailureResult;
#define FAULT_SEAM_FAILURE(module, function, failure, error) \
    template <>                                               \
    struct FailureResult<Call::k##function>                   \
    {                                                         \
        template <typename R>                                 \
        static R Of()                                         \
        {                                                     \
            return failure;                                   \
        }                                                     \
    };
FAULT_SEAM_FUNCTIONS(FAULT_SEAM_FAILURE)
#undef FAULT_SEAM_FAILURE

// What a call leaves behind when it fails, besides its result: nothing, but a paint's
// record, which is left empty.
template <Call call, typename... A>
void LeaveAfterFailing(A...)
{
}
template <>
void LeaveAfterFailing<Call::kBeginPaint, HWND, LPPAINTSTRUCT>(HWND, LPPAINTSTRUCT lpPaint)
{
    memset(lpPaint, 0, sizeof(*lpPaint));
}

// The hook of a function of the table, made from the function's own type.
template <Call call, typename F>
struct Hook;
template <Call call, typename R, typename... A>
struct Hook<call, R(WINAPI*)(A...)>
{
    static R WINAPI Function(A... args)
    {
        if (FailsNow(call, __builtin_return_address(0)))
        {
            LeaveAfterFailing<call, A...>(args...);
            return FailureResult<call>::template Of<R>();
        }
        return reinterpret_cast<R(WINAPI*)(A...)>(g_pfnReal[static_cast<size_t>(call)])(args...);
    }
};

bool IsReBar(HWND hWnd)
{
    char szClass[32] = "";
    return ::GetClassNameA(hWnd, szClass, sizeof(szClass)) != 0 && lstrcmpiA(szClass, REBARCLASSNAMEA) == 0;
}

// The rebar's messages fail as the control fails them: answered 0, no error set.
LRESULT WINAPI HookSendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Call call = Call::Count;
    switch (Msg)
    {
#define FAULT_SEAM_MESSAGE_CASE(message) \
    case message: call = Call::k##message; break;
        FAULT_SEAM_REBAR_MESSAGES(FAULT_SEAM_MESSAGE_CASE)
#undef FAULT_SEAM_MESSAGE_CASE
    default: break;
    }
    if (call != Call::Count && g_dwArmedThread.load() == ::GetCurrentThreadId() && IsReBar(hWnd) &&
        FailsNow(call, __builtin_return_address(0)))
        return 0;
    return reinterpret_cast<decltype(&::SendMessageA)>(g_pfnRealSendMessageA)(hWnd, Msg, wParam, lParam);
}

// Where each kind of call is patched: the import, its hook, where the real function is kept.
struct Patch
{
    const char* pszImport;
    void* pfnHook;
    void** ppfnReal;
};
#define FAULT_SEAM_FUNCTION_PATCH(module, function, failure, error)                                       \
    { FAULT_SEAM_NAME(function), reinterpret_cast<void*>(&Hook<Call::k##function, decltype(&::function)>::Function), \
      &g_pfnReal[static_cast<size_t>(Call::k##function)] },
#define FAULT_SEAM_MESSAGE_PATCH(message) \
    { "SendMessageA", reinterpret_cast<void*>(&HookSendMessageA), &g_pfnRealSendMessageA },
const Patch kPatches[] = { FAULT_SEAM_FUNCTIONS(FAULT_SEAM_FUNCTION_PATCH)
                               FAULT_SEAM_REBAR_MESSAGES(FAULT_SEAM_MESSAGE_PATCH) };
#undef FAULT_SEAM_FUNCTION_PATCH
#undef FAULT_SEAM_MESSAGE_PATCH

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
}

const char* CallName(Call call)
{
    return call < Call::Count ? kRows[static_cast<size_t>(call)].pszName : "none";
}

namespace
{
// The program's functions, from the symbol table its file keeps (the linker keeps one
// unless told to strip it), by where they start in the image.
class FunctionNames
{
    using Start = std::pair<uintptr_t, std::string>; // where a function starts, its name

public:
    FunctionNames()
    {
        char szPath[MAX_PATH] = "";
        ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
        std::ifstream file(szPath, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() < sizeof(IMAGE_DOS_HEADER))
            return;
        const char* pFile = bytes.data();
        const LONG lNt = reinterpret_cast<const IMAGE_DOS_HEADER*>(pFile)->e_lfanew;
        if (lNt <= 0 || bytes.size() < lNt + sizeof(IMAGE_NT_HEADERS))
            return;
        const IMAGE_FILE_HEADER& header = reinterpret_cast<const IMAGE_NT_HEADERS*>(pFile + lNt)->FileHeader;
        const IMAGE_SECTION_HEADER* pSections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            pFile + lNt + offsetof(IMAGE_NT_HEADERS, OptionalHeader) + header.SizeOfOptionalHeader);
        const size_t nSymbolsEnd = header.PointerToSymbolTable + size_t(header.NumberOfSymbols) * IMAGE_SIZEOF_SYMBOL;
        if (header.PointerToSymbolTable == 0 || bytes.size() < nSymbolsEnd)
            return;
        const char* pStrings = pFile + nSymbolsEnd;
        for (DWORD i = 0; i < header.NumberOfSymbols; ++i)
        {
            const IMAGE_SYMBOL& symbol =
                *reinterpret_cast<const IMAGE_SYMBOL*>(pFile + header.PointerToSymbolTable + i * IMAGE_SIZEOF_SYMBOL);
            if (ISFCN(symbol.Type) && symbol.SectionNumber > 0 && symbol.SectionNumber <= header.NumberOfSections)
            {
                std::string name = symbol.N.Name.Short != 0
                                       ? std::string(reinterpret_cast<const char*>(symbol.N.ShortName),
                                                     strnlen(reinterpret_cast<const char*>(symbol.N.ShortName), 8))
                                       : std::string(pStrings + symbol.N.Name.Long);
                m_starts.push_back({ pSections[symbol.SectionNumber - 1].VirtualAddress + symbol.Value, Readable(name) });
            }
            i += symbol.NumberOfAuxSymbols;
        }
        std::sort(m_starts.begin(), m_starts.end());
    }

    // "CQuindle::OnMouseMove+0x4f" for an offset into the image; the offset as it is
    // when no function is known.
    std::string At(uintptr_t offset) const
    {
        char szOffset[24];
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset,
                                            [](uintptr_t value, const Start& start) { return value < start.first; });
        if (after == m_starts.begin())
        {
            snprintf(szOffset, sizeof(szOffset), "+0x%llx", static_cast<unsigned long long>(offset));
            return szOffset;
        }
        const auto& start = *std::prev(after);
        snprintf(szOffset, sizeof(szOffset), "+0x%llx", static_cast<unsigned long long>(offset - start.first));
        return start.second + szOffset;
    }

private:
    // A mangled name as the source writes it, without its parameters.
    static std::string Readable(std::string name)
    {
        if (sizeof(void*) == 4 && !name.empty() && name[0] == '_')
            name.erase(0, 1); // the 32-bit prefix
        const size_t nAt = name.find('@');
        if (nAt != std::string::npos && nAt > 0)
            name.erase(nAt); // a __stdcall function's argument size
        int nStatus = 0;
        char* pszReadable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &nStatus);
        if (nStatus == 0 && pszReadable != nullptr)
        {
            name = pszReadable;
            const size_t nParams = name.find('(');
            if (nParams != std::string::npos)
                name.erase(nParams);
        }
        free(pszReadable);
        return name;
    }

    std::vector<Start> m_starts;
};
}

std::string DescribeSite(const CallSite& site)
{
    static const FunctionNames names;
    std::string text = CallName(site.call);
    const char* pszJoin = " in ";
    for (uintptr_t frame : site.frames)
    {
        if (frame == 0)
            break;
        text += pszJoin + names.At(frame);
        pszJoin = " < ";
    }
    return text;
}

bool FaultSeam::Install()
{
    static bool s_bInstalled = false;
    if (s_bInstalled)
        return true;
    // A function the program does not import, none of its code can call; every program
    // with a window imports these two.
    HMODULE hModule = ::GetModuleHandleA(NULL);
    bool bWindows = false, bMessages = false;
    for (size_t i = 0; i < static_cast<size_t>(Call::Count); ++i)
    {
        const Patch& patch = kPatches[i];
        const bool bPatched = PatchImport(hModule, kRows[i].pszModule, patch.pszImport, patch.pfnHook, patch.ppfnReal);
        bWindows = bWindows || (bPatched && static_cast<Call>(i) == Call::kCreateWindowExA);
        bMessages = bMessages || (bPatched && patch.pfnHook == reinterpret_cast<void*>(&HookSendMessageA));
    }
    s_bInstalled = bWindows && bMessages;
    return s_bInstalled;
}

void FaultSeam::Arm(const CallSite* pFail)
{
    g_recording = Recording();
    g_recording.bFailing = pFail != nullptr;
    if (pFail != nullptr)
        g_recording.fail = *pFail;
    g_dwArmedThread = ::GetCurrentThreadId();
}

std::vector<SiteCalls> FaultSeam::Disarm()
{
    g_dwArmedThread = 0;
    return g_recording.sites;
}

bool FaultSeam::Injected()
{
    return g_recording.bInjected;
}
