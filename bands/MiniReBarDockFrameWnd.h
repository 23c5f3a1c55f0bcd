// The floating frame of a band taken out of the rebar. It keeps the band's settings;
// moved back to within 4 pixels of the rebar, it puts the band back, as it was, and the
// same drag goes on inside the rebar; not while Ctrl is held. A move that a window
// manager makes itself puts the band back when it ends there. Escape during the move
// that took the band out, a double-click on the caption, and the close box of a bar that
// no command could show again put the band back where it was before that move's press,
// with no drag.
#ifndef MORVANE_MINIREBARDOCKFRAMEWND_H
#define MORVANE_MINIREBARDOCKFRAMEWND_H

#include "afxpriv.h"

class CMiniReBarDockFrameWnd : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(CMiniReBarDockFrameWnd)
public:
    static const int kDockMargin = 4;   // how near the rebar the cursor must come
    static const int kGripperInset = 5; // a point this far left of and below a band's child lies on its gripper

    CMiniReBarDockFrameWnd();
    ~CMiniReBarDockFrameWnd() override;

    // The saved band record.
    REBARBANDINFO m_rbbi;   // as read from the rebar; lpText points to m_szBandText
    char m_szBandText[260];
    DWORD m_dwBarStyle;     // the bar's style while it was a band
    // The band's place before the press that took it out: its index in the rebar then
    // (-1: the end) and its record then (its row and width there; its text is
    // m_szBandText). A band put back without a drag to show its place (Escape, a
    // double-click, the close box) goes back there, as it was.
    int m_nBandIndex;
    REBARBANDINFO m_rbbiOldPlace;

    // Keeps a copy of the band record, its text and the bar's style; the old place is
    // then the end of the rebar, with this record. The caller's record and buffer are
    // free again on return. The next move of the frame is the one that takes the band
    // out of the rebar.
    void SetBandInfo(const REBARBANDINFO* pInfo, DWORD dwBarStyle);
    // Sets the band's old place: its index then and its record then (NULL: the saved
    // record).
    void SetOldPlace(int nBandIndex, const REBARBANDINFO* pInfo);

    // Puts the band back at m_nBandIndex (the end when the rebar has fewer bands now)
    // and ends this frame; no drag is handed over. FALSE when there is no rebar or it
    // would not take the band: the bar then floats on, whole.
    BOOL DockAtOldPlace();

    // The main frame's rebar when the cursor is within 4 pixels of the part of it that
    // shows in the main window's client area, else NULL (also while the main window is
    // minimized or hidden, or the rebar hidden); then also where the band would go (0
    // the front, -1 the end) and whether the rebar is horizontal.
    CWnd* HitTestReBar(int* pnIndex, bool* pbHorz);
    // The same test for a rebar with the window rectangle rcReBar of which only what
    // lies in rcShown can be seen, all in screen coordinates.
    static BOOL PASCAL HitTestShownArea(const RECT& rcReBar, const RECT& rcShown, POINT ptCursor, int* pnIndex,
                                        bool* pbHorz);
    // The same test for a rebar with the window rectangle rcReBar and a cursor at
    // ptCursor, both in screen coordinates.
    static BOOL PASCAL HitTestArea(const RECT& rcReBar, POINT ptCursor, int* pnIndex, bool* pbHorz);

protected:
    BOOL m_bDraggingOut; // the move that took the band out of the rebar still goes on

    void OnMoveCancelled() override;
    void OnForeignMoveEnded() override;

    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnClose();

private:
    // The main window's rebar as the hit test last found it: its window rectangle, the
    // part of the screen where it can show (the main window's client area) and the main
    // window's rectangle then.
    HWND m_hWndMainFound;
    HWND m_hWndReBarFound;
    CRect m_rcMainFound;
    CRect m_rcReBar;
    CRect m_rcReBarShown;
    // The main window's rebar, when the user can see it (m_rcReBar and m_rcReBarShown are
    // then its own), else NULL. Found again at each call, but in a move only when the
    // main window or the rebar has moved or changed size since the last step.
    CWnd* FindShownReBar();

    // Puts the band back into the rebar when the cursor is over it and Ctrl is not held
    // (nKeyFlags), as a move step does; this frame has then ended, *phWndReBar is the
    // rebar, *pbBarVisible whether the bar shows and *prcBar its window rectangle there.
    BOOL DockUnderCursor(UINT nKeyFlags, HWND* phWndReBar, bool* pbBarVisible, CRect* prcBar);
    // The bar floating in this frame, or NULL.
    CControlBar* GetFloatingBar() const;
    // Puts pBar's band into pReBar at nIndex from the record pInfo and takes the bar out
    // of this frame, which ends the frame; *prcBar is then the bar's window rectangle in
    // the rebar. FALSE when the rebar would not take the band: the bar stays, whole.
    BOOL DockBand(CControlBar* pBar, CReBar* pReBar, int nIndex, REBARBANDINFO* pInfo, bool bHorz, CRect* prcBar);

    DECLARE_MESSAGE_MAP()
};

#endif
