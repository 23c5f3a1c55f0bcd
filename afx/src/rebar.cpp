#include "afxext.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_NOTIFY_REFLECT_EX(RBN_HEIGHTCHANGE, OnHeightChange)
END_MESSAGE_MAP()

CReBar::CReBar() : m_nPressedBand(-1), m_bBandGrabbed(FALSE)
{
}

CReBar::~CReBar() = default;

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar's own styles share bits with the rebar's (fixed order, auto size): they
    // stay out of the window style. The frame, not the control, places the rebar.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    return CWnd::Create(REBARCLASSNAMEA, NULL, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CReBar::AddBar(CWnd* pBar, LPCSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    ASSERT(pBar != NULL && ::IsWindow(pBar->m_hWnd));
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    rbbi.fStyle = dwStyle;
    rbbi.hwndChild = pBar->m_hWnd;
    if (pszText != NULL)
    {
        rbbi.fMask |= RBBIM_TEXT;
        rbbi.lpText = const_cast<LPSTR>(pszText);
    }
    if (pbmp != NULL)
    {
        rbbi.fMask |= RBBIM_BACKGROUND;
        rbbi.hbmBack = *pbmp;
    }

    CSize size;
    if (pBar->IsKindOf(RUNTIME_CLASS(CControlBar)))
        size = static_cast<CControlBar*>(pBar)->CalcFixedLayout(FALSE, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    else
    {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    rbbi.cxMinChild = static_cast<UINT>(size.cx);
    rbbi.cyMinChild = static_cast<UINT>(size.cy);
    rbbi.cx = static_cast<UINT>(size.cx);
    return InsertBand(-1, &rbbi);
}

UINT CReBar::GetBandCount() const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}

BOOL CReBar::GetBandInfo(int nBand, REBARBANDINFOA* pInfo) const
{
    ASSERT(::IsWindow(m_hWnd) && pInfo != NULL);
    pInfo->cbSize = sizeof(REBARBANDINFOA);
    return SendMessage(RB_GETBANDINFOA, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(pInfo)) != 0;
}

BOOL CReBar::SetBandInfo(int nBand, REBARBANDINFOA* pInfo)
{
    ASSERT(::IsWindow(m_hWnd) && pInfo != NULL);
    pInfo->cbSize = sizeof(REBARBANDINFOA);
    return SendMessage(RB_SETBANDINFOA, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(pInfo)) != 0;
}

BOOL CReBar::InsertBand(int nBand, REBARBANDINFOA* pInfo)
{
    ASSERT(::IsWindow(m_hWnd) && pInfo != NULL);
    pInfo->cbSize = sizeof(REBARBANDINFOA);
    return SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(pInfo)) != 0;
}

BOOL CReBar::DeleteBand(int nBand)
{
    ASSERT(::IsWindow(m_hWnd));
    return SendMessage(RB_DELETEBAND, static_cast<WPARAM>(nBand)) != 0;
}

BOOL CReBar::ShowBand(int nBand, BOOL bShow)
{
    ASSERT(::IsWindow(m_hWnd));
    return SendMessage(RB_SHOWBAND, static_cast<WPARAM>(nBand), bShow) != 0;
}

BOOL CReBar::MoveBand(int nFrom, int nTo)
{
    ASSERT(::IsWindow(m_hWnd));
    return SendMessage(RB_MOVEBAND, static_cast<WPARAM>(nFrom), nTo) != 0;
}

int CReBar::BandFromChild(HWND hWndChild) const
{
    const int nCount = static_cast<int>(GetBandCount());
    for (int i = 0; i < nCount; ++i)
    {
        REBARBANDINFOA rbbi = {};
        rbbi.fMask = RBBIM_CHILD;
        if (GetBandInfo(i, &rbbi) && rbbi.hwndChild == hWndChild)
            return i;
    }
    return -1;
}

BOOL CReBar::ShowBarBand(CWnd* pBar, BOOL bShow)
{
    ASSERT(pBar != NULL);
    const int nBand = BandFromChild(pBar->m_hWnd);
    if (nBand < 0)
        return FALSE;
    return ShowBand(nBand, bShow);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rect;
    GetWindowRect(&rect);
    const LONG nThickness = static_cast<LONG>(SendMessage(RB_GETBARHEIGHT));
    if (bHorz)
        return CSize(bStretch ? 32767 : rect.Width(), nThickness);
    return CSize(nThickness, bStretch ? 32767 : rect.Height());
}

void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The bars in the bands update themselves; the rebar has no commands of its own.
}

BOOL CReBar::OnHeightChange(NMHDR*, LRESULT*)
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    return FALSE; // the parent may want to know too
}

