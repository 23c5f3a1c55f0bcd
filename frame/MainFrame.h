// The main frame: a rebar with the toolbar and the dialog bar as its bands, and below
// it the view.
#ifndef MORVANE_MAINFRAME_H
#define MORVANE_MAINFRAME_H

#include "afxext.h"
#include "Quindle.h"
#include "ViewWnd.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CQuindle m_wndReBar;
    CToolBar m_wndToolBar;
    CDialogBar m_wndDialogBar;
    CViewWnd m_wndView;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};

#endif
