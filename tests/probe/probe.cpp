// probe: looks at and steers the top-level windows of another program on the
// same desktop (here: in the same Wine prefix and on the same X display).
//
//   probe wait TITLE [TIMEOUT_MS]   wait until a visible top-level window has
//                                   this title; print its line
//   probe gone TITLE [TIMEOUT_MS]   wait until no top-level window has it
//   probe close TITLE               post WM_CLOSE to that window
//   probe show TITLE minimize|restore|hide|show
//                                   ShowWindow on that window, as another
//                                   program may call it
//   probe activate TITLE            SetForegroundWindow on that window
//   probe raise TITLE               put that window on top (SetWindowPos,
//                                   without activating it)
//   probe topmost TITLE             make that window always on top
//                                   (HWND_TOPMOST, without activating it)
//   probe move TITLE X Y            move that window's top-left corner to
//                                   (X, Y) on the screen (SetWindowPos, as
//                                   another program may call it)
//   probe post TITLE MSG WPARAM LPARAM
//                                   post that message to that window (numbers
//                                   in C notation), as any program can
//   probe capture TITLE             the window that holds the mouse capture in
//                                   the thread of that window: its line, or
//                                   "capture=none"
//   probe tree TITLE                that window and all its descendants
//   probe toplevels TITLE           the visible top-level windows of the
//                                   process that owns that window
//   probe menu TITLE                that window's menu: one line per item of
//                                   the bar ("menu=I") and of its popups
//                                   ("menu=I.J"): id, separator, grayed,
//                                   checked, rect while on screen, text
//   probe bands TITLE               the bands of the first rebar in that
//                                   window, in band order: child window, its
//                                   id, hidden, the band's rect
//   probe buttons TITLE             the buttons of the first toolbar in that
//                                   window: command (0 for a separator),
//                                   separator, enabled, rect
//   probe fonts FAMILY...           check that each font family is installed
//   probe fixture TITLE             show a window with a menu and a rebar
//                                   whose two bands hold a button and a
//                                   toolbar, until it is closed (a known
//                                   window for checking the probe itself)
//   probe crash                     end by an access violation (to check that
//                                   a crash ends a program at once, with no
//                                   dialog waiting for a click)
//   probe letgo                     let go of every mouse button the desktop
//                                   holds down (SendInput); print the buttons
//                                   it let go of, or "letgo=none"
//
// TITLE may also be "@" and a window handle (as printed in hwnd=...), for
// windows without a title of their own, such as floating frames.
//
// menu, bands and buttons read what only the program itself can read (its
// menus, and records that its controls fill in through pointers) by a hook
// in probehook.dll, which must lie next to probe.exe (see probehook.cpp).
//
// Window lines are "key=value" fields separated by one space, the title last
// and quoted:
//   hwnd=0x00010042 parent=0x00000000 owner=0x00000000 depth=0 pid=0x20
//   id=0 class=ReBarWindow32 style=0x56008040 exstyle=0x00000000 visible=1
//   enabled=1 rect=0,0,640,26 client=0,0,640,26 bands=2 xid=0x400001 title="..."
// rect is the window rectangle and client the client area, both in screen
// coordinates as left,top,right,bottom. bands appears on rebars only; xid, on
// top-level windows only, is the X window that shows it (0x0 when none does).
//
// Exit status: 0 done, 1 not found or timed out, 2 bad command line.

#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "probehook.h"
#include "quoted.h"

namespace {

constexpr DWORD kDefaultTimeoutMs = 10000;
constexpr DWORD kPollMs = 50;

std::string WindowText(HWND hwnd)
{
    char buf[512] = "";
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

std::string ClassOf(HWND hwnd)
{
    char buf[256] = "";
    GetClassNameA(hwnd, buf, sizeof buf);
    return buf;
}


void PrintWindow(HWND hwnd, int depth)
{
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    if (parent == GetDesktopWindow())
        parent = nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);

    RECT rc{};
    GetWindowRect(hwnd, &rc);
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);

