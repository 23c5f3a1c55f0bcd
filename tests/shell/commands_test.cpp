// The three commands that do something, as a user gives them: View Toolbar hides and
// shows the toolbar and carries the check mark; About opens a modal About box from the
// Help menu and from the toolbar; Exit closes the main window. The rest do nothing.
#include <functional>
#include <vector>
#include "Desktop.h"
#include "ShellKit.h"

namespace
{
using ShellCommands = MainFrameKit;

const int kViewPopup = 2;
const int kHelpPopup = 3;
const int kFilePopup = 0;

// The check mark the View menu shows now, asked the way the menu asks before it opens.
bool ToolbarItemChecked(HWND hWndFrame)
{
    HMENU hView = ::GetSubMenu(::GetMenu(hWndFrame), kViewPopup);
    ::SendMessageA(hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), MAKELPARAM(kViewPopup, FALSE));
    return (::GetMenuState(hView, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool ToolbarBandHidden(const CReBar* pReBar)
{
    return (ReadBand(pReBar, 0).rbbi.fStyle & RBBS_HIDDEN) != 0;
}
}

TEST_F(ShellCommands, ViewToolbarHidesAndShowsTheToolbarWithItsCheckMark)
{
    HWND hWndFrame = Frame()->m_hWnd;
    HWND hWndToolBar = ToolBar()->m_hWnd;
    ASSERT_TRUE(ToolbarItemChecked(hWndFrame));
    const int nFullHeight = RectInParent(ReBar()).Height();

    for (bool bShown : { false, true, false, true })
    {
        SCOPED_TRACE(bShown ? "shown again" : "hidden");
        ::SendMessageA(hWndFrame, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
        UiDriver::PumpUntilIdle();
        EXPECT_EQ(::IsWindowVisible(hWndToolBar) != FALSE, bShown);
        EXPECT_EQ(ToolbarBandHidden(Quindle()), !bShown);
        EXPECT_EQ(ToolbarItemChecked(hWndFrame), bShown);
        // The view takes up what the toolbar's band leaves, and gives it back.
        EXPECT_EQ(RectInParent(View()).top, RectInParent(ReBar()).bottom);
        if (bShown)
        {
            EXPECT_EQ(RectInParent(ReBar()).Height(), nFullHeight);
        }
    }
}

TEST_F(ShellCommands, ViewToolbarThroughTheMenu)
{
    HWND hWndToolBar = ToolBar()->m_hWnd;
    ASSERT_TRUE(m_driver.Run(PickFromMenu(Frame()->m_hWnd, kViewPopup, 'T')));
    EXPECT_FALSE(::IsWindowVisible(hWndToolBar));
    EXPECT_FALSE(ToolbarItemChecked(Frame()->m_hWnd));
    ASSERT_TRUE(m_driver.Run(PickFromMenuByKeys('V', 'T')));
    EXPECT_TRUE(::IsWindowVisible(hWndToolBar));
    EXPECT_TRUE(ToolbarItemChecked(Frame()->m_hWnd));
}

TEST_F(ShellCommands, EditMenuShowsItsCommandsDisabled)
{
    HWND hWndFrame = Frame()->m_hWnd;
    HMENU hEdit = ::GetSubMenu(::GetMenu(hWndFrame), 1);
    ::SendMessageA(hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), MAKELPARAM(1, FALSE));
    for (UINT nID : { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE })
    {
        SCOPED_TRACE(nID);
        EXPECT_NE(::GetMenuState(hEdit, nID, MF_BYCOMMAND) & MF_GRAYED, 0u);
    }
    HMENU hHelp = ::GetSubMenu(::GetMenu(hWndFrame), kHelpPopup);
    ::SendMessageA(hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hHelp), MAKELPARAM(kHelpPopup, FALSE));
    EXPECT_EQ(::GetMenuState(hHelp, ID_APP_ABOUT, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// --- The About box ----------------------------------------------------------------------

namespace
{
POINT CloseBoxOf(HWND hWnd)
{
    const RECT rc = WindowRect(hWnd);
    const int nEdge = ::GetSystemMetrics(SM_CXDLGFRAME);
    return { rc.right - nEdge - ::GetSystemMetrics(SM_CXSIZE) / 2, rc.top + nEdge + ::GetSystemMetrics(SM_CYSIZE) / 2 };
}

// Looks at a modal dialog over the main window once it is up and waiting for the user
// (the first WM_ENTERIDLE its loop sends the owner), then has the user close it.
class ModalDialogWatch
{
public:
    struct Seen
    {
        HWND hWndDialog = NULL;
        HWND hWndOwner = NULL;
        bool bVisible = false;
        bool bOwnerEnabled = true;
        char szCaption[64] = "";
        LRESULT nCloseBoxHit = HTNOWHERE;
    };

    ModalDialogWatch(HWND hWndOwner, std::function<void(HWND)> close) : m_hWndOwner(hWndOwner), m_close(close)
    {
        s_pWatch = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, NULL, ::GetCurrentThreadId());
        // A dialog that does not close would hold the test forever: end it after a while.
        m_nTimer = ::SetTimer(NULL, 0, 10000, &GiveUp);
    }
    ~ModalDialogWatch()
    {
        ::KillTimer(NULL, m_nTimer);
        ::UnhookWindowsHookEx(m_hHook);
        s_pWatch = nullptr;
    }

    Seen m_seen;
    bool m_bGaveUp = false;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pWatch != nullptr && pMsg->message == WM_ENTERIDLE &&
            pMsg->wParam == MSGF_DIALOGBOX && pMsg->hwnd == s_pWatch->m_hWndOwner &&
            s_pWatch->m_seen.hWndDialog == NULL)
            s_pWatch->Inspect(reinterpret_cast<HWND>(pMsg->lParam));
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_pWatch != nullptr && ::IsWindow(s_pWatch->m_seen.hWndDialog))
        {
            s_pWatch->m_bGaveUp = true;
            ::EndDialog(s_pWatch->m_seen.hWndDialog, IDABORT);
        }
    }

    void Inspect(HWND hWndDialog)
    {
        m_seen.hWndDialog = hWndDialog;
        m_seen.hWndOwner = ::GetWindow(hWndDialog, GW_OWNER);
        m_seen.bVisible = ::IsWindowVisible(hWndDialog) != FALSE;
        m_seen.bOwnerEnabled = ::IsWindowEnabled(m_hWndOwner) != FALSE;
        ::GetWindowTextA(hWndDialog, m_seen.szCaption, sizeof(m_seen.szCaption));
        const POINT ptClose = CloseBoxOf(hWndDialog);
        m_seen.nCloseBoxHit = ::SendMessageA(hWndDialog, WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y));
        m_close(hWndDialog);
    }

