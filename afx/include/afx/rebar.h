// CReBar: a control bar around the common rebar control, whose bands hold other bars.
//
// Seven guarantees hold on every platform the program runs on:
// - RBN_BEGINDRAG reaches the class's handlers with uBand naming the band whose
//   gripper was pressed (some rebars report -1 there);
// - each press on a gripper begins a drag of its own, with its own RBN_BEGINDRAG: a
//   press that comes while the control still drags the band of an earlier one, whose
//   release never came, ends that drag first (some rebars would drag the newly pressed
//   band and report nothing, and the class would go on with the band it was told of);
// - taking the mouse capture away from the rebar ends its band drag (some rebars keep
//   their grabbed band, and a later mouse move then touches a band that may be gone);
// - a message that inserts, deletes, moves, shows, hides or resizes a band ends a band
//   drag first, whoever sends it (some rebars would drag on a band that is gone);
// - a band inserted hidden (RBBS_HIDDEN) keeps its child window hidden, whoever sends
//   the RB_INSERTBAND (some rebars show the child they take in, whatever its band's style);
// - a press with the left button up (posted by another program), and a mouse move
//   without the left button, end the band drag they would begin or continue: the rebar
//   never holds the mouse with no button down;
// - a rebar with no non-client area paints nothing there (some draw a themed edge over
//   the top row of their bands' windows, which stays on the screen wherever those
//   windows are not painted again).
#ifndef AFX_REBAR_H
#define AFX_REBAR_H

#include "controlbar.h"
#include "gdi.h"

// The band record in its form that ends with cxHeader: 80 bytes in a 32-bit program,
// 112 in a 64-bit one (its pointers, handles and lParam are 8 bytes there).
#ifdef _WIN64
static_assert(sizeof(REBARBANDINFOA) == 112, "x64: the rebar's band record is its 112-byte form, ending with cxHeader");
#else
static_assert(sizeof(REBARBANDINFOA) == 80, "x86: the rebar's band record is its 80-byte form, ending with cxHeader");
#endif

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();
    ~CReBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds pBar as the last band, sized to the bar.
    BOOL AddBar(CWnd* pBar, LPCSTR pszText = NULL, CBitmap* pbmp = NULL,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

    // Shows or hides the band whose child window is pBar; FALSE when no band holds it,
    // or the rebar would not.
    BOOL ShowBarBand(CWnd* pBar, BOOL bShow);

    // The band messages, typed. Each sets the record's cbSize itself; the caller fills
    // in fMask and the fields it names.
    UINT GetBandCount() const;                                   // RB_GETBANDCOUNT
    BOOL GetBandInfo(int nBand, REBARBANDINFOA* pInfo) const;    // RB_GETBANDINFOA
    BOOL SetBandInfo(int nBand, REBARBANDINFOA* pInfo);          // RB_SETBANDINFOA
    BOOL InsertBand(int nBand, REBARBANDINFOA* pInfo);           // RB_INSERTBANDA; -1: at the end
    BOOL DeleteBand(int nBand);                                  // RB_DELETEBAND
    BOOL ShowBand(int nBand, BOOL bShow = TRUE);                 // RB_SHOWBAND
    BOOL MoveBand(int nFrom, int nTo);                           // RB_MOVEBAND
    // Index of the first band whose child window is hWndChild, or -1 (RB_GETBANDINFOA
    // on each band).
    int BandFromChild(HWND hWndChild) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg BOOL OnHeightChange(NMHDR* pNotifyStruct, LRESULT* pResult);

private:
    int m_nPressedBand; // band under the last press on a gripper, -1 when none
    BOOL m_bBandGrabbed; // the control holds a band for dragging

    void EndControlDrag();
    void KeepInsertedBandHidden(const REBARBANDINFOA* pInfo);

    DECLARE_MESSAGE_MAP()
};

#endif
