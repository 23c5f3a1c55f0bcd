/*
 * Answers questions about stacking, placement and pixels by running the host program xscreen once
 * per query and parsing the text it prints. RunTool carries each query: it starts the program
 * through the shell, polls a temporary file until the output is whole, and hands back the text
 * without its end mark. XWindowOf turns an HWND into the X id that the queries and the stacking
 * entries use. The stacking is a snapshot, so a caller with several comparisons can read it once
 * and pass it to WhyNotAbove. Only the tool's path and the Wine export's address are kept between
 * calls.
 */
#include "XScreen.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
const DWORD kToolTimeoutMs = 5000;

// The Unix path of a file of the Wine prefix's (Wine's own kernel32 export), empty when
// there is none.
std::string UnixPathOf(const std::string& strPath)
{
    typedef char*(CDECL * UnixFileNameFn)(LPCWSTR);
    // Looked up once. Where kernel32 lacks this export the pointer stays NULL, each path comes
    // back empty, and RunTool fails before it starts a process.
    static const UnixFileNameFn pfnUnixFileName = reinterpret_cast<UnixFileNameFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wszPath[MAX_PATH] = L"";
    if (pfnUnixFileName == NULL || !::MultiByteToWideChar(CP_ACP, 0, strPath.c_str(), -1, wszPath, MAX_PATH))
        return std::string();
    char* pszUnix = pfnUnixFileName(wszPath);
    if (pszUnix == NULL)
        return std::string();
    // Copied first, because the buffer belongs to the process heap and is freed on the next line.
    std::string strUnix(pszUnix);
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

// The host program, next to the test programs.
std::string ToolPath()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    std::string strPath(szPath);
    return UnixPathOf(strPath.substr(0, strPath.find_last_of("\\/") + 1) + "xscreen");
}

// Runs xscreen with these arguments; its output, or false when it did not run to its end.
// Wine passes a host program no pipe of the caller's and reports no exit code, so the
// program writes to a file through the shell, and ends its output with "end".
bool RunTool(const std::string& strArgs, std::string& strOutput)
{
    static const std::string strTool = ToolPath();
    char szDir[MAX_PATH] = "", szFile[MAX_PATH] = "";
    // With 0 as its number, GetTempFileNameA creates the file as well as naming it, so the paths
    // below that leave this function delete it.
    if (strTool.empty() || !::GetTempPathA(MAX_PATH, szDir) || !::GetTempFileNameA(szDir, "xsc", 0, szFile))
        return false;
    const std::string strUnixFile = UnixPathOf(szFile);
    // The double quotes keep the script one argument for sh, and the single quotes keep spaces in
    // the two paths. strArgs goes in bare so that the shell splits it into words. Errors join the
    // output, so the failure message below can show them.
    std::string strCommand = "/bin/sh -c \"exec '" + strTool + "' " + strArgs + " </dev/null >'" + strUnixFile +
                             "' 2>&1\"";
    // The program gets standard handles of its own (the null device), never the test's:
    // given the test's, a 64-bit test lost its own standard output partway through a soak.
    SECURITY_ATTRIBUTES sa = { sizeof(sa), NULL, TRUE };
    HANDLE hNull = ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                 OPEN_EXISTING, 0, NULL);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = hNull;
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted = hNull != INVALID_HANDLE_VALUE && !strUnixFile.empty() &&
                          ::CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    // The child has inherited its own copy of the handle, so this one can go whether or not the
    // start succeeded.
    if (hNull != INVALID_HANDLE_VALUE)
        ::CloseHandle(hNull);
    if (!bStarted)
    {
        ::DeleteFileA(szFile);
        std::fprintf(stderr, "XScreen: could not run %s\n", strCommand.c_str());
        return false;
    }
    // The process handle of a host program may be no handle at all: its output is
    // whole once it ends with "end".
    if (pi.hProcess != NULL)
        ::CloseHandle(pi.hProcess);
    if (pi.hThread != NULL)
        ::CloseHandle(pi.hThread);
    const std::string strEnd = "end\n";
    const DWORD dwStart = ::GetTickCount();
    bool bWhole = false;
    // Reads the file from its beginning each round, since the program may still be writing, and
    // tests the time only after a read, so there is at least one. xscreen prints its end mark only
    // on success; a failed request therefore costs the full kToolTimeoutMs before this gives up.
    for (;;)
    {
        strOutput.clear();
        // Sharing for write and delete lets this open succeed while the program still holds the
        // file for writing.
        HANDLE hFile = ::CreateFileA(szFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                     OPEN_EXISTING, 0, NULL);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            char buf[4096];
            DWORD cbRead = 0;
            while (::ReadFile(hFile, buf, sizeof(buf), &cbRead, NULL) && cbRead > 0)
                strOutput.append(buf, cbRead);
            ::CloseHandle(hFile);
        }
        bWhole = strOutput.size() >= strEnd.size() &&
                 strOutput.compare(strOutput.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
        if (bWhole || ::GetTickCount() - dwStart >= kToolTimeoutMs)
            break;
        ::Sleep(2);
    }
    ::DeleteFileA(szFile);
    if (!bWhole)
    {
        std::fprintf(stderr, "XScreen: %s said: %s\n", strCommand.c_str(), strOutput.c_str());
        return false;
    }
    // Drops the end mark, so callers parse result lines alone. A command that prints nothing else,
    // such as configure, leaves an empty string and still counts as success.
    strOutput.resize(strOutput.size() - strEnd.size());
    return true;
}

