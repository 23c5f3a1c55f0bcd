// Start-up as the program does it: the toolbar shows its commands' states from its first
// paint on, and so paints once.
#include "DemoApp.h"
#include "ShellKit.h"

extern CDemoApp theApp; // the test program's one application object (MainFrameKit.cpp)

namespace
{
class StartUp : public MainFrameKit
{
protected:
    void SetUp() override {} // each test starts the frame itself
};
}

TEST_F(StartUp, ToolbarPaintsOnceWithItsCommandsStates)
{
    ASSERT_TRUE(AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOW));
    MessageSpy spy({ WM_PAINT });
    ASSERT_TRUE(theApp.InitInstance());
    const DWORD dwStart = ::GetTickCount();
    do
    {
        UiDriver::PumpUntilIdle();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < 500);

    HWND hWndToolBar = ToolBar()->m_hWnd;
    EXPECT_EQ(spy.Count(hWndToolBar, WM_PAINT), 1);
    for (UINT nID : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT })
        EXPECT_FALSE(::SendMessageA(hWndToolBar, TB_ISBUTTONENABLED, nID, 0)) << nID;
    EXPECT_TRUE(::SendMessageA(hWndToolBar, TB_ISBUTTONENABLED, ID_APP_ABOUT, 0));
}