namespace
{
// The messages that add, remove, move, show, hide or resize bands, or drag one.
bool ChangesBands(UINT message)
{
    switch (message)
    {
    case RB_INSERTBANDA:
    case RB_INSERTBANDW:
    case RB_DELETEBAND:
    case RB_MOVEBAND:
    case RB_SHOWBAND:
    case RB_SETBANDINFOA:
    case RB_SETBANDINFOW:
    case RB_MAXIMIZEBAND:
    case RB_MINIMIZEBAND:
    case RB_SIZETORECT:
    case RB_BEGINDRAG:
    case RB_DRAGMOVE:
        return true;
    default:
        return false;
    }
}
}

// A procedure rather than entries in the message map: it sees each message before any
// handler, those of derived classes included (CQuindle maps WM_MOUSEMOVE itself), and
// before the control, whoever sent it; it sees the band messages, which have no map
// entries; and it can act after the control's own processing of the same message.
LRESULT CReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control's drag holds on to its band by index: it is over before any band
    // moves or goes away, whoever asks.
    if (m_bBandGrabbed && ChangesBands(message))
        EndControlDrag();

    switch (message)
    {
    case WM_LBUTTONDOWN:
    {
        // A press while the control still drags a band is a new press: the release of
        // the one before never came (some platforms lose it when the window the button
        // went down on is destroyed under it). That drag is over first; the control
        // would take this press for part of it and report no new RBN_BEGINDRAG.
        if (m_bBandGrabbed)
            EndControlDrag();
        // Remember which band's gripper the press is on: that is the band a drag that
        // starts from this press moves.
        RBHITTESTINFO hitTest = {};
        hitTest.pt = CPoint(lParam);
        const int nBand = static_cast<int>(SendMessage(RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hitTest)));
        const BOOL bOnGripper = nBand >= 0 && (hitTest.flags == RBHT_GRABBER || hitTest.flags == RBHT_CAPTION);
        m_nPressedBand = bOnGripper ? nBand : -1;
        m_bBandGrabbed = bOnGripper;
        const LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        // A press with no button down is not the user's: its drag ends at once.
        if (HoldsCaptureWithoutButton())
            EndControlDrag();
        return lResult;
    }
    case WM_LBUTTONUP:
        m_bBandGrabbed = FALSE;
        break;
    case WM_NCPAINT:
    {
        // With no non-client area there is nothing to paint there; some rebars draw a
        // themed edge along their top row all the same, over the bands' windows.
        CRect rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        if (rcClient.Size() == rcWindow.Size())
            return 0;
        break;
    }
    case WM_CAPTURECHANGED:
    {
        const LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        // Losing the capture ends the drag. The control is told by the release it would
        // get at the end of a drag. While another window holds the capture that waits
        // until the control is next used: the control's release of the capture would
        // take it from that window.
        if (m_bBandGrabbed && lParam == 0)
            EndControlDrag();
        return lResult;
    }
    case WM_MOUSEMOVE:
        // A drag lives only under the left button and with the capture: one that a
        // posted press began, whose release went elsewhere, or that lost the capture,
        // ends at the first move without them.
        if (m_bBandGrabbed && ((wParam & MK_LBUTTON) == 0 || ::GetCapture() != m_hWnd))
            EndControlDrag();
        break;
    case RB_INSERTBANDA:
    case RB_INSERTBANDW:
    {
        const LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        if (lResult != 0)
            KeepInsertedBandHidden(reinterpret_cast<const REBARBANDINFOA*>(lParam));
        return lResult;
    }
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CReBar::KeepInsertedBandHidden(const REBARBANDINFOA* pInfo)
{
    // The fields read here lie at the same place in the wide record.
    const UINT fNeeded = RBBIM_STYLE | RBBIM_CHILD;
    if (pInfo == NULL || (pInfo->fMask & fNeeded) != fNeeded || (pInfo->fStyle & RBBS_HIDDEN) == 0 ||
        pInfo->hwndChild == NULL)
        return;
    const int nBand = BandFromChild(pInfo->hwndChild);
    if (nBand >= 0)
        ShowBand(nBand, FALSE);
}

void CReBar::EndControlDrag()
{
    m_bBandGrabbed = FALSE;
    HWND hWndHolder = ::GetCapture();
    const DWORD dwPos = ::GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
    ScreenToClient(&point);
    DefWindowProc(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    // The control lets go of the capture as it ends a drag: a window that had taken it
    // keeps it.
    if (hWndHolder != NULL && hWndHolder != m_hWnd && ::GetCapture() != hWndHolder)
        ::SetCapture(hWndHolder);
}

BOOL CReBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && pNMHDR->code == static_cast<UINT>(RBN_BEGINDRAG))
    {
        NMREBAR notify = *reinterpret_cast<const NMREBAR*>(lParam);
        if (notify.uBand >= GetBandCount() && m_nPressedBand >= 0)
            notify.uBand = static_cast<UINT>(m_nPressedBand);
        return CControlBar::OnChildNotify(message, wParam, reinterpret_cast<LPARAM>(&notify), pResult);
    }
    return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
}
