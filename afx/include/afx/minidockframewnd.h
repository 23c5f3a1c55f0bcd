// CMiniDockFrameWnd: the floating frame that a frame window makes to float a control
// bar; the bar lives in m_wndDockBar.
#ifndef AFX_MINIDOCKFRAMEWND_H
#define AFX_MINIDOCKFRAMEWND_H

#include "miniframewnd.h"
#include "dockbar.h"

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()
};

#endif
