#include <new>
#include "DemoApp.h"
#include "AboutDialog.h"
#include "MainFrame.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

// No name of our own: the application is named by its AFX_IDS_APP_TITLE string.
CDemoApp::CDemoApp() : CWinApp(NULL)
{
}

CDemoApp::~CDemoApp() = default;

BOOL CDemoApp::InitInstance()
{
    Enable3dControls();
    SetRegistryKey("Local AppWizard-Generated Applications");

    CMainFrame* pFrame = new (std::nothrow) CMainFrame;
    if (pFrame == NULL)
        return FALSE;
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL))
        return FALSE; // the frame has ended itself with its window

    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}

void CDemoApp::OnAppAbout()
{
    CAboutDialog aboutDlg;
    aboutDlg.DoModal();
}
