// The application icon and the version block as compiled into this program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_bytes.h"
#include "afxres.h"
#include "resource.h"

using namespace restest;

namespace {

// --- Icon ------------------------------------------------------------------------

struct IconEntry {
    // Fields follow the order of a stored 14-byte directory entry. The test fills them one by one
    // instead of copying the struct whole, because the compiler pads this struct to 16 bytes, so a
    // block copy would not match the stored spacing.
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};

// Walks the group directory, follows each entry's id to its image and checks that image's layout,
// then asks the system to choose and load the same image.
TEST(Icon, GroupHoldsA32And16PixelSixteenColourImage) {
    // The comparison is with a one-element list, so a second group fails it, and so does a group
    // with a text name, which NamesOf reports as 0.
    EXPECT_EQ((std::vector<WORD>{IDR_MAINFRAME}), NamesOf(MAKEINTRESOURCEW(14)))
        << "icon group 128 must be the only icon group";
    std::vector<BYTE> group = LoadUsEnglish(14 /* RT_GROUP_ICON */, IDR_MAINFRAME);
    ASSERT_FALSE(group.empty()) << "icon group 128 is missing in U.S. English";
    // The reader keeps only a pointer into the vector, so group must stay alive and unresized
    // while r is used.
    ByteReader r(group);
    EXPECT_EQ(0, r.word());
    EXPECT_EQ(1, r.word()) << "not an icon directory";
    ASSERT_EQ(2, r.word()) << "image count";
    // A 6-byte header and two 14-byte entries make 34 bytes. Stopping here on a mismatch means the
    // loop below reads two complete entries.
    ASSERT_EQ(6u + 2 * 14, group.size());

    // The order counts: the first stored entry must be the 32 pixel image.
    const int sizes[2] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        const int size = sizes[i];
        SCOPED_TRACE("image " + std::to_string(i + 1) + ", " + std::to_string(size) + " pixels");
        IconEntry e;
        // Each read advances the reader, so these calls must stay in stored order.
        e.width = r.byte(); e.height = r.byte(); e.colours = r.byte(); e.reserved = r.byte();
        e.planes = r.word(); e.bitCount = r.word(); e.bytes = r.dword(); e.id = r.word();
        EXPECT_EQ(size, e.width);
        EXPECT_EQ(size, e.height);
        EXPECT_EQ(16, e.colours);
        EXPECT_EQ(0, e.reserved);
        EXPECT_EQ(1, e.planes);
        EXPECT_EQ(4, e.bitCount);

        // The entry's id is the resource name of the image itself, which is stored separately from
        // the group.
        std::vector<BYTE> image = LoadUsEnglish(3 /* RT_ICON */, e.id);
        ASSERT_FALSE(image.empty()) << "icon image " << e.id << " is missing";
        EXPECT_EQ(e.bytes, image.size());
        // Must stop the test here, since the copy below takes a whole header from the image.
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER h;
        memcpy(&h, image.data(), sizeof h);
        EXPECT_EQ(40u, h.biSize);
        EXPECT_EQ(size, h.biWidth);
        EXPECT_EQ(2 * size, h.biHeight) << "colour rows and mask rows";
        EXPECT_EQ(1, h.biPlanes);
        EXPECT_EQ(4, h.biBitCount);
        EXPECT_EQ((DWORD)BI_RGB, h.biCompression);
        // Header, 16 colours, the 4-bit colour rows, then the 1-bit AND mask.
        const size_t xorBytes = (size_t)size * size / 2;
        // Mask rows are padded to 32 bits, so both sizes use 4 bytes a row, although 16 pixels
        // need only 2. The colour rows need no padding, being 16 and 8 bytes long.
        const size_t maskStride = ((size_t)size + 31) / 32 * 4;
        // For 32 pixels this is 40 + 64 + 512 + 128 = 744 bytes, for 16 pixels 40 + 64 + 128 + 64
        // = 296. It also keeps the mask index below within the image.
        ASSERT_EQ(40 + 16 * 4 + xorBytes + maskStride * size, image.size());
        // The mask gives the picture a shape: some pixels show the desktop, some do not.
        size_t clear = 0, set = 0;
        // Rows are stored bottom-up, which does not matter for a count. Stopping x at size leaves
        // the padding bits of the 16 pixel mask uncounted.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The leftmost pixel is the highest bit: x = 10 is in byte 1 of the row and is
                // shifted down by 5. A set bit means transparent.
                BYTE m = image[40 + 64 + xorBytes + maskStride * y + x / 8];
                ((m >> (7 - x % 8)) & 1) ? ++set : ++clear;
            }
        EXPECT_GT(clear, 0u) << "the mask hides the whole picture";
        EXPECT_GT(set, 0u) << "the mask has no transparent pixel";

