// The main frame's rebar, whose bands the user can drag out of it: a band dragged more
// than 10 pixels beyond the rebar leaves it, and its bar goes on moving under the mouse
// in a floating frame of its own.
#ifndef MORVANE_QUINDLE_H
#define MORVANE_QUINDLE_H

#include "afxext.h"

class CQuindle : public CReBar
{
    DECLARE_DYNAMIC(CQuindle)
public:
    CQuindle();
    ~CQuindle() override;

    // The child window of the band being dragged inside the rebar; NULL when none is.
    HWND m_hwndDragChild;
    // That band's index and record before the press that drags it, read when its drag
    // began, before the drag moved it within the rebar. A band taken out that goes back
    // without a drag of its own (Escape, a double-click on its frame, the close box) goes
    // back here, as it was; also after it left, came back and left again in one press.
    int m_nDragStartIndex;
    REBARBANDINFO m_rbbiDragStart;
    char m_szDragStartText[260];
    BOOL m_bPressHandedBack; // a floating frame gave the band back and the press goes on in the rebar

    // Index of the first band whose child window is hwndChild, or -1.
    int FindBandIndex(HWND hwndChild) const;

protected:
    afx_msg BOOL OnBeginDrag(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg BOOL OnEndDrag(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

#endif
