// CMiniDockFrameWnd: the floating frame that a frame window makes to float a control
// bar; the bar lives in m_wndDockBar. Its close box hides its bars (showing a bar again
// brings the frame back).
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

    // Makes the frame, hidden, with its window rectangle at rect (screen coordinates).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle, const RECT& rect = CRect(0, 0, 0, 0));
    // The window rectangle of a frame whose top-left corner is at ptTopLeft and whose
    // dock bar holds pBar alone: the rectangle RecalcLayout gives it.
    static CRect PASCAL CalcFloatingRect(CControlBar* pBar, CPoint ptTopLeft);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Shown only while one of its bars is.
    BOOL HasVisibleContent() const override;

    CDockBar m_wndDockBar;

    // Whether a command can show pBar again once it is hidden: the menu of the frame the
    // bar belongs to holds a command with the bar's id (View > Toolbar, ID_VIEW_TOOLBAR,
    // for the toolbar).
    static BOOL PASCAL CanShowBarAgain(const CControlBar* pBar);

protected:
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

#endif