    const std::string cls = ClassOf(hwnd);
    std::printf("hwnd=0x%08" PRIXPTR " parent=0x%08" PRIXPTR " owner=0x%08" PRIXPTR " depth=%d pid=0x%lX id=%ld"
                " class=%s style=0x%08lX exstyle=0x%08lX visible=%d enabled=%d"
                " rect=%ld,%ld,%ld,%ld client=%ld,%ld,%ld,%ld",
                reinterpret_cast<uintptr_t>(hwnd), reinterpret_cast<uintptr_t>(parent),
                reinterpret_cast<uintptr_t>(GetWindow(hwnd, GW_OWNER)),
                depth, pid, static_cast<long>(GetWindowLongPtrA(hwnd, GWLP_ID)),
                cls.c_str(),
                static_cast<unsigned long>(GetWindowLongPtrA(hwnd, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)),
                IsWindowVisible(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0,
                rc.left, rc.top, rc.right, rc.bottom,
                client.left, client.top, client.right, client.bottom);
    if (cls == REBARCLASSNAMEA) {
        DWORD_PTR count = 0;
        if (SendMessageTimeoutA(hwnd, RB_GETBANDCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count))
            std::printf(" bands=%lu", static_cast<unsigned long>(count));
        else
            std::printf(" bands=?");
    }
    // The X window that shows a top-level window, where Wine's X11 driver keeps it.
    if (parent == nullptr)
        std::printf(" xid=0x%" PRIxPTR, reinterpret_cast<uintptr_t>(GetPropA(hwnd, "__wine_x11_whole_window")));
    std::printf(" title=%s\n", Quoted(WindowText(hwnd)).c_str());
}

void PrintTree(HWND hwnd, int depth)
{
    PrintWindow(hwnd, depth);
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        PrintTree(child, depth + 1);
}

HWND FindTopLevel(const char* title, bool visibleOnly)
{
    if (title[0] == '@') {
        HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(title + 1, nullptr, 16)));
        return IsWindow(hwnd) && (!visibleOnly || IsWindowVisible(hwnd)) ? hwnd : nullptr;
    }
    // FindWindow gives the first match in z-order; prefer a visible one.
    for (HWND hwnd = FindWindowExA(nullptr, nullptr, nullptr, title); hwnd;
         hwnd = FindWindowExA(nullptr, hwnd, nullptr, title)) {
        if (!visibleOnly || IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

HWND FindOrComplain(const char* title)
{
    HWND hwnd = FindTopLevel(title, false);
    if (!hwnd)
        std::fprintf(stderr, "probe: no window titled %s\n", Quoted(title).c_str());
    return hwnd;
}

DWORD ParseTimeout(int argc, char** argv, int index)
{
    return argc > index ? std::strtoul(argv[index], nullptr, 0) : kDefaultTimeoutMs;
}

int CmdWait(const char* title, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND hwnd = FindTopLevel(title, true)) {
            PrintWindow(hwnd, 0);
            return 0;
        }
        if (GetTickCount() - start >= timeoutMs)
            break;
        Sleep(kPollMs);
    }
    std::fprintf(stderr, "probe: no visible window titled %s after %lu ms\n",
                 Quoted(title).c_str(), timeoutMs);
    return 1;
}

int CmdGone(const char* title, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (FindTopLevel(title, false)) {
        if (GetTickCount() - start >= timeoutMs) {
            std::fprintf(stderr, "probe: window titled %s still there after %lu ms\n",
                         Quoted(title).c_str(), timeoutMs);
            return 1;
        }
        Sleep(kPollMs);
    }
    return 0;
}

int CmdClose(const char* title)
{
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    return PostMessageA(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
}

int CmdShow(const char* title, const char* how)
{
    const std::string verb = how;
    const int cmd = verb == "minimize" ? SW_MINIMIZE : verb == "restore" ? SW_RESTORE
                  : verb == "hide" ? SW_HIDE : verb == "show" ? SW_SHOW : -1;
    if (cmd < 0)
        return 2;
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, cmd);
    return 0;
}

int CmdActivate(const char* title)
{
    HWND hwnd = FindOrComplain(title);
    return hwnd && SetForegroundWindow(hwnd) ? 0 : 1;
}

int CmdRaise(const char* title, HWND insertAfter)
{
    HWND hwnd = FindOrComplain(title);
    return hwnd && SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) ? 0 : 1;
}

int CmdMove(const char* title, const char* x, const char* y)
{
    HWND hwnd = FindOrComplain(title);
    return hwnd && SetWindowPos(hwnd, nullptr, std::atoi(x), std::atoi(y), 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

int CmdPost(const char* title, const char* message, const char* wParam, const char* lParam)
{
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    const UINT msg = static_cast<UINT>(std::strtoul(message, nullptr, 0));
    const WPARAM w = static_cast<WPARAM>(std::strtoull(wParam, nullptr, 0));
    const LPARAM l = static_cast<LPARAM>(std::strtoll(lParam, nullptr, 0));
    return PostMessageA(hwnd, msg, w, l) ? 0 : 1;
}

int CmdCapture(const char* title)
{
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info))
        return 1;
    if (!info.hwndCapture) {
        std::printf("capture=none\n");
        return 0;
    }
    PrintWindow(info.hwndCapture, 0);
    return 0;
}

