/*
 * Turns bands and floating frames into text, and bars into screen points, for the gesture tests to
 * compare and aim at. A band in the rebar and the old place a floating frame keeps go through one
 * formatter, so equal settings give equal strings. The helpers read the live windows at each call.
 */
#include "GesturesKit.h"

#include <cstdio>

namespace
{
// The rebar marks a band whose header width was given with this style bit of its own.
const UINT kFixedHeaderMark = 0x40000000;

std::string Describe(const REBARBANDINFOA& rbbi, const char* pszText)
{
    char szText[200];
    // The mark is masked out, so records that differ in that bit alone compare equal. Text past
    // 199 characters is cut.
    std::snprintf(szText, sizeof(szText), "style 0x%X, child %p, min %ux%u, cx %u, id %u, header %u, text \"%s\"",
                  rbbi.fStyle & ~kFixedHeaderMark, static_cast<void*>(rbbi.hwndChild), rbbi.cxMinChild,
                  rbbi.cyMinChild, rbbi.cx, rbbi.wID, rbbi.cxHeader, pszText);
    return szText;
}
}

const char* BarName(Bar bar)
{
    return bar == Bar::Tool ? "ToolBar" : "DialogBar";
}

std::string DescribeBand(const CReBar* pReBar, int nBand)
{
    // An index out of range, such as -1, gives "no band -1", which a failed comparison then
    // prints.
    if (nBand < 0 || static_cast<UINT>(nBand) >= pReBar->GetBandCount())
        return "no band " + std::to_string(nBand);
    const BandRecord band = ReadBand(pReBar, nBand);
    return Describe(band.rbbi, band.text.c_str());
}

std::string DescribeOldPlace(const CMiniReBarDockFrameWnd* pFrame)
{
    return Describe(pFrame->m_rbbiOldPlace, pFrame->m_szBandText);
}

std::string GesturesKit::BandOrder() const
{
    std::string strOrder;
    for (int i = 0; i < BandCount(); ++i)
    {
        const HWND hWndChild = ReadBand(Quindle(), i).rbbi.hwndChild;
        strOrder += strOrder.empty() ? "" : " ";
        strOrder += hWndChild == ToolBar()->m_hWnd ? "ToolBar" : hWndChild == DialogBar()->m_hWnd ? "DialogBar" : "?";
    }
    return strOrder;
}

POINT GesturesKit::Below(CControlBar* pBar, int dy) const
{
    return { GripperOf(pBar->m_hWnd).x, WindowRect(ReBar()).bottom + dy };
}

CMiniReBarDockFrameWnd* GesturesKit::Float(CControlBar* pBar)
{
    // Each bar to a height of its own, so that the two frames never overlap.
    return FloatAndLetGo(pBar, Below(pBar, pBar == ToolBar() ? 80 : 180));
}
