#include <string>
#include "afximpl.h"

namespace
{
CWinApp* g_pApp = NULL;
std::string g_strAppName;
std::string g_strRegistryKey;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_hInstance(::GetModuleHandleA(NULL)), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(lpszAppName), m_pszRegistryKey(NULL), m_pszProfileName(NULL), m_pMainWnd(NULL),
      m_msgCur(), m_ptLastMouseMove(-1, -1), m_bQuitPosted(FALSE), m_nQuitCode(0)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = NULL;
}

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    return g_pApp != NULL ? g_pApp->m_pMainWnd : NULL;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_pApp != NULL ? g_pApp->m_hInstance : ::GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;

    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES };
    ::InitCommonControlsEx(&icc);

    if (pApp->m_pszAppName == NULL)
    {
        // The application is named by its resources, whatever its file is called.
        char szTitle[256] = "";
        if (::LoadStringA(hInstance, AFX_IDS_APP_TITLE, szTitle, sizeof(szTitle)) > 0)
            g_strAppName = szTitle;
        else
        {
            char szPath[MAX_PATH] = "";
            ::GetModuleFileNameA(hInstance, szPath, MAX_PATH);
            std::string strPath(szPath);
            strPath = strPath.substr(strPath.find_last_of("\\/") + 1);
            g_strAppName = strPath.substr(0, strPath.find_last_of('.'));
        }
        pApp->m_pszAppName = g_strAppName.c_str();
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication())
        return 1;
    if (!pApp->InitInstance())
    {
        pApp->ExitInstance();
        return 1; // the program could not start: say so to whoever started it
    }
    return pApp->Run();
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    CWnd::DeleteTempMap();
    return static_cast<int>(m_msgCur.wParam);
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    g_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = g_strRegistryKey.c_str();
    m_pszProfileName = m_pszAppName;
}

BOOL CWinApp::Enable3dControls()
{
    return TRUE; // the system draws dialogs and controls in 3D by itself
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// --- The message loop -----------------------------------------------------------------

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    if (CWinApp* pApp = AfxGetApp())
    {
        pApp->m_bQuitPosted = TRUE;
        pApp->m_nQuitCode = nExitCode;
    }
    ::PostQuitMessage(nExitCode);
}

BOOL CWinApp::QuitLostOnTheWay() const
{
    // A loop of someone else's (the system's own move loop) may have taken the quit
    // message: once the main window is gone there is nothing left to wait for.
    return m_bQuitPosted && m_pMainWnd == NULL;
}

BOOL CWinApp::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, NULL, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    HWND hWndMain = CWnd::SafeHwnd(m_pMainWnd);
    // From the message's window up to the main window; a floating frame's chain reaches
    // the main window through its owner.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndMain)
            return FALSE;
    }
    return m_pMainWnd != NULL && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    // Moves that do not move, paints and the caret's blink do not make the program busy.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (m_ptLastMouseMove == pMsg->pt)
            return FALSE;
        m_ptLastMouseMove = pMsg->pt;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* WM_SYSTIMER */;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        // Every visible frame, the main one and any floating ones, updates its bars.
        std::vector<CFrameWnd*> frames = AfxGetThreadState().frameList;
        for (CFrameWnd* pFrame : frames)
        {
            if (pFrame->m_hWnd != NULL && pFrame->IsWindowVisible())
            {
                if (pFrame->m_nIdleFlags & CFrameWnd::idleLayout)
                    pFrame->RecalcLayout();
                pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
            }
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    m_bQuitPosted = FALSE;
    for (;;)
    {
        MSG msgPeek;
        while (bIdle && !::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (QuitLostOnTheWay())
            {
                m_msgCur = MSG();
                m_msgCur.message = WM_QUIT;
                m_msgCur.wParam = static_cast<WPARAM>(m_nQuitCode);
                return ExitInstance();
            }
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE));
    }
}
