// The main frame's menu and accelerator table as compiled into this program:
// the menu template read item by item and the menu the system loads from it,
// and the accelerator table both as the system copies it out and as stored.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "resource_bytes.h"
#include "afxres.h"
#include "resource.h"

using namespace restest;

namespace {

// The common form for the expected menu, the parsed template and the loaded menu, so one function
// can compare them. The disabled flag is filled only from the template.
struct MenuNode {
    std::string text;  // empty for a separator
    UINT id = 0;       // 0 for pop-ups and separators
    bool separator = false;
    bool grayed = false, disabled = false, checked = false;
    std::vector<MenuNode> children;  // non-empty only for pop-ups
    bool popup = false;
};

// These builders leave the state flags false. ExpectSameMenu does not read them from the expected
// side, but requires the other side to be clear.
MenuNode Item(const char* text, UINT id) { MenuNode n; n.text = text; n.id = id; return n; }
MenuNode Separator() { MenuNode n; n.separator = true; return n; }
MenuNode Popup(const char* text, std::vector<MenuNode> children) {
    MenuNode n; n.text = text; n.popup = true; n.children = std::move(children); return n;
}

std::vector<MenuNode> ExpectedMenu() {
    return {
        Popup("&File", {Item("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Separator(),
                        Item("Cu&t\tCtrl+X", ID_EDIT_CUT), Item("&Copy\tCtrl+C", ID_EDIT_COPY),
                        Item("&Paste\tCtrl+V", ID_EDIT_PASTE)}),
        Popup("&View", {Item("&Toolbar", ID_VIEW_TOOLBAR)}),
        Popup("&Help", {Item("&About Morvane...", ID_APP_ABOUT)}),
    };
}

// Reads one level of a MENUITEMTEMPLATE list, up to and including its MF_END item.
std::vector<MenuNode> ParseMenuLevel(ByteReader& r, int depth) {
    std::vector<MenuNode> items;
    for (;;) {
        // Reads past the end yield zeros, and a zero option has no MF_END, so without this check a
        // cut-off template would loop forever.
        if (r.overran() || depth > 4) { ADD_FAILURE() << "menu template runs off its end"; break; }
        WORD option = r.word();
        MenuNode n;
        n.popup = (option & MF_POPUP) != 0;
        n.grayed = (option & MF_GRAYED) != 0;
        n.disabled = (option & MF_DISABLED) != 0;
        n.checked = (option & MF_CHECKED) != 0;
        // A pop-up is stored without a command word. Reading one would take the first character of
        // its text and shift everything after it.
        if (!n.popup) n.id = r.word();
        n.text = r.sz();
        // A separator is stored as an item with no text and command 0
        // (or with the MF_SEPARATOR bit).
        n.separator = !n.popup && ((option & MF_SEPARATOR) || (n.id == 0 && n.text.empty()));
        // A pop-up's items follow its text directly, so the recursive call must consume them
        // before the next item of this level is read.
        if (n.popup) n.children = ParseMenuLevel(r, depth + 1);
        items.push_back(n);
        // Tests the item's own option word after its children are read: MF_END on a pop-up closes
        // the level the pop-up is in, while its children end with their own flag.
        if (option & MF_END) break;
    }
    return items;
}

std::vector<MenuNode> FromLoadedMenu(HMENU menu) {
    std::vector<MenuNode> items;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        mii.dwTypeData = text;
        // The call overwrites cch with the text's length, so the structure is set up afresh for
        // each item.
        mii.cch = 256;
        // TRUE selects by position, which also reaches separators and pop-ups. An item that fails
        // is left out, so the size check in ExpectSameMenu fails as well.
        if (!GetMenuItemInfoW(menu, i, TRUE, &mii)) { ADD_FAILURE() << "item " << i; continue; }
        MenuNode n;
        n.separator = (mii.fType & MFT_SEPARATOR) != 0;
        n.popup = mii.hSubMenu != NULL;
        n.text = n.separator ? "" : Utf8(text);
        // Set to 0 for pop-ups and separators, whatever the system reports, to match the expected
        // nodes.
        n.id = n.popup || n.separator ? 0 : mii.wID;
        n.grayed = (mii.fState & MFS_GRAYED) != 0;
        n.checked = (mii.fState & MFS_CHECKED) != 0;
        if (n.popup) n.children = FromLoadedMenu(mii.hSubMenu);
        items.push_back(n);
    }
    return items;
}

// loaded: `got` comes from a loaded menu, where the system reports every
// separator as greyed whatever its template says.
void ExpectSameMenu(const std::vector<MenuNode>& want, const std::vector<MenuNode>& got,
                    const std::string& where, bool loaded) {
    // A mismatch leaves only this call, so the caller still compares the other pop-ups. Equal
    // sizes make the indexing below valid.
    ASSERT_EQ(want.size(), got.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        // The path grows with each level, as in "template/&File (item 0)/E&xit (item 0)".
        std::string at = where + "/" + (want[i].separator ? "separator" : want[i].text)
                         + " (item " + std::to_string(i) + ")";
        EXPECT_EQ(want[i].popup, got[i].popup) << at;
        EXPECT_EQ(want[i].separator, got[i].separator) << at;
        EXPECT_EQ(want[i].text, got[i].text) << at;
        EXPECT_EQ(want[i].id, got[i].id) << at << std::hex << " id 0x" << got[i].id;
        if (!(loaded && want[i].separator)) {
            EXPECT_FALSE(got[i].grayed || got[i].disabled) << at << " starts greyed";
        }
        EXPECT_FALSE(got[i].checked) << at << " starts checked";
        // If the other side has no pop-up here, its children are empty and the size check reports
        // it.
        if (want[i].popup) ExpectSameMenu(want[i].children, got[i].children, at, loaded);
    }
}

TEST(MenuAndAccelerators, MenuHoldsTheFourPopups) {
    std::vector<BYTE> bytes = LoadUsEnglish(4 /* RT_MENU */, IDR_MAINFRAME);
    ASSERT_FALSE(bytes.empty()) << "menu 128 is missing in U.S. English";
    ByteReader r(bytes);
    EXPECT_EQ(0, r.word()) << "a MENUEX template, not a plain menu";
    // The inner call reads the second header word, then that many bytes are skipped to reach the
    // first item.
    r.skip(r.word());  // header size beyond the first four bytes
    std::vector<MenuNode> parsed = ParseMenuLevel(r, 0);
    EXPECT_EQ(0u, r.remaining()) << "bytes after the menu's last item";
    ExpectSameMenu(ExpectedMenu(), parsed, "template", false);

    HMENU loaded = LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE((HMENU)NULL, loaded);
    ExpectSameMenu(ExpectedMenu(), FromLoadedMenu(loaded), "loaded", true);
    // The menu belongs to no window, so the test must destroy it, and its submenus go with it.
    DestroyMenu(loaded);
}

// Holds only the Ctrl, Shift and Alt bits. FVIRTKEY and FNOINVERT, expected on all the entries,
// are added when comparing.
struct ExpectedAccel {
    WORD key;
    BYTE modifiers;
    WORD cmd;
};

// Order matters, as both checks pair entries by index. A letter's virtual key code equals its
// capital in ASCII, so 'C' can stand for the key.
const ExpectedAccel kAccelerators[] = {
    {'C', FCONTROL, ID_EDIT_COPY},
    {'V', FCONTROL, ID_EDIT_PASTE},
    {VK_BACK, FALT, ID_EDIT_UNDO},
    {VK_DELETE, FSHIFT, ID_EDIT_CUT},
    {VK_F6, 0, ID_NEXT_PANE},
    {VK_F6, FSHIFT, ID_PREV_PANE},
    {VK_INSERT, FCONTROL, ID_EDIT_COPY},
    {VK_INSERT, FSHIFT, ID_EDIT_PASTE},
    {'X', FCONTROL, ID_EDIT_CUT},
    {'Z', FCONTROL, ID_EDIT_UNDO},
};
const size_t kAccelCount = sizeof kAccelerators / sizeof kAccelerators[0];

std::string Describe(BYTE flags, WORD key, WORD cmd) {
    std::ostringstream s;
    // Without the int cast the BYTE would print as a character instead of a number.
    s << std::hex << "flags 0x" << int(flags) << " key 0x" << key << " cmd 0x" << cmd;
    return s.str();
}

TEST(MenuAndAccelerators, AcceleratorTableHoldsTheTenKeysInOrder) {
    HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE((HACCEL)NULL, table);
    // With no destination the call returns the number of entries, so a table of another size stops
    // the test before the copy.
    ASSERT_EQ((int)kAccelCount, CopyAcceleratorTableW(table, NULL, 0));
    ACCEL copied[kAccelCount] = {};
    ASSERT_EQ((int)kAccelCount, CopyAcceleratorTableW(table, copied, (int)kAccelCount));
    for (size_t i = 0; i < kAccelCount; ++i) {
        const ExpectedAccel& e = kAccelerators[i];
        SCOPED_TRACE("entry " + std::to_string(i + 1) + ": " + Describe(copied[i].fVirt, copied[i].key, copied[i].cmd));
        // The mask drops bit 0x80, the end marker, which is checked on the stored entries instead.
        // For Ctrl+C the rest is 1 | 2 | 8 = 0x0B.
        EXPECT_EQ(FVIRTKEY | FNOINVERT | e.modifiers, copied[i].fVirt & 0x7F);
        EXPECT_EQ(e.key, copied[i].key);
        EXPECT_EQ(e.cmd, copied[i].cmd);
    }
    DestroyAcceleratorTable(table);

    // As stored: 8-byte entries (flags, key, command, padding), the end flag
    // 0x80 on the last entry only.
    std::vector<BYTE> bytes = LoadUsEnglish(9 /* RT_ACCELERATOR */, IDR_MAINFRAME);
    // Ten entries of 8 bytes make 80.
    ASSERT_EQ(kAccelCount * 8, bytes.size());
    ByteReader r(bytes);
    for (size_t i = 0; i < kAccelCount; ++i) {
        // Declarators are initialised from left to right, so the three reads happen in stored
        // order.
        WORD flags = r.word(), key = r.word(), cmd = r.word();
        // Consumes the padding word, without which the next entry would be read 2 bytes early.
        r.word();
        SCOPED_TRACE("stored entry " + std::to_string(i + 1) + ": " + Describe((BYTE)flags, key, cmd));
        // Unlike above, the whole flags word is compared, so the last entry, Ctrl+Z, must be 0x8B
        // and an early end marker fails.
        WORD end = (i + 1 == kAccelCount) ? 0x80 : 0;
        EXPECT_EQ(FVIRTKEY | FNOINVERT | kAccelerators[i].modifiers | end, flags);
        EXPECT_EQ(kAccelerators[i].key, key);
        EXPECT_EQ(kAccelerators[i].cmd, cmd);
    }
}

}  // namespace
