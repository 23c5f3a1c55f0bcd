// The main frame as the program starts it: its caption, menus, the rebar with the
// toolbar and the dialog bar as two bands with grippers, the view below them, and
// the window classes behind them; resizing keeps that arrangement.
#include <string>
#include "ShellKit.h"

namespace
{
// Copying the name into a std::string lets the callers compare text, not pointers. The buffer
// starts empty, so a call that fails yields "" and the comparison fails. Names longer than 63
// characters are cut off.
std::string ClassOf(HWND hWnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

using ShellWindowTree = MainFrameKit;

// The rebar spans the top of the frame's client area and the view fills the rest.
void ExpectRebarOnTopAndViewBelow(HWND hWndFrame, HWND hWndReBar, HWND hWndView)
{
    CRect rcClient;
    ::GetClientRect(hWndFrame, &rcClient);
    const CRect rcReBar = RectInParent(hWndReBar);
    EXPECT_EQ(rcReBar.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rcReBar.right, rcClient.right);
    EXPECT_GT(rcReBar.Height(), 0);
    // Exact equality leaves no room for a gap or an overlap: with a client area of 600 x 400 and a
    // rebar 60 high, the view has to be (0, 60, 600, 400).
    EXPECT_EQ(RectInParent(hWndView), CRect(0, rcReBar.bottom, rcClient.right, rcClient.bottom));
}
}

TEST_F(ShellWindowTree, CaptionAndMenus)
{
    char szTitle[64] = "";
    ::GetWindowTextA(Frame()->m_hWnd, szTitle, sizeof(szTitle));
    EXPECT_STREQ(szTitle, "Quindles");

    HMENU hMenu = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    const char* const popups[] = { "&File", "&Edit", "&View", "&Help" };
    // The loop below uses the same index for the menu and for popups, so a different count ends
    // the test here.
    ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
    for (int i = 0; i < 4; ++i)
    {
        // Declared inside the loop so that a call that writes nothing leaves "" and not the
        // previous menu's text.
        char szText[32] = "";
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
        // The menu text comes back with its ampersand, so this checks the access key as well as
        // the word.
        EXPECT_STREQ(szText, popups[i]);
        EXPECT_NE(::GetSubMenu(hMenu, i), nullptr);
    }
}

TEST_F(ShellWindowTree, RebarHoldsToolbarAndDialogBarAsBandsWithGrippers)
{
    HWND hWndReBar = ReBar();
    ASSERT_NE(hWndReBar, nullptr);
    EXPECT_EQ(ClassOf(hWndReBar), "ReBarWindow32");
    EXPECT_EQ(::GetParent(hWndReBar), Frame()->m_hWnd);
    EXPECT_NE(::GetWindowLongA(hWndReBar, GWL_STYLE) & RBS_BANDBORDERS, 0);
    EXPECT_TRUE(::IsWindowVisible(hWndReBar));

    struct Band
    {
        int nID;
        const char* pszClass;
    };
    // Listed in band order: the index serves both this table and the rebar's bands, so swapped
    // bands fail.
    const Band bands[] = { { AFX_IDW_TOOLBAR, "ToolbarWindow32" }, { AFX_IDW_DIALOGBAR, "#32770" } };
    ASSERT_EQ(BandCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const REBARBANDINFOA rbbi = ReadBand(Quindle(), i).rbbi;
        // The checks that follow all query this child window, so without one the test stops here.
        ASSERT_NE(rbbi.hwndChild, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(rbbi.hwndChild), bands[i].nID);
        EXPECT_EQ(ClassOf(rbbi.hwndChild), bands[i].pszClass);
        EXPECT_EQ(::GetParent(rbbi.hwndChild), hWndReBar);
        // Masking with both flags and comparing with both requires the two together; a test for
        // nonzero would pass with either one alone.
        EXPECT_EQ(rbbi.fStyle & (RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP), static_cast<UINT>(RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP));
        EXPECT_EQ(rbbi.fStyle & RBBS_HIDDEN, 0u);
        EXPECT_TRUE(::IsWindowVisible(rbbi.hwndChild));
    }
    // The loop matched IDs and class names only. These two lines tie the bands to the very windows
    // that the fixture's accessors return.
    EXPECT_EQ(ReadBand(Quindle(), 0).rbbi.hwndChild, ToolBar()->m_hWnd);
    EXPECT_EQ(ReadBand(Quindle(), 1).rbbi.hwndChild, DialogBar()->m_hWnd);
    char szLine[64] = "";
    ::GetWindowTextA(::GetWindow(DialogBar()->m_hWnd, GW_CHILD), szLine, sizeof(szLine));
    EXPECT_STREQ(szLine, "This application demonstrates Quindle bands.");
}

TEST_F(ShellWindowTree, ViewFillsTheFrameBelowTheRebarWithASunkenEdge)
{
    HWND hWndView = View();
    ASSERT_NE(hWndView, nullptr);
    EXPECT_EQ(::GetParent(hWndView), Frame()->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(hWndView));
    EXPECT_NE(::GetWindowLongA(hWndView, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(::GetWindowLongA(hWndView, GWL_STYLE) & WS_BORDER, 0);
    // Compared whole, not masked, so an extra class style fails as well as a missing one.
    // CS_DBLCLKS is what makes Windows send the view double-click messages.
    EXPECT_EQ(::GetClassLongA(hWndView, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrA(hWndView, GCLP_HCURSOR)), ::LoadCursor(NULL, IDC_ARROW));
    // A class background may be a system colour index plus one in place of a brush handle.
    // COLOR_WINDOW is 5, so the stored value is 6.
    EXPECT_EQ(::GetClassLongPtrA(hWndView, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    ExpectRebarOnTopAndViewBelow(Frame()->m_hWnd, ReBar(), hWndView);
}

TEST_F(ShellWindowTree, FrameClassHasNoIconCursorOrBrushOfItsOwn)
{
    HWND hWndFrame = Frame()->m_hWnd;
    EXPECT_EQ(::GetClassLongPtrA(hWndFrame, GCLP_HICON), 0u);
    EXPECT_EQ(::GetClassLongPtrA(hWndFrame, GCLP_HCURSOR), 0u);
    EXPECT_EQ(::GetClassLongPtrA(hWndFrame, GCLP_HBRBACKGROUND), 0u);
    EXPECT_EQ(::GetClassLongA(hWndFrame, GCL_STYLE), 0u);
    EXPECT_EQ(::GetWindowLongA(hWndFrame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // WS_OVERLAPPEDWINDOW combines several style bits, and the comparison with the full mask
    // requires each of them.
    EXPECT_EQ(::GetWindowLongA(hWndFrame, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
}

TEST_F(ShellWindowTree, ToolbarButtonsWithoutHandlersAreDisabledAfterIdle)
{
    struct Row
    {
        UINT nID;
        bool bEnabled;
    };
    const Row rows[] = {
        { ID_EDIT_CUT, false }, { ID_EDIT_COPY, false }, { ID_EDIT_PASTE, false },
        { ID_FILE_PRINT, false }, { ID_APP_ABOUT, true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.nID);
        // TB_ISBUTTONENABLED takes the button's command ID, not its position, so the order of the
        // rows need not follow the toolbar.
        EXPECT_EQ(ToolBar()->SendMessage(TB_ISBUTTONENABLED, row.nID) != 0, row.bEnabled);
    }
}

TEST_F(ShellWindowTree, ResizingKeepsTheRebarOnTopAndTheViewFillingTheRest)
{
    // The narrow sizes make the bands wrap onto rows of their own.
    const SIZE sizes[] = { { 1000, 300 }, { 260, 400 }, { 180, 500 }, { 640, 480 } };
    // Each size is applied to the layout the one before it left. Ending with 640 x 480 after the
    // narrow sizes also checks that the arrangement recovers once there is room again.
    for (const SIZE& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        ::SetWindowPos(Frame()->m_hWnd, NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        UiDriver::PumpUntilIdle();
        ExpectRebarOnTopAndViewBelow(Frame()->m_hWnd, ReBar(), View());
        // The rebar window has to be as tall as the rows the control reports; a window that kept
        // its old height after the bands wrapped would fail here.
        EXPECT_EQ(RectInParent(ReBar()).Height(), static_cast<int>(::SendMessageA(ReBar(), RB_GETBARHEIGHT, 0, 0)));
    }
}

TEST_F(ShellWindowTree, DoubleClicksReachTheViewAsDoubleClicks)
{
    // The spy has to exist before the input runs, or the message would pass unrecorded.
    MessageSpy spy({ WM_LBUTTONDBLCLK });
    const POINT pt = CenterOf(WindowRect(View()));
    ASSERT_TRUE(m_driver.Run({ InputStep::Move(pt), InputStep::DoubleClickPress(), InputStep::Release() }));
    EXPECT_EQ(spy.For(View()).size(), 1u);
}

TEST_F(ShellWindowTree, FocusGoesOnToTheView)
{
    HWND hWndFrame = Frame()->m_hWnd;
    ::SetFocus(hWndFrame);
    // Read with no pumping in between, so the frame must hand the focus on while SetFocus is still
    // running.
    EXPECT_EQ(::GetFocus(), View());

    // Activated again by the user, by a click on its caption, after another window.
    HWND hWndOther = ::CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 950, 100, 200, 150, NULL,
                                     NULL, ::GetModuleHandleA(NULL), NULL);
    ::SetForegroundWindow(hWndOther);
    ::SetFocus(hWndOther);
    UiDriver::PumpUntilIdle();
    // Without this precondition the final focus check could pass merely because the view had never
    // lost the focus.
    ASSERT_EQ(::GetFocus(), hWndOther);

    const RECT rcFrame = WindowRect(hWndFrame);
    // With the frame at (100, 100) and a sizing border of 4, this gives (250, 109). The hit test
    // below confirms that the point lies on the caption before anything is clicked.
    const POINT ptCaption = { rcFrame.left + 150, rcFrame.top + ::GetSystemMetrics(SM_CYFRAME) + 5 };
    ASSERT_EQ(::SendMessageA(hWndFrame, WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
    // Through the X server: under a window manager the caption is its title bar.
    ASSERT_TRUE(m_driver.Run({ InputStep::ClickThroughX(ptCaption) }));
    // The click travels through the X server and activation may arrive later, so the test pumps
    // messages until the frame is active and only then reads the focus.
    EXPECT_TRUE(UiDriver::PumpUntil([&] { return ::GetActiveWindow() == hWndFrame; }));
    EXPECT_EQ(::GetFocus(), View());
    ::DestroyWindow(hWndOther);
}
