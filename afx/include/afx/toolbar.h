// CToolBar: a bar around the common toolbar control, loaded from an RT_TOOLBAR
// resource (the button layout) and a bitmap of the same id (the button images).
// A press with the left button up (posted by another program, with no release behind
// it) leaves the control without the mouse capture, which it would otherwise keep
// until a release, taking the user's next press.
#ifndef AFX_TOOLBAR_H
#define AFX_TOOLBAR_H

#include "controlbar.h"

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);

    int GetButtonCount() const;
    UINT GetItemID(int nIndex) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HBITMAP m_hbmImageWell; // the images the control draws from; ours to delete
    CRect m_rcBorders;
};

#endif
