#include <cstdlib>
#include <map>
#include <string>
#include "DisplayContextCache.h"
#include "RedockKit.h"

namespace
{
const char* TypeName(DWORD dwType)
{
    switch (dwType)
    {
    case OBJ_PEN: return "pen";
    case OBJ_BRUSH: return "brush";
    case OBJ_DC: return "DC";
    case OBJ_METADC: return "metafile DC";
    case OBJ_PAL: return "palette";
    case OBJ_FONT: return "font";
    case OBJ_BITMAP: return "bitmap";
    case OBJ_REGION: return "region";
    case OBJ_METAFILE: return "metafile";
    case OBJ_MEMDC: return "memory DC";
    case OBJ_EXTPEN: return "extended pen";
    case OBJ_ENHMETADC: return "enhanced metafile DC";
    case OBJ_ENHMETAFILE: return "enhanced metafile";
    default: return "object";
    }
}

// The process's live GDI objects, regions aside, by handle table slot: what each one is.
// A GDI handle's low 16 bits index the process's handle table, and one whose high bits
// are 0 names whatever object lives in that slot now (as Wine keeps them). Regions are
// left out: the window manager keeps one for each window with a pending update or a
// cached visible area, so their number follows what was painted last; the system makes
// none of its own.
std::map<UINT_PTR, DWORD> LiveGdiObjects()
{
    std::map<UINT_PTR, DWORD> objects;
    for (UINT_PTR nSlot = 1; nSlot <= 0xFFFF; ++nSlot)
    {
        const DWORD dwType = ::GetObjectType(reinterpret_cast<HGDIOBJ>(nSlot));
        if (dwType != 0 && dwType != OBJ_REGION)
            objects[nSlot] = dwType;
    }
    return objects;
}

// Those of now that were not there before (a slot reused by another kind counts as new).
std::string NewObjects(const std::map<UINT_PTR, DWORD>& before, const std::map<UINT_PTR, DWORD>& now)
{
    const int kNamed = 8;
    std::string text;
    int nNew = 0;
    for (const auto& [nSlot, dwType] : now)
    {
        const auto it = before.find(nSlot);
        if ((it == before.end() || it->second != dwType) && ++nNew <= kNamed)
        {
            text += std::string(text.empty() ? "" : ", ") + TypeName(dwType) + " in slot " + std::to_string(nSlot);
            char szClass[64] = "";
            HWND hWnd = dwType == OBJ_DC ? ::WindowFromDC(reinterpret_cast<HDC>(nSlot)) : NULL;
            if (hWnd != NULL && ::GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0)
                text += std::string(" (last of a window of class ") + szClass + ")";
        }
    }
    if (nNew > kNamed)
        text += " and " + std::to_string(nNew - kNamed) + " more";
    return text;
}

BOOL CALLBACK CountOwnWindows(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == ::GetCurrentProcessId())
        ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hWnd, &CountOwnWindows, lParam);
    return TRUE;
}

// The process's windows, message-only ones included.
int CountWindows()
{
    int nWindows = 0;
    ::EnumWindows(&CountOwnWindows, reinterpret_cast<LPARAM>(&nWindows));
    for (HWND hWnd = ::FindWindowExA(HWND_MESSAGE, NULL, NULL, NULL); hWnd != NULL;
         hWnd = ::FindWindowExA(HWND_MESSAGE, hWnd, NULL, NULL))
        CountOwnWindows(hWnd, reinterpret_cast<LPARAM>(&nWindows));
    return nWindows;
}

int Cycles()
{
    const char* pszCycles = std::getenv("MORVANE_REDOCK_CYCLES");
    return pszCycles != NULL && std::atoi(pszCycles) > 0 ? std::atoi(pszCycles) : 200;
}

using Endurance = RedockKit;

