// Command routing: a command is offered to the view, then the frame, then the
// application; a command nobody handles shows disabled on a menu; a command whose
// update handler disables it does not run, whether it comes from a menu, a control or
// an accelerator.
#include <string>
#include <vector>
#include "AfxKit.h"
#include "UiDriver.h"

namespace
{
enum : UINT
{
    ID_TEST_BOTH = 0x7001, // the view and the frame both handle it
    ID_TEST_FRAME,         // only the frame handles it
    ID_TEST_NOBODY,        // nobody does
    ID_TEST_GATED,         // the frame handles it while its update handler allows it
};

std::vector<std::string> g_ran;

class CTestView : public CWnd
{
protected:
    afx_msg void OnBoth() { g_ran.push_back("view both"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CWnd)
    ON_COMMAND(ID_TEST_BOTH, OnBoth)
END_MESSAGE_MAP()

// A frame with a view that sees every command first, as the program's frame does.
class CTestFrame : public CFrameWnd
{
public:
    CTestView m_view;
    bool m_bGateOpen = false;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_view.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        return m_view.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    afx_msg void OnBoth() { g_ran.push_back("frame both"); }
    afx_msg void OnFrame() { g_ran.push_back("frame"); }
    afx_msg void OnGated() { g_ran.push_back("gated"); }
    afx_msg void OnUpdateGated(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bGateOpen); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_BOTH, OnBoth)
    ON_COMMAND(ID_TEST_FRAME, OnFrame)
    ON_COMMAND(ID_TEST_GATED, OnGated)
    ON_UPDATE_COMMAND_UI(ID_TEST_GATED, OnUpdateGated)
END_MESSAGE_MAP()

class CommandRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitApplication();
        g_ran.clear();
        m_pFrame = new CTestFrame; // ends with its window
        ASSERT_TRUE(m_pFrame->Create(NULL, "routing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400)));
        m_hWndFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        UiDriver::PumpUntilIdle();
    }

    void Command(UINT nID) { ::SendMessageA(m_hWndFrame, WM_COMMAND, nID, 0); }

    CTestFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = NULL;
};

UINT MenuState(HMENU hMenu, UINT nID)
{
    return ::GetMenuState(hMenu, nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}
}

TEST_F(CommandRouting, ViewFirstThenFrameThenApplication)
{
    Command(ID_TEST_BOTH);
    EXPECT_EQ(g_ran, std::vector<std::string>{ "view both" });
    g_ran.clear();
    Command(ID_TEST_FRAME);
    EXPECT_EQ(g_ran, std::vector<std::string>{ "frame" });
    theTestApp.m_nAppCommands = 0;
    Command(ID_TEST_APP_COMMAND);
    EXPECT_EQ(theTestApp.m_nAppCommands, 1);

    // Where the routing finds each handler.
    struct Row
    {
        UINT nID;
        CCmdTarget* pTarget; // NULL: nobody handles it
    };
    const Row rows[] = {
        { ID_TEST_BOTH, &m_pFrame->m_view },
        { ID_TEST_FRAME, m_pFrame },
        { ID_TEST_APP_COMMAND, &theTestApp },
        { ID_APP_EXIT, &theTestApp },
        { ID_TEST_NOBODY, nullptr },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.nID);
        AFX_CMDHANDLERINFO info = {};
        EXPECT_EQ(m_pFrame->OnCmdMsg(row.nID, CN_COMMAND, NULL, &info) != FALSE, row.pTarget != nullptr);
        EXPECT_EQ(info.pTarget, row.pTarget);
    }
    EXPECT_EQ(g_ran, std::vector<std::string>{ "frame" }); // looking up runs nothing
}

TEST_F(CommandRouting, ApplicationsExitClosesItsMainWindow)
{
    AfxGetApp()->m_pMainWnd = m_pFrame;
    Command(ID_APP_EXIT);
    EXPECT_FALSE(::IsWindow(m_hWndFrame));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)); // the loop would end
}

TEST_F(CommandRouting, MenuShowsCommandsWithoutHandlerDisabled)
{
    HMENU hMenu = ::CreatePopupMenu();
    // Items start in the state opposite to the one they should end up in.
    ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, ID_TEST_BOTH, "both");
    ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, ID_TEST_FRAME, "frame");
    ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, ID_TEST_APP_COMMAND, "application");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hMenu, MF_STRING, ID_TEST_NOBODY, "nobody");
    ::AppendMenuA(hMenu, MF_STRING, ID_TEST_GATED, "gated");
    ::AppendMenuA(hMenu, MF_STRING, ID_VIEW_TOOLBAR, "toolbar"); // handled, but this frame has no toolbar

    ::SendMessageA(m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    EXPECT_EQ(MenuState(hMenu, ID_TEST_BOTH), 0u);
    EXPECT_EQ(MenuState(hMenu, ID_TEST_FRAME), 0u);
    EXPECT_EQ(MenuState(hMenu, ID_TEST_APP_COMMAND), 0u);
    EXPECT_NE(MenuState(hMenu, ID_TEST_NOBODY) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(hMenu, ID_TEST_GATED) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(hMenu, ID_VIEW_TOOLBAR) & MF_GRAYED, 0u);

    m_pFrame->m_bGateOpen = true;
    ::SendMessageA(m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    EXPECT_EQ(MenuState(hMenu, ID_TEST_GATED), 0u);

    // The window menu is the system's: left as it is.
    ::EnableMenuItem(hMenu, ID_TEST_NOBODY, MF_BYCOMMAND | MF_ENABLED);
    ::SendMessageA(m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, TRUE));
    EXPECT_EQ(MenuState(hMenu, ID_TEST_NOBODY), 0u);
    ::DestroyMenu(hMenu);
}

TEST_F(CommandRouting, DisabledCommandDoesNotRun)
{
    Command(ID_TEST_GATED);
    EXPECT_TRUE(g_ran.empty());
    m_pFrame->m_bGateOpen = true;
    Command(ID_TEST_GATED);
    EXPECT_EQ(g_ran, std::vector<std::string>{ "gated" });
}

TEST_F(CommandRouting, AcceleratorsRunOnlyEnabledHandledCommands)
{
    ACCEL accels[] = {
        { FVIRTKEY | FNOINVERT, VK_F7, ID_TEST_FRAME },
        { FVIRTKEY | FNOINVERT, VK_F8, ID_TEST_GATED },
        { FVIRTKEY | FNOINVERT, VK_F9, ID_TEST_NOBODY },
    };
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableA(accels, 3); // the frame destroys it
    ::SetForegroundWindow(m_hWndFrame);
    UiDriver::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), m_pFrame->m_view.m_hWnd); // keys go to the view, accelerators to its frame

    UiDriver driver;
    ASSERT_TRUE(driver.Run({ InputStep::Key(VK_F9), InputStep::Key(VK_F8), InputStep::Key(VK_F7) }));
    EXPECT_EQ(g_ran, std::vector<std::string>{ "frame" });
    EXPECT_TRUE(::IsWindow(m_hWndFrame));

    m_pFrame->m_bGateOpen = true;
    g_ran.clear();
    ASSERT_TRUE(driver.Run({ InputStep::Key(VK_F8) }));
    EXPECT_EQ(g_ran, std::vector<std::string>{ "gated" });
}
