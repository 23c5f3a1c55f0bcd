#include <cstring>
#include "Quindle.h"
#include "MiniReBarDockFrameWnd.h"

IMPLEMENT_DYNAMIC(CQuindle, CReBar)

BEGIN_MESSAGE_MAP(CQuindle, CReBar)
    ON_NOTIFY_REFLECT_EX(RBN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT_EX(RBN_ENDDRAG, OnEndDrag)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace
{
const int kDetachMargin = 10;  // how far beyond the client area a band may be dragged
const int kFrameOffset = 10;   // the floating frame's corner lies this far above and left of the cursor
const DWORD kAllBandFields = 0xFFF; // RBBIM_STYLE through RBBIM_HEADERSIZE

// Every field of band nBand, its text into szText (the empty string when it has none).
BOOL GetWholeBandInfo(const CReBar* pReBar, int nBand, REBARBANDINFO* pInfo, char (&szText)[260])
{
    memset(pInfo, 0, sizeof(*pInfo));
    szText[0] = '\0';
    pInfo->fMask = kAllBandFields;
    pInfo->lpText = szText;
    pInfo->cch = sizeof(szText);
    return pReBar->GetBandInfo(nBand, pInfo);
}
}

CQuindle::CQuindle() : m_hwndDragChild(NULL), m_nDragStartIndex(-1), m_bPressHandedBack(FALSE)
{
    memset(&m_rbbiDragStart, 0, sizeof(m_rbbiDragStart));
    m_szDragStartText[0] = '\0';
}

CQuindle::~CQuindle() = default;

int CQuindle::FindBandIndex(HWND hwndChild) const
{
    return BandFromChild(hwndChild);
}

BOOL CQuindle::OnBeginDrag(NMHDR* pNotifyStruct, LRESULT*)
{
    const NMREBAR* pNotify = reinterpret_cast<const NMREBAR*>(pNotifyStruct);
    REBARBANDINFO rbbi;
    char szText[260];
    GetWholeBandInfo(this, static_cast<int>(pNotify->uBand), &rbbi, szText);
    m_hwndDragChild = rbbi.hwndChild;
    // The drag of a band a floating frame gave back goes on with the press that took it
    // out: the band's place before that press stands.
    const BOOL bSamePress = m_bPressHandedBack && m_hwndDragChild == m_rbbiDragStart.hwndChild;
    m_bPressHandedBack = FALSE;
    if (!bSamePress)
    {
        m_nDragStartIndex = static_cast<int>(pNotify->uBand);
        m_rbbiDragStart = rbbi;
        lstrcpynA(m_szDragStartText, szText, sizeof(m_szDragStartText));
        m_rbbiDragStart.lpText = m_szDragStartText;
    }
    return TRUE; // the result stays 0: the drag goes on
}

BOOL CQuindle::OnEndDrag(NMHDR*, LRESULT*)
{
    m_hwndDragChild = NULL;
    return TRUE;
}

void CQuindle::OnMouseMove(UINT nFlags, CPoint point)
{
    Default(); // the control moves the dragged band first

    if ((nFlags & MK_LBUTTON) == 0)
    {
        m_bPressHandedBack = FALSE; // the press is over
        return; // a band leaves only under the user's button
    }
    if (::GetCapture() != m_hWnd)
        return;
    HWND hwndChild = m_hwndDragChild;
    if (hwndChild == NULL)
        return;
    CRect rcKeep;
    GetClientRect(&rcKeep);
    rcKeep.InflateRect(kDetachMargin, kDetachMargin);
    if (rcKeep.PtInRect(point))
        return;

    // The message's flags may have been posted by another program: the user's button
    // must be down. And a main window disabled under a dialog box, or minimized, lets no
    // band out. Either way the drag is over.
    CFrameWnd* pMainWnd = static_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!IsLeftButtonHeld() || pMainWnd == NULL || !pMainWnd->IsWindowEnabled() || ::IsIconic(pMainWnd->m_hWnd))
    {
        m_hwndDragChild = NULL;
        m_bPressHandedBack = FALSE; // the press is over
        ::ReleaseCapture(); // the control's drag ends with it
        return;
    }

    // The band leaves the rebar, once the control has let go of it.
    if (!::ReleaseCapture())
    {
        m_hwndDragChild = NULL; // the control's drag goes on: the band stays
        return;
    }
    const int nIndex = FindBandIndex(hwndChild);
    CWnd* pChild = CWnd::FromHandle(hwndChild);
    if (nIndex == -1 || !pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
    {
        m_hwndDragChild = NULL; // nothing that can float: the band stays
        return;
    }
    CControlBar* pBar = static_cast<CControlBar*>(pChild);
    const DWORD dwBarStyle = pBar->m_dwStyle;

    REBARBANDINFO rbbi;
    char szBandText[260];
    if (!GetWholeBandInfo(this, nIndex, &rbbi, szBandText))
    {
        m_hwndDragChild = NULL; // a band that cannot be read could not be put back: it stays
        return;
    }
    // The rebar's drawing is held from the hide to the delete, so that it lays itself
    // out and paints once for both.
    SendMessage(WM_SETREDRAW, FALSE);
    ShowBand(nIndex, FALSE);
    const BOOL bDeleted = DeleteBand(nIndex);
    if (!bDeleted)
        ShowBand(nIndex, (rbbi.fStyle & RBBS_HIDDEN) == 0); // the band would not go: it stays, showing as it did
    SendMessage(WM_SETREDRAW, TRUE);
    if (!bDeleted)
    {
        m_hwndDragChild = NULL;
        return;
    }

    pBar->ShowWindow(SW_SHOW);
    pBar->SetOwner(pMainWnd);
    ::MapWindowPoints(m_hWnd, NULL, &point, 1);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));

    if ((pBar->GetStyle() & WS_VISIBLE) != 0) // a bar that would not show could not be seen floating
    {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pMainWnd->FloatControlBar(pBar, CPoint(point.x - kFrameOffset, point.y - kFrameOffset), CBRS_ALIGN_TOP);
        pBar->EnableDocking(0);
    }

    CFrameWnd* pParentFrame = pBar->GetParentFrame();
    if (pParentFrame == NULL || !pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)))
    {
        // No floating frame could be made, or the bar would not show: the band goes back
        // where it was.
        pBar->m_dwStyle = dwBarStyle;
        InsertBand(nIndex, &rbbi);
        m_hwndDragChild = NULL;
        return;
    }
    CMiniReBarDockFrameWnd* pFloatingFrame = static_cast<CMiniReBarDockFrameWnd*>(pParentFrame);
    pFloatingFrame->SetBandInfo(&rbbi, dwBarStyle);
    pFloatingFrame->SetOldPlace(m_nDragStartIndex, &m_rbbiDragStart);

    // The mouse, its button still down, goes on moving the floating frame. The move may
    // end the frame (the band went back) or, with the program closing, this rebar too.
    HWND hWndReBar = m_hWnd;
    HWND hWndMain = pMainWnd->m_hWnd;
    ::SendMessage(pParentFrame->m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    if (!::IsWindow(hWndReBar))
        return;

    // The press goes on in the rebar when the frame gave the band back with a press for
    // the rebar to go on with.
    MSG msg;
    m_bPressHandedBack = ::PeekMessageA(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE | PM_NOYIELD);
    m_hwndDragChild = NULL;
    ::RedrawWindow(hWndMain, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
