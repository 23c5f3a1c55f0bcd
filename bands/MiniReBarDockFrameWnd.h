// The floating frame of a band taken out of the rebar. It keeps the band's settings;
// moved back to within 4 pixels of the rebar, it puts the band back, as it was, and the
// same drag goes on inside the rebar.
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

    // Keeps a copy of the band record, its text and the bar's style; the caller's
    // record and buffer are free again on return.
    void SetBandInfo(const REBARBANDINFO* pInfo, DWORD dwBarStyle);

    // The main frame's rebar when the cursor is within 4 pixels of it, else NULL; then
    // also where the band would go (0 the front, -1 the end) and whether the rebar is
    // horizontal.
    CWnd* HitTestReBar(int* pnIndex, bool* pbHorz);
    // The same test for a rebar with the window rectangle rcReBar and a cursor at
    // ptCursor, both in screen coordinates.
    static BOOL PASCAL HitTestArea(const RECT& rcReBar, POINT ptCursor, int* pnIndex, bool* pbHorz);

protected:
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);

    DECLARE_MESSAGE_MAP()
};

#endif
