// CMiniFrameWnd: a small tool-window frame. A press on its caption moves it with the
// mouse in a loop of its own (capture held, WM_ENTERSIZEMOVE, one WM_MOVING per step
// with the proposed rectangle, WM_EXITSIZEMOVE), so the move behaves the same whether or
// not a window manager runs, and it ends at once when the window is destroyed mid-move.
// Escape ends the move with the window back where it began; the frame then hears of it
// in OnMoveCancelled, still inside the caption press.
#ifndef AFX_MINIFRAMEWND_H
#define AFX_MINIFRAMEWND_H

#include "framewnd.h"

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd = NULL, UINT nID = 0);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // Escape has ended a move by the caption; the window is back where the move began.
    virtual void OnMoveCancelled();

    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // Runs the move; returns when it ends, TRUE when Escape ended it and the window is
    // still there. Static because the window, and with it the object, may be destroyed
    // by any message dispatched during the move.
    static BOOL PASCAL TrackMove(HWND hWnd, CPoint ptStart);
};

#endif
