// CControlBar: a bar that a frame lays out along one of its edges (or that floats in a
// frame of its own). m_dwStyle holds the bar's CBRS_ styles, apart from the window's.
#ifndef AFX_CONTROLBAR_H
#define AFX_CONTROLBAR_H

#include "framewnd.h"

class CDockBar;
class CReBar;

// Posted to a bar once its window was shown or hidden, whoever did it (once until it is
// handled): a bar hidden where no command shows it again comes back, a bar in a rebar
// band shows or hides its band with it, and a floating frame shows as its bar now says.
#define WM_BARSHOWNCHANGED 0x037E

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD m_dwStyle;      // CBRS_ styles
    CFrameWnd* m_pDockSite;
    CDockBar* m_pDockBar; // the dock bar holding the bar, NULL when none does

    // The bar's size for a horizontal or vertical place; bStretch: as wide (or high)
    // as the place it is given.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Updates the bar's items from pTarget's command routing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    // Gives the bar its parent as owner when it has none, so that its commands still
    // reach that frame once it floats. A bar docks only where its frame floats it or a
    // rebar takes it back: the sides dwDockStyle names are not kept.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

protected:
    BOOL m_bShownChangePosted; // a WM_BARSHOWNCHANGED waits in the queue
    void PostShownChanged();
    // Shows or hides the band of pReBar that holds this bar as the bar is, unless it
    // is so already.
    void MatchBandToBar(CReBar* pReBar);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the user holds the left button down: as this thread has taken the mouse's
    // input from its queue, or as the mouse has it now (which can lag behind a press the
    // thread has just taken). A message posted by another program changes neither.
    static BOOL PASCAL IsLeftButtonHeld();
    // Whether the bar holds the mouse capture with the left button up and no release on
    // its way: what a press posted by another program, not made by the user, leaves.
    BOOL HoldsCaptureWithoutButton() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnShowWindow(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnBarShownChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

#endif
