// The string table as compiled into this program, and the inventory of every
// resource in it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resource_bytes.h"
#include "afxres.h"
#include "resource.h"

using namespace restest;

namespace {

const std::map<UINT, std::string>& ExpectedStrings() {
    static const std::map<UINT, std::string> strings = {
        {IDR_MAINFRAME, "Quindles"},
        {AFX_IDS_APP_TITLE, "Morvane"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_EDIT_CLEAR, "Erase the selection\nErase"},
        {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_FIND, "Find the specified text\nFind"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
        {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
        {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
        {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {AFX_IDS_SCSIZE, "Change the window size"},
        {AFX_IDS_SCMOVE, "Change the window position"},
        {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
        {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
        {AFX_IDS_SCNEXTWINDOW, "Switch to the next document window"},
        {AFX_IDS_SCPREVWINDOW, "Switch to the previous document window"},
        {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
        {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
        {AFX_IDS_SCTASKLIST, "Activate Task List"},
    };
    return strings;
}

std::string Visible(const std::string& s) {  // tabs and line feeds made readable
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    return out;
}

TEST(StringTable, HoldsExactlyTheThirtyFiveStrings) {
    ASSERT_EQ(35u, ExpectedStrings().size());  // guards the table above against a lost line

    // Through LoadString, as the frame and the bars look them up.
    for (const auto& [id, text] : ExpectedStrings()) {
        wchar_t buffer[512] = {};
        int n = LoadStringW(Module(), id, buffer, 512);
        EXPECT_EQ((int)text.size(), n) << std::hex << "string 0x" << id;
        EXPECT_EQ(Visible(text), Visible(Utf8(buffer))) << std::hex << "string 0x" << id;
    }

    // As stored: every RT_STRING block, 16 counted strings each, block n
    // holding the ids (n - 1) * 16 to n * 16 - 1.
    const std::vector<WORD> blocks = NamesOf(MAKEINTRESOURCEW(6));
    std::map<UINT, std::string> stored;
    for (WORD block : blocks) {
        SCOPED_TRACE("string block " + std::to_string(block));
        ASSERT_NE(0, block) << "a string block with a name instead of a number";
        EXPECT_EQ((std::vector<WORD>{kUsEnglish}),
                  LanguagesOf(MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(block)));
        std::vector<BYTE> bytes = LoadUsEnglish(6 /* RT_STRING */, block);
        ASSERT_FALSE(bytes.empty());
        ByteReader r(bytes);
        for (UINT i = 0; i < 16; ++i) {
            WORD length = r.word();
            std::wstring w;
            for (WORD k = 0; k < length; ++k) w.push_back((wchar_t)r.word());
            if (length) stored[(block - 1u) * 16 + i] = Utf8(w);
        }
        EXPECT_FALSE(r.overran()) << "block shorter than its sixteen strings";
    }
    std::map<UINT, std::string> expected;
    for (const auto& [id, text] : ExpectedStrings()) expected[id] = Visible(text);
    for (auto& [id, text] : stored) text = Visible(text);
    EXPECT_EQ(expected, stored);
}

// Every resource of the program by type and name, and what is wrong with any.
struct Inventory {
    std::set<std::pair<WORD, WORD>> found;
    std::vector<std::string> problems;
};

BOOL CALLBACK AddName(HMODULE, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    Inventory* inv = reinterpret_cast<Inventory*>(param);
    WORD t = LOWORD((ULONG_PTR)type);
    if (!IS_INTRESOURCE(name)) {
        inv->problems.push_back("type " + std::to_string(t) + " has a named resource " + Utf8(name));
        return TRUE;
    }
    WORD n = LOWORD((ULONG_PTR)name);
    inv->found.insert({t, n});
    if (LanguagesOf(type, name) != std::vector<WORD>{kUsEnglish})
        inv->problems.push_back("type " + std::to_string(t) + " name " + std::to_string(n) +
                                " is not in U.S. English alone");
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR param) {
    Inventory* inv = reinterpret_cast<Inventory*>(param);
    if (!IS_INTRESOURCE(type)) {
        inv->problems.push_back("a resource type with a name: " + Utf8(type));
        return TRUE;
    }
    WORD t = LOWORD((ULONG_PTR)type);
    // A manifest is the linker's business, and string blocks have their own test.
    if (t == 24 /* RT_MANIFEST */ || t == 6 /* RT_STRING */) return TRUE;
    EnumResourceNamesW(module, type, AddName, param);
    return TRUE;
}

// Every resource in the program, by type and name, each in U.S. English only:
// nothing missing, nothing left over (a second icon group would change the
// icon the shell shows).
TEST(ResourceInventory, HoldsTheApplicationsResourcesInUsEnglishOnly) {
    Inventory inv;
    EnumResourceTypesW(Module(), AddType, reinterpret_cast<LONG_PTR>(&inv));
    const std::set<std::pair<WORD, WORD>> want = {
        {2 /* RT_BITMAP */, IDR_MAINFRAME},
        {3 /* RT_ICON */, 1},
        {3 /* RT_ICON */, 2},
        {4 /* RT_MENU */, IDR_MAINFRAME},
        {5 /* RT_DIALOG */, IDD_ABOUTBOX},
        {5 /* RT_DIALOG */, IDR_MAINFRAME},
        {9 /* RT_ACCELERATOR */, IDR_MAINFRAME},
        {14 /* RT_GROUP_ICON */, IDR_MAINFRAME},
        {16 /* RT_VERSION */, 1},
        {RT_TOOLBAR, IDR_MAINFRAME},
    };
    EXPECT_EQ(want, inv.found);
    EXPECT_TRUE(inv.problems.empty()) << ::testing::PrintToString(inv.problems);
}

}  // namespace
