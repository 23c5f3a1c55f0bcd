// The toolbar's button layout (RT_TOOLBAR) and its bitmap as compiled into
// this program.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resource_bytes.h"
#include "afxres.h"
#include "resource.h"

using namespace restest;

namespace {

TEST(Toolbar, LayoutBlockListsTheSevenItems) {
    std::vector<BYTE> bytes = LoadUsEnglish(RT_TOOLBAR, IDR_MAINFRAME);
    ASSERT_FALSE(bytes.empty()) << "toolbar 128 is missing in U.S. English";
    const WORD expected[] = {
        1, 16, 15, 7,  // version, image width, image height, item count
        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT,
    };
    const size_t n = sizeof expected / sizeof expected[0];
    ASSERT_EQ(n * 2, bytes.size()) << "the block holds more or less than its seven items";
    ByteReader r(bytes);
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(expected[i], r.word()) << "word " << i;
}

struct Rgb { BYTE r, g, b; };

const Rgb kPalette[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
const int kLightGrey = 8;
const int kYellow = 11;

// A 4-bit bitmap resource: header, palette and the pixels' palette indices.
struct Bitmap4 {
    BITMAPINFOHEADER header = {};
    std::vector<RGBQUAD> palette;
    std::vector<std::vector<int>> pixels;  // [y][x], y = 0 at the top
};

Bitmap4 ParseBitmap(const std::vector<BYTE>& bytes) {
    Bitmap4 b;
    ByteReader r(bytes);
    EXPECT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    if (bytes.size() < sizeof(BITMAPINFOHEADER)) return b;
    memcpy(&b.header, bytes.data(), sizeof b.header);
    r.seek(b.header.biSize);
    int colours = b.header.biClrUsed ? (int)b.header.biClrUsed : 16;
    for (int i = 0; i < colours; ++i) {
        RGBQUAD q;
        q.rgbBlue = r.byte(); q.rgbGreen = r.byte(); q.rgbRed = r.byte(); q.rgbReserved = r.byte();
        b.palette.push_back(q);
    }
    int w = b.header.biWidth, h = abs(b.header.biHeight);
    size_t stride = ((size_t)w * 4 + 31) / 32 * 4;
    size_t bits = r.offset();
    EXPECT_GE(bytes.size(), bits + stride * h) << "pixel rows missing";
    if (bytes.size() < bits + stride * h || b.header.biBitCount != 4) return b;
    b.pixels.assign(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y) {
        int row = b.header.biHeight > 0 ? h - 1 - y : y;  // bottom-up unless negative
        const BYTE* line = r.at(bits + stride * row);
        for (int x = 0; x < w; ++x)
            b.pixels[y][x] = (x % 2 == 0) ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
    }
    return b;
}

const char* const kImageNames[5] = {"Cut (scissors)", "Copy (two pages)", "Paste (clipboard)",
                                    "Print (printer)", "About (question mark)"};

TEST(Toolbar, BitmapHoldsFiveDistinctImagesOnLightGrey) {
    std::vector<BYTE> bytes = LoadUsEnglish(2 /* RT_BITMAP */, IDR_MAINFRAME);
    ASSERT_FALSE(bytes.empty()) << "bitmap 128 is missing in U.S. English";
    Bitmap4 b = ParseBitmap(bytes);
    EXPECT_EQ(40u, b.header.biSize);
    EXPECT_EQ(80, b.header.biWidth);
    EXPECT_EQ(15, abs(b.header.biHeight));
    EXPECT_EQ(1, b.header.biPlanes);
    ASSERT_EQ(4, b.header.biBitCount);
    EXPECT_EQ((DWORD)BI_RGB, b.header.biCompression);
    EXPECT_TRUE(b.header.biClrUsed == 0 || b.header.biClrUsed == 16) << b.header.biClrUsed;
    ASSERT_EQ(16u, b.palette.size());
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("palette entry " + std::to_string(i));
        EXPECT_EQ(kPalette[i].r, b.palette[i].rgbRed);
        EXPECT_EQ(kPalette[i].g, b.palette[i].rgbGreen);
        EXPECT_EQ(kPalette[i].b, b.palette[i].rgbBlue);
    }
    ASSERT_EQ(15u, b.pixels.size());

    // Each 16x15 image: the top-left pixel (the colour image lists take as the
    // mask colour) is light grey, the light grey background shows on each of
    // the image's four sides, and there is a picture on it: at least three
    // colours and a fair share of pixels that are not the button face.
    std::vector<std::vector<int>> images(5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kImageNames[i]);
        std::map<int, int> all;
        bool greyOnSide[4] = {false, false, false, false};  // top, bottom, left, right
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                int p = b.pixels[y][16 * i + x];
                images[i].push_back(p);
                ++all[p];
                if (p != kLightGrey) continue;
                if (y == 0) greyOnSide[0] = true;
                if (y == 14) greyOnSide[1] = true;
                if (x == 0) greyOnSide[2] = true;
                if (x == 15) greyOnSide[3] = true;
            }
        EXPECT_EQ(kLightGrey, b.pixels[0][16 * i]);
        for (int side = 0; side < 4; ++side)
            EXPECT_TRUE(greyOnSide[side]) << "no light grey on side " << side << " (top, bottom, left, right)";
        EXPECT_GE(all.size(), 3u) << "too few colours for a picture";
        int drawn = 16 * 15 - all[kLightGrey];
        EXPECT_GE(drawn, 16 * 15 / 8) << "the picture covers too little";
        if (i == 4) {
            EXPECT_GE(all[kYellow], 10) << "the question mark is not yellow";
        }
    }
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(images[i], images[j]) << kImageNames[i] << " and " << kImageNames[j] << " are the same";

    // The system loads it at its size.
    HBITMAP loaded = LoadBitmapW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE((HBITMAP)NULL, loaded);
    BITMAP info = {};
    ASSERT_NE(0, GetObjectW(loaded, sizeof info, &info));
    EXPECT_EQ(80, info.bmWidth);
    EXPECT_EQ(15, info.bmHeight);
    DeleteObject(loaded);
}

}  // namespace
