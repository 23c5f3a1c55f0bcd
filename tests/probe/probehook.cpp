// probehook.dll: the part of probe.exe that runs inside the program it looks at.
//
// A program's menus, and the records its rebar and toolbar fill in through
// pointers, can only be read from inside that program's process. probe.exe
// loads this DLL, sets ProbeHookProc as a WH_CALLWNDPROC hook on the thread of
// the window it asks about (the system then loads the DLL into that process)
// and sends the window the registered message "MorvaneProbeQuery" with the
// probe's receiving window in wParam and the query in lParam. The hook answers
// on the program's own thread with the lines of the report in one WM_COPYDATA
// sent back to the receiving window.

#include <windows.h>
#include <commctrl.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "probehook.h"
#include "quoted.h"

namespace {

std::string RectField(const char* name, const RECT& rc)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, " %s=%ld,%ld,%ld,%ld", name, rc.left, rc.top, rc.right, rc.bottom);
    return buf;
}

RECT ClientToScreenRect(HWND hwnd, RECT rc)
{
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// One line per menu item: the bar's items as "menu=I", the items of their
// popups as "menu=I.J". rect (screen) is there while the item is on screen.
void ReportMenu(HWND hwnd, HMENU menu, const std::string& prefix, std::string& out)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, i, TRUE, &mii))
            continue;
        const std::string index = prefix + std::to_string(i);
        char fields[128];
        std::snprintf(fields, sizeof fields, "menu=%s id=%u separator=%d grayed=%d checked=%d",
                      index.c_str(), mii.hSubMenu ? 0u : mii.wID, (mii.fType & MFT_SEPARATOR) ? 1 : 0,
                      (mii.fState & MFS_GRAYED) ? 1 : 0, (mii.fState & MFS_CHECKED) ? 1 : 0);
        out += fields;
        RECT rc{};
        if (GetMenuItemRect(prefix.empty() ? hwnd : nullptr, menu, i, &rc))
            out += RectField("rect", rc);
        out += " text=" + Quoted(text) + "\n";
        if (mii.hSubMenu)
            ReportMenu(hwnd, mii.hSubMenu, index + ".", out);
    }
}

HWND FindDescendant(HWND parent, const char* className)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[64] = "";
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, className) == 0)
            return child;
        if (HWND found = FindDescendant(child, className))
            return found;
    }
    return nullptr;
}

// One line per band of the first rebar in the window, in band order.
void ReportBands(HWND hwnd, std::string& out)
{
    HWND rebar = FindDescendant(hwnd, REBARCLASSNAMEA);
    if (!rebar)
        return;
    const UINT count = static_cast<UINT>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    for (UINT i = 0; i < count; ++i) {
        REBARBANDINFOA band{};
        band.cbSize = REBARBANDINFOA_V3_SIZE;
        band.fMask = RBBIM_CHILD | RBBIM_STYLE;
        SendMessageA(rebar, RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&band));
        RECT rc{};
        SendMessageA(rebar, RB_GETRECT, i, reinterpret_cast<LPARAM>(&rc));
        char fields[160];
        std::snprintf(fields, sizeof fields, "band=%u child=0x%08" PRIXPTR " id=%ld hidden=%d", i,
                      reinterpret_cast<uintptr_t>(band.hwndChild),
                      band.hwndChild ? static_cast<long>(GetDlgCtrlID(band.hwndChild)) : 0L,
                      (band.fStyle & RBBS_HIDDEN) ? 1 : 0);
        out += fields + RectField("rect", ClientToScreenRect(rebar, rc)) + "\n";
    }
}

// One line per button of the first toolbar in the window.
void ReportButtons(HWND hwnd, std::string& out)
{
    HWND toolbar = FindDescendant(hwnd, TOOLBARCLASSNAMEA);
    if (!toolbar)
        return;
    const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        RECT rc{};
        SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        char fields[128];
        std::snprintf(fields, sizeof fields, "button=%d command=%d separator=%d enabled=%d", i,
                      button.idCommand, (button.fsStyle & TBSTYLE_SEP) ? 1 : 0,
                      (button.fsState & TBSTATE_ENABLED) ? 1 : 0);
        out += fields + RectField("rect", ClientToScreenRect(toolbar, rc)) + "\n";
    }
}

std::string Report(HWND hwnd, ProbeQuery query)
{
    std::string out;
    switch (query) {
    case ProbeQuery::Menu:
        if (HMENU menu = GetMenu(hwnd))
            ReportMenu(hwnd, menu, "", out);
        break;
    case ProbeQuery::Bands:
        ReportBands(hwnd, out);
        break;
    case ProbeQuery::Buttons:
        ReportButtons(hwnd, out);
        break;
    }
    return out;
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT queryMessage = RegisterWindowMessageA(kProbeQueryMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == queryMessage) {
        const std::string text = Report(call->hwnd, static_cast<ProbeQuery>(call->lParam));
        COPYDATASTRUCT data{};
        data.dwData = kProbeReportTag;
        data.cbData = static_cast<DWORD>(text.size() + 1);
        data.lpData = const_cast<char*>(text.c_str());
        SendMessageA(reinterpret_cast<HWND>(call->wParam), WM_COPYDATA,
                     reinterpret_cast<WPARAM>(call->hwnd), reinterpret_cast<LPARAM>(&data));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
