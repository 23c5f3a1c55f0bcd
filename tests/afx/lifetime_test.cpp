// Objects that end with their window (PostNcDestroy deletes them, as a frame does) are
// freed exactly once, and the library touches nothing of them afterwards, however the
// window ends: from one of the object's own handlers, by its close box, by its parent,
// or during a creation that fails.
#include <algorithm>
#include <cstring>
#include <new>
#include "AfxKit.h"

namespace
{
const unsigned char kFreedByte = 0xDD;

// Puts T's one object in a block of its own. Deleting it fills the block with
// kFreedByte: any later write by the library shows, and any virtual call through the
// freed object crashes the test.
template <class T> class SelfEnding
{
public:
    static inline int s_nDestroyed = 0;
    static inline int s_nFreed = 0;

    static void* operator new(std::size_t nSize)
    {
        EXPECT_LE(nSize, sizeof(s_block));
        s_nDestroyed = s_nFreed = 0;
        std::memset(s_block, 0, sizeof(s_block));
        return s_block;
    }
    static void operator delete(void* p)
    {
        EXPECT_EQ(p, static_cast<void*>(s_block));
        ++s_nFreed;
        std::memset(s_block, kFreedByte, sizeof(s_block));
    }
    static bool UntouchedSinceFreed()
    {
        return std::all_of(std::begin(s_block), std::end(s_block), [](unsigned char b) { return b == kFreedByte; });
    }

protected:
    SelfEnding() = default;
    ~SelfEnding() { ++s_nDestroyed; }

private:
    alignas(16) static inline unsigned char s_block[4096];
};

enum : UINT { ID_TEST_END = 0x7101 };

class CEndingFrame : public CFrameWnd, public SelfEnding<CEndingFrame>
{
public:
    static inline bool s_bFailCreate = false;
    static inline bool s_bFailPreCreate = false;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        return !s_bFailPreCreate && CFrameWnd::PreCreateWindow(cs);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        return s_bFailCreate ? -1 : CFrameWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnEnd() { DestroyWindow(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndingFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_END, OnEnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A child window object that ends with its window, as a view made on the heap would.
class CEndingChild : public CWnd, public SelfEnding<CEndingChild>
{
protected:
    void PostNcDestroy() override { delete this; }
};

class SelfEndingObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitApplication();
        CEndingFrame::s_bFailCreate = CEndingFrame::s_bFailPreCreate = false;
    }

    HWND CreateFrame()
    {
        CEndingFrame* pFrame = new CEndingFrame;
        if (!pFrame->Create(NULL, "ending", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300)))
            return NULL;
        return pFrame->m_hWnd;
    }

    static void ExpectFreedOnceAndLeftAlone()
    {
        EXPECT_EQ(CEndingFrame::s_nDestroyed, 1);
        EXPECT_EQ(CEndingFrame::s_nFreed, 1);
        EXPECT_TRUE(CEndingFrame::UntouchedSinceFreed());
    }
};
}

TEST_F(SelfEndingObject, FrameEndedByItsOwnHandlers)
{
    struct Row
    {
        const char* pszCase;
        UINT message;
        WPARAM wParam;
        bool bPosted;
    };
    const Row rows[] = {
        { "command handler", WM_COMMAND, ID_TEST_END, false },
        { "posted command", WM_COMMAND, ID_TEST_END, true },
        { "message handler", WM_LBUTTONDOWN, MK_LBUTTON, false },
        { "close box", WM_CLOSE, 0, false },
        { "window menu's close", WM_SYSCOMMAND, SC_CLOSE, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        HWND hWnd = CreateFrame();
        ASSERT_NE(hWnd, nullptr);
        if (row.bPosted)
        {
            ::PostMessageA(hWnd, row.message, row.wParam, 0);
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
        }
        else
            ::SendMessageA(hWnd, row.message, row.wParam, 0);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
        ExpectFreedOnceAndLeftAlone();
    }
}

TEST_F(SelfEndingObject, FrameWhoseCreationFailsEndsItself)
{
    for (bool bInOnCreate : { true, false })
    {
        SCOPED_TRACE(bInOnCreate ? "OnCreate fails" : "PreCreateWindow fails");
        CEndingFrame::s_bFailCreate = bInOnCreate;
        CEndingFrame::s_bFailPreCreate = !bInOnCreate;
        EXPECT_EQ(CreateFrame(), nullptr);
        ExpectFreedOnceAndLeftAlone();
    }
}

TEST_F(SelfEndingObject, ChildEndsWithItsParent)
{
    HWND hWndFrame = CreateFrame();
    ASSERT_NE(hWndFrame, nullptr);
    CEndingChild* pChild = new CEndingChild;
    ASSERT_TRUE(pChild->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                               CWnd::FromHandlePermanent(hWndFrame), 0x100));
    HWND hWndChild = pChild->m_hWnd;

    ::DestroyWindow(hWndFrame);
    EXPECT_FALSE(::IsWindow(hWndChild));
    EXPECT_EQ(CEndingChild::s_nDestroyed, 1);
    EXPECT_EQ(CEndingChild::s_nFreed, 1);
    EXPECT_TRUE(CEndingChild::UntouchedSinceFreed());
    ExpectFreedOnceAndLeftAlone();
}

TEST(WindowObject, OutlivesItsWindowAndForgetsIt)
{
    InitApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &parent, 1));
    HWND hWndChild = child.m_hWnd;

    parent.DestroyWindow(); // the child's window goes with it; the object stays
    EXPECT_FALSE(::IsWindow(hWndChild));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndChild), nullptr);

    // The object can have a window again.
    ASSERT_TRUE(child.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);
}
