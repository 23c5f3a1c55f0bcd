// The About box and the dialog bar's template, read from the dialog resources
// compiled into this program, field by field; and the About box as the dialog
// manager builds it from that template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "resource_bytes.h"
#include "afxres.h"
#include "resource.h"

using namespace restest;

namespace {

// Holds one dialog item, both as read by ParseDialog and as listed in ExpectedDialogs. The
// expected rows are filled by position, so reordering or inserting a field here means changing
// each row there.
struct ControlTemplate {
    std::string cls;      // lower case; predefined classes by their ordinal's name
    int id;
    std::string text;     // empty when the text is an ordinal
    int textOrdinal;      // -1 when the text is a string
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

// One struct serves both template formats; `extended` records which was read. Without a font style
// bit, pointSize stays 0 and face stays empty.
struct DialogTemplate {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu, windowClass;
    std::string caption;
    WORD pointSize = 0;
    std::string face;
    std::vector<ControlTemplate> controls;
};

// Gives ordinals and strings one spelling so that classes compare as plain text: 0x80 becomes
// "button", and an unlisted 0x86 becomes "#134".
std::string ClassName(const NameOrOrdinal& c) {
    if (c.isOrdinal) {
        switch (c.ordinal) {
            case 0x80: return "button";
            case 0x81: return "edit";
            case 0x82: return "static";
            case 0x83: return "listbox";
            case 0x84: return "scrollbar";
            case 0x85: return "combobox";
            default: return "#" + std::to_string(c.ordinal);
        }
    }
    std::string s = c.name;
    // The lambda takes unsigned char because tolower is undefined for negative values, which plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

// Parses a DLGTEMPLATE or a DLGTEMPLATEEX with its items.
DialogTemplate ParseDialog(const std::vector<BYTE>& bytes) {
    DialogTemplate d;
    ByteReader r(bytes);
    WORD count;
    // An extended template starts with a version word followed by 0xFFFF, while in a plain one
    // bytes 2 and 3 are the upper half of the style. The size test must come first, as it keeps
    // the indexing within the data.
    if (bytes.size() >= 4 && bytes[2] == 0xFF && bytes[3] == 0xFF) {
        d.extended = true;
        EXPECT_EQ(1, r.word()) << "DLGTEMPLATEEX version";
        r.word();   // signature
        r.dword();  // help id
        d.exStyle = r.dword();
        d.style = r.dword();
    } else {
        // The plain format stores style before extended style, the reverse of the extended one.
        // The items below differ in the same way.
        d.style = r.dword();
        d.exStyle = r.dword();
    }
    count = r.word();
    d.x = r.shortValue(); d.y = r.shortValue(); d.cx = r.shortValue(); d.cy = r.shortValue();
    d.menu = r.szOrOrd();
    d.windowClass = r.szOrOrd();
    d.caption = r.sz();
    // The font fields exist only when the style announces them; reading them otherwise would shift
    // everything after. Both expected styles, 0x80C800C0 and 0x40000040, contain the DS_SETFONT
    // bit 0x40.
    if (d.style & (DS_SETFONT | DS_SHELLFONT)) {
        d.pointSize = r.word();
        if (d.extended) { r.word(); r.byte(); r.byte(); }  // weight, italic, charset
        d.face = r.sz();
    }
    // The count comes from the data itself, so the overran test ends the loop early on a truncated
    // template.
    for (WORD i = 0; i < count && !r.overran(); ++i) {
        // Items start on DWORD boundaries, and the strings before them can end anywhere.
        r.alignDword();
        ControlTemplate c{};
        if (d.extended) {
            r.dword();  // help id
            c.exStyle = r.dword();
            c.style = r.dword();
        } else {
            c.style = r.dword();
            c.exStyle = r.dword();
        }
        c.x = r.shortValue(); c.y = r.shortValue(); c.cx = r.shortValue(); c.cy = r.shortValue();
        // The id is 32 bits wide in the extended format and 16 in the plain one. The signed casts
        // make 0xFFFFFFFF and 0xFFFF respectively come out as -1.
        c.id = d.extended ? (int)(LONG)r.dword() : (int)(short)r.word();
        c.cls = ClassName(r.szOrOrd());
        NameOrOrdinal text = r.szOrOrd();
        c.textOrdinal = text.isOrdinal ? text.ordinal : -1;
        c.text = text.name;
        WORD extra = r.word();
        r.skip(extra);
        d.controls.push_back(c);
    }
    // An EXPECT is needed here because gtest's ASSERT macros return without a value, which this
    // function's return type doesn't allow.
    EXPECT_FALSE(r.overran()) << "the template is shorter than its fields say";
    return d;
}

// The leading control character keeps the marker distinct from ordinary text. The parenthesis also
// ends the hex escape; a letter from a to f there would become part of it.
const char* const kAnyText = "\x01(any)";  // text left to the author; must not be empty

// Carries just what differs between dialogs; values common to them, such as the font and the zero
// origin, are written directly in the test.
struct ExpectedDialog {
    const char* what;
    WORD id;
    DWORD style;
    const char* caption;
    short cx, cy;
    std::vector<ControlTemplate> controls;
};

// Controls are listed in template order, since the test pairs them by index. IDR_MAINFRAME can
// name both a dialog and an icon because resource ids are separate for each type.
std::vector<ExpectedDialog> ExpectedDialogs() {
    return {
        {"About box", IDD_ABOUTBOX, 0x80C800C0, "About Morvane", 235, 77,
         {
             {"static", IDC_STATIC, "", IDR_MAINFRAME, 0x50000003, 0, 11, 17, 21, 20},
             {"static", IDC_STATIC, "Quindle Version 1.0", -1, 0x50020080, 0, 40, 10, 119, 8},
             {"static", IDC_STATIC, kAnyText, -1, 0x50020000, 0, 40, 25, 119, 8},
             {"button", IDOK, "OK", -1, 0x50030001, 0, 178, 7, 50, 14},
             {"static", IDC_STATIC, kAnyText, -1, 0x50020000, 0, 39, 41, 189, 29},
         }},
        {"dialog bar", IDR_MAINFRAME, 0x40000040, "", 198, 16,
         {
             {"static", IDC_STATIC, "This application demonstrates Quindle bands.", -1,
              0x50020000, 0, 12, 4, 186, 8},
         }},
    };
}

TEST(Dialogs, TemplatesMatchTheirLayout) {
    for (const ExpectedDialog& e : ExpectedDialogs()) {
        SCOPED_TRACE(e.what);
        std::vector<BYTE> bytes = LoadUsEnglish(5 /* RT_DIALOG */, e.id);
        ASSERT_FALSE(bytes.empty()) << "dialog " << e.id << " is missing in U.S. English";
        DialogTemplate d = ParseDialog(bytes);

        EXPECT_EQ(e.style, d.style) << std::hex << "style 0x" << d.style;
        EXPECT_EQ(0u, d.exStyle);
        // An absent menu or class is expected to read as an empty string, not as an ordinal.
        EXPECT_TRUE(!d.menu.isOrdinal && d.menu.name.empty()) << "has a menu";
        EXPECT_TRUE(!d.windowClass.isOrdinal && d.windowClass.name.empty()) << "has a class";
        EXPECT_EQ(e.caption, d.caption);
        EXPECT_EQ(8, d.pointSize);
        EXPECT_EQ("MS Sans Serif", d.face);
        EXPECT_EQ(0, d.x);
        EXPECT_EQ(0, d.y);
        EXPECT_EQ(e.cx, d.cx);
        EXPECT_EQ(e.cy, d.cy);

        // Must be an ASSERT, because the loop indexes d.controls by the expected size.
        ASSERT_EQ(e.controls.size(), d.controls.size());
        for (size_t i = 0; i < e.controls.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i + 1));
            const ControlTemplate& want = e.controls[i];
            const ControlTemplate& got = d.controls[i];
            EXPECT_EQ(want.cls, got.cls);
            EXPECT_EQ(want.id, got.id);
            EXPECT_EQ(want.textOrdinal, got.textOrdinal);
            if (want.text == kAnyText) {
                EXPECT_FALSE(got.text.empty());
            } else {
                EXPECT_EQ(want.text, got.text);
            }
            EXPECT_EQ(want.style, got.style) << std::hex << "style 0x" << got.style;
            EXPECT_EQ(0u, got.exStyle);
            EXPECT_EQ(want.x, got.x);
            EXPECT_EQ(want.y, got.y);
            EXPECT_EQ(want.cx, got.cx);
            EXPECT_EQ(want.cy, got.cy);
        }
        // Comparing the whole list makes an additional language fail as well as a missing one.
        EXPECT_EQ((std::vector<WORD>{kUsEnglish}),
                  LanguagesOf(MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(e.id)))
            << "the dialog exists in another language too";
    }
}

// TRUE for WM_INITDIALOG lets the system set the initial focus; FALSE leaves other messages to
// default dialog handling.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// Height and width that `text` needs in control `ctl`'s font, word-wrapped to
// the control's width.
SIZE TextExtent(HWND ctl, const std::wstring& text, UINT extraFormat) {
    RECT client;
    GetClientRect(ctl, &client);
    HDC dc = GetDC(ctl);
    // The font still belongs to the control, so it is selected and then swapped back out, not
    // deleted.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(ctl, WM_GETFONT, 0, 0));
    // The right edge is the wrapping width for DT_WORDBREAK. With DT_SINGLELINE, DT_CALCRECT moves
    // it to the text's real width, so the result can exceed the control.
    RECT calc = {0, 0, client.right, 0};
    DrawTextW(dc, text.c_str(), -1, &calc, DT_CALCRECT | DT_LEFT | extraFormat);
    SelectObject(dc, old);
    ReleaseDC(ctl, dc);
    return SIZE{calc.right - calc.left, calc.bottom - calc.top};
}

// tmHeight leaves out external leading, as DrawTextW does without DT_EXTERNALLEADING, so the two
// measurements can be divided.
int LineHeight(HWND ctl) {
    HDC dc = GetDC(ctl);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(ctl, WM_GETFONT, 0, 0));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(ctl, dc);
    return tm.tmHeight;
}