        // The system picks this image for this size, and loads it.
        EXPECT_EQ(e.id, LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR));
        // Loaded without LR_SHARED, so the test owns the icon and destroys it at the end of the
        // pass.
        HICON icon = (HICON)LoadImageW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR);
        ASSERT_NE((HICON)NULL, icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        // A monochrome icon has no colour bitmap, and its mask is then twice as high. Only the
        // width is compared, which holds in both cases.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(size, bm.bmWidth);
        // GetIconInfo creates new bitmaps for the caller, and destroying the icon does not free
        // them.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// --- Version block -----------------------------------------------------------------

struct StringValue {
    const char* key;
    const char* value;  // nullptr: any non-empty text
};

// The order is part of the test: the stored block must list its keys in this sequence, and the
// entries are then paired by index.
const StringValue kStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Morvane MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Morvane"},
    {"LegalCopyright", nullptr},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Morvane.EXE"},
    {"ProductName", "Morvane Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

// Applied to both the copy from the version API and the one in the stored resource, so the two
// must agree.
void ExpectFixedInfo(const VS_FIXEDFILEINFO& f) {
    EXPECT_EQ(0xFEEF04BDu, f.dwSignature);
    // Each DWORD packs two version parts, high word first: 1 and 0 here, 0 and 1 in the next,
    // giving 1.0.0.1.
    EXPECT_EQ(0x00010000u, f.dwFileVersionMS);
    EXPECT_EQ(0x00000001u, f.dwFileVersionLS);
    EXPECT_EQ(0x00010000u, f.dwProductVersionMS);
    EXPECT_EQ(0x00000001u, f.dwProductVersionLS);
    EXPECT_EQ(0x3Fu, f.dwFileFlagsMask);
    EXPECT_EQ(0u, f.dwFileFlags);
    EXPECT_EQ(0x4u, f.dwFileOS);
    EXPECT_EQ(0x1u, f.dwFileType);
    EXPECT_EQ(0u, f.dwFileSubtype);
    EXPECT_EQ(0u, f.dwFileDateMS);
    EXPECT_EQ(0u, f.dwFileDateLS);
}

// One node of the version block: key, value and children, in stored order.
struct VersionNode {
    std::string key;
    // 1 marks a text value, whose stored length is in characters.
    WORD type = 0;
    std::vector<BYTE> value;
    std::vector<VersionNode> children;

    std::string text() const {  // a text value up to its terminator
        std::wstring w;
        // Joins two bytes into a character, low byte first: 0x4D, 0x00 gives 'M'. An odd last byte
        // is ignored.
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
            wchar_t c = value[i] | (value[i + 1] << 8);
            if (!c) break;
            w.push_back(c);
        }
        return Utf8(w);
    }
    std::vector<std::string> childKeys() const {
        std::vector<std::string> keys;
        for (const VersionNode& c : children) keys.push_back(c.key);
        return keys;
    }
};

// Expects the reader at the node's first byte and leaves it at the node's end, before any padding.
// Problems are reported with ADD_FAILURE because the ASSERT macros need a function returning void.
VersionNode ParseVersionNode(ByteReader& r, int depth) {
    VersionNode n;
    // The stored length counts from the length word itself, so the start must be noted before
    // anything is read.
    size_t start = r.offset();
    WORD length = r.word();
    WORD valueLength = r.word();
    n.type = r.word();
    n.key = r.sz();
    r.alignDword();
    size_t end = start + length;
    // Three words take 6 bytes, so a smaller length is impossible. The expected tree reaches depth
    // 3 at its strings, and the limit stops runaway nesting. Moving to the block's end makes the
    // calling loops finish too.
    if (length < 6 || end > r.size() || depth > 4) {
        ADD_FAILURE() << "version node \"" << n.key << "\" has a bad length " << length;
        r.seek(r.size());
        return n;
    }
    // A text value's length counts characters, a binary one's bytes.
    size_t valueBytes = n.type == 1 ? valueLength * 2u : valueLength;
    if (r.offset() + valueBytes > end) {
        ADD_FAILURE() << "value of \"" << n.key << "\" runs past its node";
        valueBytes = end - r.offset();
    }
    n.value.assign(r.at(r.offset()), r.at(r.offset() + valueBytes));
    r.skip(valueBytes);
    r.alignDword();
    // Children follow the value, each starting on a 32-bit boundary (a
    // node's length does not count the padding after it).
    for (;;) {
        r.alignDword();
        // Padding can carry the offset past the end, for instance from 58 to 60, hence the >=.
        if (r.offset() >= end || r.overran()) break;
        n.children.push_back(ParseVersionNode(r, depth + 1));
    }
    // Undoes any padding skipped past this node, so the parent goes on from the exact end.
    r.seek(end);
    return n;
}

// The version API finds values by name and would not show a wrong order or an extra entry, so the
// stored block is walked as well.
TEST(Version, BlockMatchesThroughTheVersionApiAndAsStored) {
    wchar_t path[MAX_PATH] = {};
    ASSERT_NE(0u, GetModuleFileNameW(NULL, path, MAX_PATH));
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_NE(0u, size) << "no version block in " << Utf8(path);
    // VerQueryValueW returns pointers into this buffer, so it must outlive them and they are not
    // freed.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", (void**)&fixed, &len));
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), len);
    ExpectFixedInfo(*fixed);

    for (const StringValue& s : kStrings) {
        SCOPED_TRACE(s.key);
        // The table name is the language 0409 followed by the code page 04B0 in hex, the same pair
        // the translation value holds.
        std::wstring query = L"\\StringFileInfo\\040904B0\\";
        for (const char* c = s.key; *c; ++c) query.push_back(*c);
        wchar_t* text = nullptr;
        len = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), (void**)&text, &len));
        // An empty value may come back with length 0, in which case the text is not read.
        std::string got = (len && text) ? Utf8(text) : std::string();
        if (s.value) {
            EXPECT_EQ(s.value, got);
        } else {
            EXPECT_FALSE(got.empty());
        }
    }
    DWORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", (void**)&translation, &len));
    ASSERT_EQ(4u, len) << "exactly one language and code page pair";
    EXPECT_EQ(0x0409u, LOWORD(*translation));
    EXPECT_EQ(0x04B0u, HIWORD(*translation));

    // The stored block, walked node by node: keys in order, nothing more.
    std::vector<BYTE> raw = LoadUsEnglish(16 /* RT_VERSION */, 1 /* VS_VERSION_INFO */);
    ASSERT_FALSE(raw.empty()) << "version block 1 is missing in U.S. English";
    ByteReader r(raw);
    VersionNode root = ParseVersionNode(r, 0);
    EXPECT_EQ("VS_VERSION_INFO", root.key);
    // Guards the copy below, which takes exactly this many bytes.
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), root.value.size());
    VS_FIXEDFILEINFO storedFixed;
    memcpy(&storedFixed, root.value.data(), sizeof storedFixed);
    ExpectFixedInfo(storedFixed);
    // Stops the test unless both children exist, as they are then used by index.
    ASSERT_EQ((std::vector<std::string>{"StringFileInfo", "VarFileInfo"}), root.childKeys());

    const VersionNode& sfi = root.children[0];
    ASSERT_EQ((std::vector<std::string>{"040904B0"}), sfi.childKeys());
    const VersionNode& table = sfi.children[0];
    std::vector<std::string> keys;
    for (const StringValue& s : kStrings) keys.push_back(s.key);
    // Equal lists mean index i names the same string in keys, kStrings and the table.
    ASSERT_EQ(keys, table.childKeys());
    for (size_t i = 0; i < table.children.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(1, table.children[i].type) << "not a text value";
        EXPECT_TRUE(table.children[i].children.empty());
        if (kStrings[i].value) {
            EXPECT_EQ(kStrings[i].value, table.children[i].text());
        } else {
            EXPECT_FALSE(table.children[i].text().empty());
        }
    }

    const VersionNode& vfi = root.children[1];
    ASSERT_EQ((std::vector<std::string>{"Translation"}), vfi.childKeys());
    // The same pair as checked above, now as stored bytes with the low byte of each word first.
    EXPECT_EQ((std::vector<BYTE>{0x09, 0x04, 0xB0, 0x04}), vfi.children[0].value);
}

}  // namespace