// The 0x prefix matters beyond the messages: xscreen reads window ids with base 0, which would
// take bare digits as decimal or octal.
std::string Hex(unsigned long n)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "0x%lx", n);
    return sz;
}
}

namespace XScreen
{
unsigned long XWindowOf(HWND hWnd)
{
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(::GetPropA(hWnd, "__wine_x11_whole_window")));
}

bool ReadStacking(std::vector<StackEntry>& stacking)
{
    std::string strOutput;
    if (!RunTool("stack", strOutput))
        return false;
    stacking.clear();
    std::istringstream lines(strOutput);
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        StackEntry entry = {};
        int nMapped = 0;
        long l = 0, t = 0, r = 0, b = 0;
        // Fits a line such as "0x1a00003 mapped=1 rect=0,0,640,480". One line that does not yield
        // all six values fails the whole read, and stacking may then hold the entries before it,
        // so callers use it only after true.
        if (std::sscanf(strLine.c_str(), "%lx mapped=%d rect=%ld,%ld,%ld,%ld", &entry.xid, &nMapped, &l, &t, &r, &b) != 6)
            return false;
        entry.bMapped = nMapped != 0;
        entry.rect = { l, t, r, b };
        stacking.push_back(entry);
    }
    return true;
}

// False has several causes: no X window for hWnd, a stacking that could not be read, a window not
// in the list, or one that is listed but unmapped.
bool IsMappedOnScreen(HWND hWnd)
{
    const unsigned long xid = XWindowOf(hWnd);
    std::vector<StackEntry> stacking;
    if (xid == 0 || !ReadStacking(stacking))
        return false;
    for (const StackEntry& entry : stacking)
    {
        if (entry.xid == xid)
            return entry.bMapped;
    }
    return false;
}

std::string WhyNotAbove(const std::vector<StackEntry>& stacking, HWND hWnd, HWND hWndBelow)
{
    const unsigned long xid = XWindowOf(hWnd), xidBelow = XWindowOf(hWndBelow);
    if (xid == 0 || xidBelow == 0)
        return "no X window shows " + std::string(xid == 0 ? "the upper window" : "the lower window");
    int nAt = -1, nBelowAt = -1;
    bool bMapped = false, bBelowMapped = false;
    // One pass finds both windows, so it does not stop at the first match. The index is the
    // height: the list runs from the bottom, and a larger index lies higher.
    for (size_t i = 0; i < stacking.size(); ++i)
    {
        if (stacking[i].xid == xid)
            nAt = static_cast<int>(i), bMapped = stacking[i].bMapped;
        if (stacking[i].xid == xidBelow)
            nBelowAt = static_cast<int>(i), bBelowMapped = stacking[i].bMapped;
    }
    // Position means nothing unless both windows are listed and mapped. Each id gets its own
    // reason, and a window that is in order gets none, so the text points at the one at fault.
    if (nAt < 0 || nBelowAt < 0 || !bMapped || !bBelowMapped)
        return "X windows " + Hex(xid) + (nAt < 0 ? " (not a child of the root)" : bMapped ? "" : " (unmapped)") + " and " +
               Hex(xidBelow) + (nBelowAt < 0 ? " (not a child of the root)" : bBelowMapped ? "" : " (unmapped)");
    if (nAt < nBelowAt)
        return "the X server stacks " + Hex(xid) + " at " + std::to_string(nAt) + ", below " + Hex(xidBelow) + " at " +
               std::to_string(nBelowAt) + " (from the bottom)";
    return std::string();
}