// The About box as the dialog manager makes it: its icon control finds icon
// 128, and the texts the author chose fit their controls (the copyright on one
// line, the credit in at most three) in the template's own font.
TEST(Dialogs, AboutBoxBuildsWithItsIconAndTextsThatFit) {
    // The template's style lacks WS_VISIBLE, so the dialog is created but stays hidden, and no
    // message loop is needed.
    HWND dlg = CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_ABOUTBOX), NULL,
                                  QuietDialogProc, 0);
    ASSERT_NE((HWND)NULL, dlg) << "error " << GetLastError();

    wchar_t caption[64] = {};
    GetWindowTextW(dlg, caption, 64);
    EXPECT_EQ("About Morvane", Utf8(caption));

    std::vector<HWND> controls;
    // Sibling order follows the template's item order, so these indices match the About box rows
    // in ExpectedDialogs.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
    ASSERT_EQ(5u, controls.size());

    EXPECT_NE((LRESULT)0, SendMessageW(controls[0], STM_GETICON, 0, 0))
        << "the icon control did not load icon " << IDR_MAINFRAME;

    // `index` points into `controls`; 0 is the icon and 3 the OK button, which have no text fit to
    // check here.
    struct Fit { size_t index; const char* what; int maxLines; UINT format; };
    // Only the version line's style, 0x50020080, has the SS_NOPREFIX bit 0x80, so only it is
    // measured with ampersands taken literally.
    const Fit fits[] = {
        {1, "version line", 1, DT_SINGLELINE | DT_NOPREFIX},
        {2, "copyright line", 1, DT_SINGLELINE},
        {4, "author credit", 3, DT_WORDBREAK},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.what);
        HWND ctl = controls[f.index];
        wchar_t text[512] = {};
        GetWindowTextW(ctl, text, 512);
        RECT client;
        GetClientRect(ctl, &client);
        SIZE need = TextExtent(ctl, text, f.format);
        int line = LineHeight(ctl);
        // Guards the division below against zero.
        ASSERT_GT(line, 0);
        // A client rectangle starts at 0,0, so right and bottom are its width and height.
        EXPECT_LE(need.cx, client.right) << "wider than its control";
        EXPECT_LE(need.cy, client.bottom) << "taller than its control";
        // Height divided by line height gives the line count: with 13-pixel lines, 39 is 3 and
        // passes for the credit, while 52 is 4 and fails.
        EXPECT_LE(need.cy / line, f.maxLines) << "\"" << Utf8(text) << "\"";
    }
    DestroyWindow(dlg);
}

}  // namespace
