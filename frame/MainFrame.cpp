/*
 * Builds the frame's child windows and passes focus and commands on to the view. OnCreate makes
 * the view and both bars before the rebar takes the bars in as bands; a failure at any step
 * returns -1, which makes the creation of the frame itself fail. Afterwards the view gets the
 * focus whenever the frame does, and is asked about a command before the frame's own routing.
 */
#include "MainFrame.h"
#include "MiniReBarDockFrameWnd.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!m_wndView.Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, NULL))
        return -1;

    // CCS_NORESIZE stops the toolbar control from fitting itself to its parent's width, which
    // would work against the size its band gives it.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_WRAPABLE | CCS_NORESIZE,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;

    if (!m_wndDialogBar.Create(this, MAKEINTRESOURCE(IDR_MAINFRAME), CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR))
        return -1;

    // Both bars must have their windows by now. The toolbar is added first, so its band comes
    // before the dialog bar's.
    if (!m_wndReBar.Create(this, RBS_BANDBORDERS,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP, AFX_IDW_REBAR) ||
        !m_wndReBar.AddBar(&m_wndToolBar, NULL, NULL, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) ||
        !m_wndReBar.AddBar(&m_wndDialogBar, NULL, NULL, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
        return -1;

    // Bars that leave the rebar float in frames that can give them back.
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniReBarDockFrameWnd);
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;

    // The view has a sunken edge of its own; with this one kept, there would be two, one inside
    // the other.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

void CMainFrame::OnSetFocus(CWnd*)
{
    m_wndView.SetFocus();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view sees every command first.
    if (m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached only when the view has no handler; the base class then tries the frame and the
    // application.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