int CmdTree(const char* title)
{
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    PrintTree(hwnd, 0);
    return 0;
}

struct TopLevelSearch {
    DWORD pid;
};

BOOL CALLBACK PrintIfSameProcess(HWND hwnd, LPARAM lParam)
{
    const auto* search = reinterpret_cast<const TopLevelSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && IsWindowVisible(hwnd))
        PrintWindow(hwnd, 0);
    return TRUE;
}

int CmdTopLevels(const char* title)
{
    HWND hwnd = FindOrComplain(title);
    if (!hwnd)
        return 1;
    TopLevelSearch search{0};
    GetWindowThreadProcessId(hwnd, &search.pid);
    EnumWindows(PrintIfSameProcess, reinterpret_cast<LPARAM>(&search));
    return 0;
}

// The report that probehook.dll sends back from inside the program.
std::string g_report;
bool g_reported = false;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData == kProbeReportTag && data->cbData > 0) {
            g_report.assign(static_cast<const char*>(data->lpData), data->cbData - 1);
            g_reported = true;
            return TRUE;
        }
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::string ProbeDirectory()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

int CmdQuery(const char* title, ProbeQuery query)
{
    HWND target = FindOrComplain(title);
    if (!target)
        return 1;
    const std::string dllPath = ProbeDirectory() + kProbeHookDll;
    HMODULE dll = LoadLibraryA(dllPath.c_str());
    auto* hookProc = dll ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll, kProbeHookProc))) : nullptr;
    if (!hookProc) {
        std::fprintf(stderr, "probe: cannot load %s\n", dllPath.c_str());
        return 1;
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = ReceiverProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ProbeReceiver";
    RegisterClassA(&wc);
    HWND receiver = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    wc.hInstance, nullptr);
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, hookProc, dll, GetWindowThreadProcessId(target, nullptr));
    if (!receiver || !hook) {
        std::fprintf(stderr, "probe: cannot hook the window's thread\n");
        return 1;
    }
    // The answer comes back as a sent message, which is taken while this send waits.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(target, RegisterWindowMessageA(kProbeQueryMessage),
                        reinterpret_cast<WPARAM>(receiver), static_cast<LPARAM>(query),
                        SMTO_NORMAL, kDefaultTimeoutMs, &result);
    UnhookWindowsHookEx(hook);
    DestroyWindow(receiver);
    if (!g_reported) {
        std::fprintf(stderr, "probe: no answer from the window titled %s\n", Quoted(title).c_str());
        return 1;
    }
    std::fputs(g_report.c_str(), stdout);
    return 0;
}

int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<bool*>(lParam) = true;
    return 0;
}

