// CWinApp: the one application object. AfxWinMain runs its InitInstance and then the
// message loop, which translates accelerators through PreTranslateMessage and calls
// OnIdle whenever the queue runs empty. The loop ends once the main window is gone and
// the quit it posted is due, whatever loop took the quit message (the system's own move
// loop swallows it), with the exit code that was posted.
#ifndef AFX_WINAPP_H
#define AFX_WINAPP_H

#include "wnd.h"

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCSTR lpszAppName = NULL);
    ~CWinApp() override;

    HINSTANCE m_hInstance;
    LPSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCSTR m_pszAppName;      // from the constructor, else string AFX_IDS_APP_TITLE
    LPCSTR m_pszRegistryKey;  // HKCU\Software\<key>\<app name> holds the profile
    LPCSTR m_pszProfileName;
    CWnd* m_pMainWnd;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(LONG lCount);
    // Whether a message the loop took makes the program busy, so that it idles again
    // once the queue is empty.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    BOOL PumpMessage();

    void SetRegistryKey(LPCSTR lpszRegistryKey);
    BOOL Enable3dControls();

    afx_msg void OnAppExit();

private:
    MSG m_msgCur;
    CPoint m_ptLastMouseMove;
    BOOL m_bQuitPosted;   // AfxPostQuitMessage was called, with m_nQuitCode
    int m_nQuitCode;
    BOOL QuitLostOnTheWay() const;

    friend void AFXAPI AfxPostQuitMessage(int nExitCode);

    DECLARE_MESSAGE_MAP()
};

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();

// Sets up the application object for hInstance: instance handle, command line, common
// controls and the application's name. AfxWinMain calls it; tests may too.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Ends the message loop with nExitCode (PostQuitMessage, noted by the application).
void AFXAPI AfxPostQuitMessage(int nExitCode);

// Whether the user holds the left (primary) mouse button down now, whatever the queue
// still holds.
BOOL AFXAPI AfxIsLeftButtonDown();

// The bytes of a resource of the application's, or NULL when it has none by that name.
const void* AFXAPI AfxLockResource(LPCSTR lpszName, LPCSTR lpszType);

// Registers (once) a window class with these attributes and returns its name.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = NULL,
                                  HBRUSH hbrBackground = NULL, HICON hIcon = NULL);

#endif