    static inline ModalDialogWatch* s_pWatch = nullptr;
    HWND m_hWndOwner;
    std::function<void(HWND)> m_close;
    HHOOK m_hHook;
    UINT_PTR m_nTimer;
};
}

TEST_F(ShellCommands, AboutBoxRunsModallyAndClosesEveryWay)
{
    HWND hWndFrame = Frame()->m_hWnd;
    RECT rcAbout = {};
    ::SendMessageA(ToolBar()->m_hWnd, TB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&rcAbout));
    ::MapWindowPoints(ToolBar()->m_hWnd, NULL, reinterpret_cast<LPPOINT>(&rcAbout), 2);
    TBBUTTON lastButton = {};
    ::SendMessageA(ToolBar()->m_hWnd, TB_GETBUTTON, 6, reinterpret_cast<LPARAM>(&lastButton));
    ASSERT_EQ(lastButton.idCommand, ID_APP_ABOUT);

    const std::vector<InputStep> fromMenu = PickFromMenu(hWndFrame, kHelpPopup, 'A');
    const std::vector<InputStep> fromMenuKeys = PickFromMenuByKeys('H', 'A');
    const std::vector<InputStep> fromToolbar = { InputStep::Move(CenterOf(rcAbout)), InputStep::Press(),
                                                 InputStep::Release() };
    const auto clickOk = [](HWND hWndDialog) { QueueClick(CenterOf(WindowRect(::GetDlgItem(hWndDialog, IDOK)))); };
    // A window manager draws the close box itself; Wine passes its click on to the
    // window as the system command.
    const auto clickCloseBox = [](HWND hWndDialog) {
        if (WindowManagerName() != NULL)
            ::PostMessageA(hWndDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            QueueClick(CloseBoxOf(hWndDialog));
    };
    struct Row
    {
        const char* pszCase;
        const std::vector<InputStep>& open;
        std::function<void(HWND)> close;
    };
    const Row rows[] = {
        { "Help menu, OK button", fromMenu, clickOk },
        { "toolbar, Enter", fromToolbar, [](HWND) { QueueKey(VK_RETURN); } },
        { "toolbar, Escape", fromToolbar, [](HWND) { QueueKey(VK_ESCAPE); } },
        { "Help menu by keys, close box", fromMenuKeys, clickCloseBox },
    };
    std::vector<HWND> dialogs;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        ModalDialogWatch watch(hWndFrame, row.close);
        ASSERT_TRUE(m_driver.Run(row.open));
        UiDriver::PumpUntilIdle(); // a menu's command is posted: the box may come up only now

        const ModalDialogWatch::Seen& seen = watch.m_seen;
        ASSERT_NE(seen.hWndDialog, nullptr) << "no About box came up";
        EXPECT_FALSE(watch.m_bGaveUp) << "the About box did not close";
        EXPECT_STREQ(seen.szCaption, "About Morvane");
        EXPECT_TRUE(seen.bVisible);
        EXPECT_EQ(seen.hWndOwner, hWndFrame);
        EXPECT_FALSE(seen.bOwnerEnabled);
        EXPECT_EQ(seen.nCloseBoxHit, HTCLOSE);
        EXPECT_FALSE(::IsWindow(seen.hWndDialog));
        EXPECT_TRUE(::IsWindowEnabled(hWndFrame));
        for (HWND hWndEarlier : dialogs)
            EXPECT_NE(seen.hWndDialog, hWndEarlier); // a fresh dialog each time
        dialogs.push_back(seen.hWndDialog);
    }
}

TEST_F(ShellCommands, FileExitClosesTheMainWindowAndEndsTheLoop)
{
    HWND hWndFrame = Frame()->m_hWnd;
    MessageSpy spy({ WM_QUIT });
    ASSERT_TRUE(m_driver.Run(PickFromMenu(hWndFrame, kFilePopup, 'X')));
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    const auto quits = spy.For(NULL);
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].wParam, 0u); // the program's exit code
}
