// CDockBar: the window that holds docked (or, in a floating frame, floating) control
// bars. A floating dock bar ends its frame when its last bar leaves it.
#ifndef AFX_DOCKBAR_H
#define AFX_DOCKBAR_H

#include <vector>
#include "controlbar.h"

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Makes pBar a child of the dock bar and one of its bars.
    void DockControlBar(CControlBar* pBar);
    // Takes pBar out; nPosExclude and nAddPlaceHolder are accepted for their callers and
    // no place is kept. An emptied floating dock bar destroys its frame before this
    // returns. TRUE when pBar was one of the dock bar's bars.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);

    int GetDockedCount() const { return static_cast<int>(m_arrBars.size()); }
    int GetDockedVisibleCount() const;
    CControlBar* GetDockedBar(int nIndex) const { return m_arrBars[static_cast<size_t>(nIndex)]; }
    void ShowAll(BOOL bShow);

    BOOL m_bFloating;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    std::vector<CControlBar*> m_arrBars;
};

#endif