// Many detaches and re-docks in one run leave the rebar, the bars and the process's
// window-system objects as they found them.
TEST_F(Endurance, DetachAndReDockCycles)
{
    // The counts must see objects come and go, or the test would prove nothing.
    const std::map<UINT_PTR, DWORD> before = LiveGdiObjects();
    const int nWindowsBefore = CountWindows();
    HBRUSH brushes[8];
    for (HBRUSH& hBrush : brushes)
        hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HWND hProbe = ::CreateWindowA("STATIC", NULL, WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    const size_t nObjectsWith = LiveGdiObjects().size();
    const int nWindowsWith = CountWindows();
    ::DestroyWindow(hProbe);
    for (HBRUSH hBrush : brushes)
        ::DeleteObject(hBrush);
    ASSERT_EQ(nObjectsWith, before.size() + 8);
    ASSERT_EQ(nWindowsWith, nWindowsBefore + 1);
    ASSERT_EQ(LiveGdiObjects(), before);

    CControlBar* bars[] = { ToolBar(), DialogBar() };
    const int nBands = BandCount();
    // The window manager's cache of display contexts grows when a window first paints
    // with no entry free, at a moment that depends on the timing of paints, and keeps
    // what it made: the counts are taken once it is full.
    ASSERT_TRUE(FillDisplayContextCache());
    // So does its brush for each system colour, made at its first use (a border drawn
    // inactive, say, when the window manager takes the focus for a moment).
    for (int nColour = COLOR_SCROLLBAR; nColour <= COLOR_MENUBAR; ++nColour)
        ::GetSysColorBrush(nColour);
    const int nWarmUp = 0;
    std::map<UINT_PTR, DWORD> start;
    int nWindowsStart = 0;
    int nFirstCycleUp = -1; // the first cycle after which more objects lived than at the start
    const int nCycles = Cycles();
    for (int nCycle = 0; nCycle < nWarmUp + nCycles; ++nCycle)
    {
        if (nCycle == nWarmUp)
        {
            UiDriver::PumpUntilIdle();
            start = LiveGdiObjects();
            nWindowsStart = CountWindows();
        }
        // The bars take turns, so no two presses in a row fall on one spot (a double click).
        CControlBar* pBar = bars[nCycle % 2];
        const bool bFront = pBar == ToolBar();
        const RECT rcReBar = WindowRect(ReBar());
        const POINT ptGrip = GripperOf(pBar->m_hWnd);
        const POINT ptOut = { ptGrip.x + 30, rcReBar.bottom + 90 };
        std::vector<InputStep> steps = DragOut(pBar->m_hWnd, ptOut, 40);
        int nBandsOut = 0;
        steps.push_back(InputStep::Call([&] { nBandsOut = BandCount(); }));
        // In over the rebar in one move: near its top the front, near its bottom the end.
        AppendLateMoves(steps, 1, [&](int) {
            const RECT rc = WindowRect(ReBar());
            return POINT{ ptOut.x, bFront ? rc.top + 2 : rc.bottom - 2 };
        });
        steps.push_back(InputStep::Release());
        ASSERT_TRUE(m_driver.Run(steps)) << "cycle " << nCycle;
        ASSERT_EQ(nBandsOut, nBands - 1) << "cycle " << nCycle;
        ASSERT_EQ(BandCount(), nBands) << "cycle " << nCycle;
        ASSERT_EQ(::GetParent(pBar->m_hWnd), ReBar()) << "cycle " << nCycle;
        if (nCycle >= nWarmUp && nFirstCycleUp < 0 && LiveGdiObjects().size() > start.size())
            nFirstCycleUp = nCycle;
    }
    UiDriver::PumpUntilIdle();

    for (CControlBar* pBar : bars)
    {
        EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
    }
    EXPECT_EQ(BandCount(), nBands);
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(CountWindows(), nWindowsStart);
    const std::map<UINT_PTR, DWORD> end = LiveGdiObjects();
    EXPECT_EQ(end.size(), start.size()) << "new: " << NewObjects(start, end) << "; first more after cycle "
                                        << nFirstCycleUp;
}
}
