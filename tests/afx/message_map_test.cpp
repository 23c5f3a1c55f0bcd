// Message maps chained to their base's map: the most derived entry wins, what a class
// does not handle goes up the chain and then to the window's own procedure, and
// Default() inside a handler reaches that procedure with the message being handled.
#include <memory>
#include <string>
#include <vector>
#include "AfxKit.h"

namespace
{
std::vector<std::string> g_handled; // which handlers ran, in order

class CBaseWnd : public CWnd
{
protected:
    afx_msg void OnSize(UINT, int, int) { g_handled.push_back("base size"); }
    afx_msg void OnMouseMove(UINT, CPoint) { g_handled.push_back("base move"); }
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        g_handled.push_back("base down");
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
public:
    int m_nCreateSeen = 0;
    HWND m_hWndAtNcCreate = NULL;

protected:
    afx_msg LRESULT OnNcCreate(WPARAM, LPARAM)
    {
        m_hWndAtNcCreate = m_hWnd;
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        ++m_nCreateSeen;
        return CBaseWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnMouseMove(UINT, CPoint) { g_handled.push_back("derived move"); }
    afx_msg void OnLButtonUp(UINT, CPoint)
    {
        // A message handled in between must not change what Default() passes on.
        SendMessage(WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(9, 9));
        g_handled.push_back("derived up");
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreate)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitApplication();
        ASSERT_TRUE(m_wnd.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
        g_handled.clear();
        ClassProcLog::Messages().clear();
    }

    // The last message that reached the window's own (class) procedure.
    const LoggedMessage* LastAtClassProc() const
    {
        const auto& messages = ClassProcLog::Messages();
        return messages.empty() ? nullptr : &messages.back();
    }

    CDerivedWnd m_wnd;
};
}

TEST_F(MessageMap, CreationHookHandsTheObjectItsWindowFromNcCreateOn)
{
    EXPECT_EQ(m_wnd.m_hWndAtNcCreate, m_wnd.m_hWnd);
    EXPECT_EQ(m_wnd.m_nCreateSeen, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_wnd.m_hWnd), &m_wnd);
    // The window's own procedure is still the class's, reached through the object.
    ::SendMessageA(m_wnd.m_hWnd, WM_USER + 7, 1, 2);
    EXPECT_EQ(ClassProcLog::Count(m_wnd.m_hWnd, WM_USER + 7), 1);
}

TEST_F(MessageMap, DerivedEntryWinsOverTheBaseEntry)
{
    m_wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(g_handled, std::vector<std::string>{ "derived move" });
    EXPECT_EQ(ClassProcLog::Count(m_wnd.m_hWnd, WM_MOUSEMOVE), 0); // handled, no Default()
}

TEST_F(MessageMap, MessageTheDerivedMapLacksReachesTheBaseEntry)
{
    m_wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(40, 30));
    EXPECT_EQ(g_handled, std::vector<std::string>{ "base size" });
    EXPECT_EQ(ClassProcLog::Count(m_wnd.m_hWnd, WM_SIZE), 0);
}

TEST_F(MessageMap, MessageNoMapHandlesReachesTheWindowsOwnProcedure)
{
    m_wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("title"));
    EXPECT_TRUE(g_handled.empty());
    ASSERT_NE(LastAtClassProc(), nullptr);
    EXPECT_EQ(LastAtClassProc()->message, static_cast<UINT>(WM_SETTEXT));

    // Its result comes back too.
    char szText[16] = "";
    EXPECT_EQ(m_wnd.SendMessage(WM_GETTEXT, sizeof(szText), reinterpret_cast<LPARAM>(szText)), 5);
    EXPECT_STREQ(szText, "title");
}

TEST_F(MessageMap, DefaultInAHandlerPassesOnTheMessageBeingHandled)
{
    m_wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(g_handled, std::vector<std::string>{ "base down" });
    const LoggedMessage* pLast = LastAtClassProc();
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(pLast->wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(pLast->lParam, MAKELPARAM(3, 4));
}

TEST_F(MessageMap, DefaultAfterANestedMessageStillPassesOnItsOwn)
{
    m_wnd.SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(6, 7));
    EXPECT_EQ(g_handled, (std::vector<std::string>{ "base down", "derived up" }));
    const auto& messages = ClassProcLog::Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>(MK_CONTROL));
    EXPECT_EQ(messages[1].lParam, MAKELPARAM(6, 7));
}

// --- Subclassed common controls ------------------------------------------------------

namespace
{
// Watches one message of a common control, and passes it on or swallows it.
class CWatchedControl : public CWnd
{
public:
    bool m_bPassOn = true;
    int m_nSeen = 0;

protected:
    afx_msg LRESULT OnWatched(WPARAM, LPARAM)
    {
        ++m_nSeen;
        return m_bPassOn ? Default() : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchedControl, CWnd)
    ON_MESSAGE(BM_SETCHECK, OnWatched)
    ON_MESSAGE(RB_SETBKCOLOR, OnWatched)
END_MESSAGE_MAP()
}

TEST(SubclassedControl, DefaultReachesTheControlsOwnProcedure)
{
    InitApplication();
    const COLORREF clrBack = RGB(0x12, 0x34, 0x56);
    struct Row
    {
        const char* pszClass;
        DWORD dwStyle;
        UINT nWatched;
        WPARAM wParam;
        LPARAM lParam;
        UINT nQuery; // asks the control whether it did its work
        LRESULT lDone, lNotDone;
    };
    const Row rows[] = {
        { "Button", BS_CHECKBOX, BM_SETCHECK, BST_CHECKED, 0, BM_GETCHECK, BST_CHECKED, BST_UNCHECKED },
        { REBARCLASSNAMEA, 0, RB_SETBKCOLOR, 0, static_cast<LPARAM>(clrBack), RB_GETBKCOLOR,
          static_cast<LRESULT>(clrBack), static_cast<LRESULT>(CLR_NONE) }, // a new rebar has no colour of its own
    };
    for (const Row& row : rows)
    {
        for (bool bPassOn : { true, false })
        {
            SCOPED_TRACE(std::string(row.pszClass) + (bPassOn ? ", passed on" : ", swallowed"));
            CWatchedControl control;
            control.m_bPassOn = bPassOn;
            ASSERT_TRUE(control.CreateEx(0, row.pszClass, "", WS_POPUP | row.dwStyle, 0, 0, 200, 40, NULL, NULL));
            control.SendMessage(row.nWatched, row.wParam, row.lParam);
            EXPECT_EQ(control.m_nSeen, 1);
            // The query has no entry in the map: it reaches the control directly.
            EXPECT_EQ(control.SendMessage(row.nQuery), bPassOn ? row.lDone : row.lNotDone);
            control.DestroyWindow();
            EXPECT_EQ(control.m_hWnd, nullptr);
        }
    }
}