int CmdFonts(int count, char** families)
{
    HDC dc = GetDC(nullptr);
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        LOGFONTA lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(lf.lfFaceName, families[i], LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExA(dc, &lf, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
        std::printf("font=%s %s\n", Quoted(families[i]).c_str(), found ? "installed" : "missing");
        if (!found)
            ++missing;
    }
    ReleaseDC(nullptr, dc);
    return missing ? 1 : 0;
}

LRESULT CALLBACK FixtureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        if (HWND rebar = GetDlgItem(hwnd, 1))
            SendMessageA(rebar, WM_SIZE, 0, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void AddFixtureBand(HWND rebar, HWND child, const char* text, UINT width)
{
    REBARBANDINFOA band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    band.fStyle = RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE;
    band.lpText = const_cast<char*>(text);
    band.hwndChild = child;
    band.cxMinChild = 40;
    band.cyMinChild = 22;
    band.cx = width;
    SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

int CmdFixture(const char* title)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = FixtureProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ProbeFixture";
    if (!RegisterClassA(&wc))
        return 1;

    HWND frame = CreateWindowExA(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW,
                                 100, 100, 480, 240, nullptr, nullptr, instance, nullptr);
    if (!frame)
        return 1;
    HWND rebar = CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                     RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER,
                                 0, 0, 0, 0, frame, reinterpret_cast<HMENU>(1), instance, nullptr);
    if (!rebar)
        return 1;
    AddFixtureBand(rebar, CreateWindowExA(0, "BUTTON", "One", WS_CHILD | BS_PUSHBUTTON, 0, 0, 60, 22,
                                          rebar, reinterpret_cast<HMENU>(2), instance, nullptr),
                   "First", 200);
    HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_FLAT | TBSTYLE_LIST |
                                       CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                                   0, 0, 120, 22, rebar, reinterpret_cast<HMENU>(3), instance, nullptr);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[3]{};
    buttons[0] = {I_IMAGENONE, 11, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, reinterpret_cast<INT_PTR>("On")};
    buttons[1] = {0, 0, 0, TBSTYLE_SEP, {}, 0, 0};
    buttons[2] = {I_IMAGENONE, 12, 0, TBSTYLE_BUTTON, {}, 0, reinterpret_cast<INT_PTR>("Off")};
    SendMessageA(toolbar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
    AddFixtureBand(rebar, toolbar, "Second", 200);

    // A menu: one popup with a checked item, a separator and a grayed item.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING | MF_CHECKED, 21, "&Checked");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING | MF_GRAYED, 22, "&Grayed");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Probe");
    SetMenu(frame, bar);

    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// Wine's record of the buttons outlives the program that pressed them: one that ends
// with a button down leaves it down for the whole desktop, and the X server, which has
// let go of it, never sends the release to a Wine window. The next program on that
// desktop would find the button held.
int CmdLetGo()
{
    struct PhysicalButton
    {
        const char* name;
        int vkUnswapped;
        int vkSwapped;
        DWORD upFlag;
    };
    const PhysicalButton buttons[] = {
        {"left", VK_LBUTTON, VK_RBUTTON, MOUSEEVENTF_LEFTUP},
        {"right", VK_RBUTTON, VK_LBUTTON, MOUSEEVENTF_RIGHTUP},
        {"middle", VK_MBUTTON, VK_MBUTTON, MOUSEEVENTF_MIDDLEUP},
    };
    // The asynchronous state is by logical button: the physical left is VK_RBUTTON when
    // the buttons are swapped.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    std::string released;
    for (const PhysicalButton& button : buttons) {
        if ((GetAsyncKeyState(swapped ? button.vkSwapped : button.vkUnswapped) & 0x8000) == 0)
            continue;
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = button.upFlag;
        if (SendInput(1, &input, sizeof(input)) != 1)
            return 1;
        released += released.empty() ? "letgo=" : ",";
        released += button.name;
    }
    std::printf("%s\n", released.empty() ? "letgo=none" : released.c_str());
    return 0;
}

int CmdCrash()
{
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: probe wait TITLE [TIMEOUT_MS]\n"
                 "       probe gone TITLE [TIMEOUT_MS]\n"
                 "       probe close TITLE\n"
                 "       probe show TITLE minimize|restore|hide|show\n"
                 "       probe activate|raise TITLE\n"
                 "       probe move TITLE X Y\n"
                 "       probe post TITLE MSG WPARAM LPARAM\n"
                 "       probe capture TITLE\n"
                 "       probe tree TITLE\n"
                 "       probe toplevels TITLE\n"
                 "       probe menu|bands|buttons TITLE\n"
                 "       probe fonts FAMILY...\n"
                 "       probe fixture TITLE\n"
                 "       probe crash\n"
                 "       probe letgo\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Plain "\n" line ends, whatever reads the output.
    _setmode(_fileno(stdout), _O_BINARY);
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);

    if (argc == 2 && std::strcmp(argv[1], "crash") == 0)
        return CmdCrash();
    if (argc == 2 && std::strcmp(argv[1], "letgo") == 0)
        return CmdLetGo();
    if (argc < 3)
        return Usage();
    const std::string cmd = argv[1];
    const char* title = argv[2];
    if (cmd == "wait")
        return CmdWait(title, ParseTimeout(argc, argv, 3));
    if (cmd == "gone")
        return CmdGone(title, ParseTimeout(argc, argv, 3));
    if (cmd == "close")
        return CmdClose(title);
    if (cmd == "show" && argc >= 4)
        return CmdShow(title, argv[3]);
    if (cmd == "activate")
        return CmdActivate(title);
    if (cmd == "raise")
        return CmdRaise(title, HWND_TOP);
    if (cmd == "topmost")
        return CmdRaise(title, HWND_TOPMOST);
    if (cmd == "move" && argc == 5)
        return CmdMove(title, argv[3], argv[4]);
    if (cmd == "post" && argc == 6)
        return CmdPost(title, argv[3], argv[4], argv[5]);
    if (cmd == "capture")
        return CmdCapture(title);
    if (cmd == "tree")
        return CmdTree(title);
    if (cmd == "toplevels")
        return CmdTopLevels(title);
    if (cmd == "menu")
        return CmdQuery(title, ProbeQuery::Menu);
    if (cmd == "bands")
        return CmdQuery(title, ProbeQuery::Bands);
    if (cmd == "buttons")
        return CmdQuery(title, ProbeQuery::Buttons);
    if (cmd == "fonts")
        return CmdFonts(argc - 2, argv + 2);
    if (cmd == "fixture")
        return CmdFixture(title);
    return Usage();
}
