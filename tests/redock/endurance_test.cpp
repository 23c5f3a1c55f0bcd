#include <cstdlib>
#include "RedockKit.h"

namespace
{
struct GuiObjects
{
    DWORD nUserObjects; // as Windows counts them; Wine answers 0
    DWORD nGdiObjects;
    int nWindows;       // the process's windows, message-only ones included
    int nGdiHandles;    // the GDI handles that name a live object, regions aside
};

BOOL CALLBACK CountOwnWindows(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == ::GetCurrentProcessId())
        ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hWnd, &CountOwnWindows, lParam);
    return TRUE;
}

int CountWindows()
{
    int nWindows = 0;
    ::EnumWindows(&CountOwnWindows, reinterpret_cast<LPARAM>(&nWindows));
    for (HWND hWnd = ::FindWindowExA(HWND_MESSAGE, NULL, NULL, NULL); hWnd != NULL;
         hWnd = ::FindWindowExA(HWND_MESSAGE, hWnd, NULL, NULL))
        CountOwnWindows(hWnd, reinterpret_cast<LPARAM>(&nWindows));
    return nWindows;
}

// A GDI handle's low 16 bits index the process's handle table, and one whose high bits
// are 0 names whatever object lives in that slot now (as Wine keeps them). Regions are
// left out: the window manager keeps one for each window with a pending update or a
// cached visible area, so their number follows what was painted last; the system makes
// none of its own.
int CountGdiHandles()
{
    int nLive = 0;
    for (UINT_PTR nSlot = 1; nSlot <= 0xFFFF; ++nSlot)
    {
        const DWORD dwType = ::GetObjectType(reinterpret_cast<HGDIOBJ>(nSlot));
        if (dwType != 0 && dwType != OBJ_REGION)
            ++nLive;
    }
    return nLive;
}

GuiObjects Count()
{
    HANDLE hProcess = ::GetCurrentProcess();
    return { ::GetGuiResources(hProcess, GR_USEROBJECTS), ::GetGuiResources(hProcess, GR_GDIOBJECTS), CountWindows(),
             CountGdiHandles() };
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
    const GuiObjects before = Count();
    HBRUSH brushes[8];
    for (HBRUSH& hBrush : brushes)
        hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HWND hProbe = ::CreateWindowA("STATIC", NULL, WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    const GuiObjects with = Count();
    ::DestroyWindow(hProbe);
    for (HBRUSH hBrush : brushes)
        ::DeleteObject(hBrush);
    ASSERT_EQ(with.nGdiHandles, before.nGdiHandles + 8);
    ASSERT_EQ(with.nWindows, before.nWindows + 1);

    CControlBar* bars[] = { ToolBar(), DialogBar() };
    const int nBands = BandCount();
    // The first cycle of each bar warms up: the window manager's cache of display
    // contexts gains an entry the first time a floating dialog bar paints, and keeps it
    // (seen under Wine: one DC, then none more in hundreds of cycles). The counts are
    // taken after that.
    const int nWarmUp = 2;
    GuiObjects start = {};
    const int nCycles = Cycles();
    for (int nCycle = 0; nCycle < nWarmUp + nCycles; ++nCycle)
    {
        if (nCycle == nWarmUp)
        {
            UiDriver::PumpUntilIdle();
            start = Count();
        }
        // The bars take turns, so no two presses in a row fall on one spot (a double click).
        CControlBar* pBar = bars[nCycle % 2];
        const bool bFront = pBar == ToolBar();
        const RECT rcReBar = WindowRect(ReBar());
        const POINT ptGrip = GripperOf(pBar->m_hWnd);
        const POINT ptOut = { ptGrip.x + 30, rcReBar.bottom + 90 };
        std::vector<InputStep> steps = PressAndDragOut(pBar->m_hWnd, ptOut, 40);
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
    }
    UiDriver::PumpUntilIdle();

    for (CControlBar* pBar : bars)
    {
        EXPECT_EQ(::GetParent(pBar->m_hWnd), ReBar());
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
    }
    EXPECT_EQ(BandCount(), nBands);
    EXPECT_TRUE(FloatingFrames().empty());
    const GuiObjects end = Count();
    EXPECT_EQ(end.nUserObjects, start.nUserObjects);
    EXPECT_EQ(end.nGdiObjects, start.nGdiObjects);
    EXPECT_EQ(end.nWindows, start.nWindows);
    EXPECT_EQ(end.nGdiHandles, start.nGdiHandles);
}
}
