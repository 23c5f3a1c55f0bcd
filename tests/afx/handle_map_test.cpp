// Window handle maps: our windows map to their own objects for their whole life; a
// window the library did not make gets a temporary object, the same one until the
// application's next idle time, which frees it without touching the window.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <new>
#include "AfxKit.h"

// Every heap block freed while tracking is on is written down, so a test can tell a
// freed temporary from a live one (an address alone may be reused at once).
namespace
{
std::atomic<bool> g_bTrackFrees{ false };
void* g_freed[4096];
std::atomic<int> g_nFreed{ 0 };

bool WasFreed(const void* p)
{
    const int nFreed = std::min<int>(g_nFreed, static_cast<int>(std::size(g_freed)));
    return std::find(g_freed, g_freed + nFreed, p) != g_freed + nFreed;
}

struct FreeTracking
{
    FreeTracking() { g_nFreed = 0; g_bTrackFrees = true; }
    ~FreeTracking() { g_bTrackFrees = false; }
};
}

void* operator new(std::size_t nSize)
{
    if (void* p = std::malloc(nSize != 0 ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    if (p != nullptr && g_bTrackFrees)
    {
        const int nIndex = g_nFreed++;
        if (nIndex < static_cast<int>(std::size(g_freed)))
            g_freed[nIndex] = p;
    }
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

namespace
{
void RunIdle()
{
    for (LONG lCount = 0; AfxGetApp()->OnIdle(lCount); ++lCount)
    {
    }
}

HWND CreateForeignWindow()
{
    return ::CreateWindowA("STATIC", "foreign", WS_POPUP, 0, 0, 20, 20, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
}
}

TEST(HandleMap, OurWindowMapsToItsOwnObjectForItsWholeLife)
{
    InitApplication();
    FreeTracking tracking;
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);

    RunIdle();
    EXPECT_FALSE(WasFreed(&wnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);

    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(HandleMap, ForeignWindowGetsOneTemporaryObjectUntilIdle)
{
    InitApplication();
    HWND hWndForeign = CreateForeignWindow();
    ASSERT_NE(hWndForeign, nullptr);
    EXPECT_EQ(CWnd::FromHandle(NULL), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndForeign), nullptr);

    FreeTracking tracking;
    CWnd* pTemp = CWnd::FromHandle(hWndForeign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWndForeign);
    EXPECT_EQ(CWnd::FromHandle(hWndForeign), pTemp); // the same one, twice before idle
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndForeign), nullptr); // and it stays temporary
    ::SendMessageA(hWndForeign, WM_NULL, 0, 0);
    EXPECT_FALSE(WasFreed(pTemp));

    RunIdle();
    EXPECT_TRUE(WasFreed(pTemp));
    EXPECT_TRUE(::IsWindow(hWndForeign)); // the window was never the temporary's to end

    CWnd* pAgain = CWnd::FromHandle(hWndForeign);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_hWnd, hWndForeign);
    ::DestroyWindow(hWndForeign);
}

namespace
{
// At its timer, looks whether the temporary made before the loop started is gone yet,
// then ends the loop.
class CIdleProbe : public CWnd
{
public:
    const CWnd* m_pTemp = nullptr;
    bool m_bFreedAtTimer = false;

protected:
    afx_msg LRESULT OnTimer(WPARAM wParam, LPARAM)
    {
        ::KillTimer(m_hWnd, wParam);
        m_bFreedAtTimer = WasFreed(m_pTemp);
        ::PostQuitMessage(7);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleProbe, CWnd)
    ON_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()
}

TEST(HandleMap, TheApplicationsMessageLoopFreesTemporariesWhenIdle)
{
    InitApplication();
    HWND hWndForeign = CreateForeignWindow();
    CIdleProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));

    FreeTracking tracking;
    probe.m_pTemp = CWnd::FromHandle(hWndForeign);
    ::SetTimer(probe.m_hWnd, 1, 100, NULL);
    EXPECT_EQ(AfxGetApp()->Run(), 7);
    EXPECT_TRUE(probe.m_bFreedAtTimer);
    EXPECT_TRUE(::IsWindow(hWndForeign));
    ::DestroyWindow(hWndForeign);
}
