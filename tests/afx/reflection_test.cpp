// WM_NOTIFY reflected to the child that sent it: the child's ON_NOTIFY_REFLECT_EX
// handler sees it first; handled (TRUE), the parent's side never sees it; declined
// (FALSE), the parent goes on to handle it as if nothing had been reflected.
#include <algorithm>
#include <vector>
#include "AfxKit.h"
#include "afxext.h"

namespace
{
// What the parent's own handling of WM_NOTIFY gets: the notifications that the
// library's routing (reflection included) left unhandled.
template <class TBase> class CNotifyRecorder : public TBase
{
public:
    std::vector<UINT> m_codesSeen;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const BOOL bHandled = TBase::OnNotify(wParam, lParam, pResult);
        if (!bHandled)
            m_codesSeen.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        return bHandled;
    }
};

class CReflectingChild : public CWnd
{
public:
    BOOL m_bHandle = TRUE;
    int m_nReflected = 0;

protected:
    afx_msg BOOL OnClickReflect(NMHDR* pNMHDR, LRESULT* pResult)
    {
        ++m_nReflected;
        EXPECT_EQ(pNMHDR->hwndFrom, m_hWnd);
        *pResult = 42;
        return m_bHandle;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClickReflect)
END_MESSAGE_MAP()
}

TEST(NotifyReflection, ChildHandlesFirstAndTheParentSeesOnlyWhatItDeclines)
{
    InitApplication();
    struct Row
    {
        const char* pszCase;
        bool bFromOurChild; // else from a window the library does not know
        UINT nCode;
        BOOL bChildHandles;
        int nReflected;
        bool bParentSees;
        LRESULT lResult;
    };
    const Row rows[] = {
        { "handled by the child", true, static_cast<UINT>(NM_CLICK), TRUE, 1, false, 42 },
        { "declined by the child", true, static_cast<UINT>(NM_CLICK), FALSE, 1, true, 0 },
        { "no reflect entry for the code", true, static_cast<UINT>(NM_DBLCLK), TRUE, 0, true, 0 },
        { "from a foreign window", false, static_cast<UINT>(NM_CLICK), TRUE, 0, true, 0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        CNotifyRecorder<CWnd> parent;
        ASSERT_TRUE(parent.CreateEx(0, ClassProcLog::ClassName(), "", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
        CReflectingChild child;
        child.m_bHandle = row.bChildHandles;
        ASSERT_TRUE(child.Create(NULL, "", WS_CHILD, CRect(0, 0, 50, 20), &parent, 5));
        HWND hWndForeign = ::CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                           reinterpret_cast<HMENU>(6), ::GetModuleHandleA(NULL), NULL);
        ASSERT_EQ(CWnd::FromHandlePermanent(hWndForeign), nullptr);

        NMHDR nmhdr = {};
        nmhdr.hwndFrom = row.bFromOurChild ? child.m_hWnd : hWndForeign;
        nmhdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(nmhdr.hwndFrom));
        nmhdr.code = row.nCode;
        ClassProcLog::Messages().clear();
        const LRESULT lResult = ::SendMessageA(parent.m_hWnd, WM_NOTIFY, nmhdr.idFrom, reinterpret_cast<LPARAM>(&nmhdr));

        EXPECT_EQ(child.m_nReflected, row.nReflected);
        EXPECT_EQ(parent.m_codesSeen, row.bParentSees ? std::vector<UINT>{ row.nCode } : std::vector<UINT>{});
        // Unhandled, it goes on to the parent window's own procedure.
        EXPECT_EQ(ClassProcLog::Count(parent.m_hWnd, WM_NOTIFY), row.bParentSees ? 1 : 0);
        EXPECT_EQ(lResult, row.lResult);
    }
}

namespace
{
class CLayoutCountingFrame : public CNotifyRecorder<CFrameWnd>
{
public:
    int m_nLayouts = 0;
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_nLayouts;
        CFrameWnd::RecalcLayout(bNotify);
    }
};
}

// A real rebar's RBN_HEIGHTCHANGE: CReBar lays its frame out again and still lets the
// frame see the notification.
TEST(NotifyReflection, RebarHeightChangeReachesTheRebarAndThenItsFrame)
{
    InitApplication();
    auto* pFrame = new CLayoutCountingFrame; // ends with its window
    ASSERT_TRUE(pFrame->Create(NULL, "reflection", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
    HWND hWndFrame = pFrame->m_hWnd;
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(pFrame));
    CWnd band;
    ASSERT_TRUE(band.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 30), pFrame, 0x100));
    const int nLayoutsBefore = pFrame->m_nLayouts;
    pFrame->m_codesSeen.clear();

    ASSERT_TRUE(rebar.AddBar(&band)); // the rebar grows from nothing to the band's height

    const auto& seen = pFrame->m_codesSeen;
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(RBN_HEIGHTCHANGE)), seen.end());
    EXPECT_GT(pFrame->m_nLayouts, nLayoutsBefore);
    rebar.DestroyWindow();
    band.DestroyWindow();
    ::DestroyWindow(hWndFrame);
}
