// What the screen shows once a band has left a rebar of many bands: the main window
// looks exactly as a full repaint of it draws it, not a pixel left over from before.
#include <memory>
#include <string>
#include "DetachKit.h"

namespace
{
// The screen's pixels in rc, row by row, as the display has them; empty when they could
// not be read.
std::vector<COLORREF> ScreenPixels(const RECT& rc)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    std::vector<COLORREF> pixels;
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy; // top row first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        if (::BitBlt(hdcMem, 0, 0, cx, cy, hdcScreen, rc.left, rc.top, SRCCOPY))
        {
            ::GdiFlush();
            const DWORD* pRow = static_cast<const DWORD*>(pBits);
            pixels.assign(pRow, pRow + static_cast<size_t>(cx) * static_cast<size_t>(cy));
        }
        ::SelectObject(hdcMem, hOld);
        ::DeleteObject(hbm);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(NULL, hdcScreen);
    return pixels;
}

// The runs of pixels that differ, one a line, "y=Y x=X0..X1 A, not B" in screen
// coordinates, with the first pixel's colours (0xRRGGBB read as stored, BGR).
std::string Differences(const RECT& rc, const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    std::string strRuns;
    const int cx = rc.right - rc.left;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] == b[i])
            continue;
        const size_t nStart = i;
        while (i + 1 < a.size() && a[i + 1] != b[i + 1] && (i + 1) % cx != 0)
            ++i;
        char szColours[40];
        wsprintfA(szColours, " %06lx, not %06lx", a[nStart] & 0xFFFFFFul, b[nStart] & 0xFFFFFFul);
        strRuns += "y=" + std::to_string(rc.top + static_cast<LONG>(nStart / cx)) +
                   " x=" + std::to_string(rc.left + static_cast<LONG>(nStart % cx)) + ".." +
                   std::to_string(rc.left + static_cast<LONG>(i % cx)) + szColours + "\n";
    }
    return strRuns;
}
}

struct PictureCase
{
    Bar bar;
    int nBands;
};
void PrintTo(const PictureCase& picture, std::ostream* os) { *os << BarName(picture.bar) << " of " << picture.nBands; }

class DetachPicture : public DetachKit, public ::testing::WithParamInterface<PictureCase>
{
protected:
    // Bands of plain child windows in front of the main frame's own two; the windows go
    // with the rebar.
    void AddBands(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
        {
            m_extraChildren.push_back(std::make_unique<CWnd>());
            CWnd& child = *m_extraChildren.back();
            ASSERT_TRUE(child.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 22), Quindle(), 0));
            REBARBANDINFOA rbbi = GripperBandFor(child.m_hWnd);
            ASSERT_TRUE(Quindle()->InsertBand(0, &rbbi));
        }
        Frame()->RecalcLayout();
        UiDriver::PumpUntilIdle();
    }

    std::vector<std::unique_ptr<CWnd>> m_extraChildren;
};

TEST_P(DetachPicture, EqualsAFullRepaint)
{
    AddBands(GetParam().nBands - 2);
    ASSERT_EQ(BandCount(), GetParam().nBands);
    CControlBar* pBar = BarOf(GetParam().bar);
    // Let go below the main window, where its frame covers nothing of it.
    const RECT rcMain = WindowRect(Frame()->m_hWnd);
    ASSERT_NE(FloatAndLetGo(pBar, { GripperOf(pBar->m_hWnd).x, rcMain.bottom + 80 }), nullptr);
    ASSERT_EQ(BandCount(), GetParam().nBands - 1);
    UiDriver::PumpUntilIdle();
    const std::vector<COLORREF> afterDetach = ScreenPixels(rcMain);

    ::RedrawWindow(Frame()->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    UiDriver::PumpUntilIdle();
    const std::vector<COLORREF> afterRepaint = ScreenPixels(rcMain);

    ASSERT_FALSE(afterRepaint.empty()) << "the screen could not be read";
    ASSERT_EQ(afterDetach.size(), afterRepaint.size());
    EXPECT_EQ(Differences(rcMain, afterDetach, afterRepaint), "") << "pixels the detach left unpainted";
}

INSTANTIATE_TEST_SUITE_P(Bands, DetachPicture,
                         ::testing::Values(PictureCase{ Bar::Dialog, 8 }, PictureCase{ Bar::Tool, 8 },
                                           PictureCase{ Bar::Dialog, 32 }),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(BarName(info.param.bar)) + "Of" + std::to_string(info.param.nBands);
                         });