bool IsAboveOnScreen(HWND hWnd, HWND hWndBelow, std::string* pstrWhy)
{
    std::vector<StackEntry> stacking;
    // An empty text means success, so a failed read must supply a text of its own or it would pass
    // for "above".
    const std::string strWhy =
        ReadStacking(stacking) ? WhyNotAbove(stacking, hWnd, hWndBelow) : "the X server's stacking could not be read";
    if (pstrWhy != nullptr)
        *pstrWhy = strWhy;
    return strWhy.empty();
}

HWND ShownAt(POINT pt, const std::vector<HWND>& candidates)
{
    std::vector<StackEntry> stacking;
    if (!ReadStacking(stacking))
        return NULL;
    // Walks from the top down, and the first mapped window that holds pt decides. A candidate
    // lying beneath it is not looked for.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
    {
        // PtInRect leaves out the right and bottom edges, which suits rectangles built as left
        // plus width: 0,0,640,480 holds x 639 but not 640.
        if (!it->bMapped || !::PtInRect(&it->rect, pt))
            continue;
        for (HWND hWnd : candidates)
        {
            if (XWindowOf(hWnd) == it->xid)
                return hWnd;
        }
        return NULL; // another window shows there
    }
    return NULL;
}

// *prc is written only on success, so on false the caller's rectangle keeps its old value.
bool ReadPlace(HWND hWnd, RECT* prc)
{
    const unsigned long xid = XWindowOf(hWnd);
    std::string strOutput;
    long l = 0, t = 0, r = 0, b = 0;
    if (xid == 0 || !RunTool("place " + Hex(xid), strOutput) ||
        std::sscanf(strOutput.c_str(), "rect=%ld,%ld,%ld,%ld", &l, &t, &r, &b) != 4)
        return false;
    *prc = { l, t, r, b };
    return true;
}

bool SendConfigureNotify(HWND hWnd, const RECT& rc)
{
    const unsigned long xid = XWindowOf(hWnd);
    std::string strOutput;
    // xscreen takes a size, not corners: a rectangle 10,20,110,70 is sent as 10 20 100 50.
    return xid != 0 && RunTool("configure " + Hex(xid) + " " + std::to_string(rc.left) + " " + std::to_string(rc.top) +
                                   " " + std::to_string(rc.right - rc.left) + " " + std::to_string(rc.bottom - rc.top),
                               strOutput);
}

bool ReadPixels(const std::vector<POINT>& points, std::vector<COLORREF>& colours)
{
    std::string strArgs = "pixels";
    for (const POINT& pt : points)
        strArgs += " " + std::to_string(pt.x) + " " + std::to_string(pt.y);
    std::string strOutput;
    // An empty list is refused here, since xscreen takes pixels without a point for a bad command
    // line.
    if (points.empty() || !RunTool(strArgs, strOutput))
        return false;
    colours.clear();
    std::istringstream lines(strOutput);
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        // The text has red first, while a COLORREF holds red in its low byte: ff8000 becomes
        // RGB(255, 128, 0), which is 0x0080ff.
        const unsigned long rgb = std::strtoul(strLine.c_str(), NULL, 16);
        colours.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    // Colours match points by position, so a differing count would pair them wrongly and fails the
    // read.
    return colours.size() == points.size();
}

COLORREF PixelAt(POINT pt)
{
    std::vector<COLORREF> colours;
    // Each call runs the program once. For several points, one ReadPixels call needs a single run
    // and reads them closer together in time.
    return ReadPixels({ pt }, colours) ? colours[0] : CLR_INVALID;
}
}
