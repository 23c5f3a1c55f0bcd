#include <algorithm>
#include "afxext.h"
#include "afxpriv.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindow)
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_BARSHOWNCHANGED, OnBarShownChanged)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() : m_dwStyle(0), m_pDockSite(NULL), m_pDockBar(NULL), m_bShownChangePosted(FALSE)
{
}

CControlBar::~CControlBar()
{
    // Our window goes first, while the object is still a control bar.
    DestroyWindow();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

void CControlBar::EnableDocking(DWORD)
{
    ASSERT(::IsWindow(m_hWnd));
    if (m_hWndOwner == NULL)
        m_hWndOwner = ::GetParent(m_hWnd);
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Commands from the bar's controls go to its owner when the bar has no use for them.
    if (message == WM_COMMAND)
    {
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL && pOwner != this)
            return pOwner->SendMessage(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL PASCAL CControlBar::IsLeftButtonHeld()
{
    return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || AfxIsLeftButtonDown();
}

BOOL CControlBar::HoldsCaptureWithoutButton() const
{
    if (::GetCapture() != m_hWnd || IsLeftButtonHeld())
        return FALSE;
    // A release already queued ends the press as the user's own does: a quick click, or
    // a press and a release that another program posted together.
    MSG msg;
    return !::PeekMessageA(&msg, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDockSite = GetParentFrame();
    if (m_pDockSite != NULL)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != NULL)
    {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = NULL;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostShownChanged()
{
    // Looked at once the work in hand is done: a detach or a re-dock hides and shows the
    // bar on its way (a rebar taking a window in hides and shows it as it changes parent).
    if (!m_bShownChangePosted)
        m_bShownChangePosted = PostMessage(WM_BARSHOWNCHANGED);
}

void CControlBar::MatchBandToBar(CReBar* pReBar)
{
    const int nBand = pReBar->BandFromChild(m_hWnd);
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = RBBIM_STYLE;
    if (nBand < 0 || !pReBar->GetBandInfo(nBand, &rbbi))
        return;
    // A band that agrees is left alone: RB_SHOWBAND would end a drag of it that the user
    // may be making (a re-dock hands its band over to one).
    const BOOL bBarVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bBarVisible != ((rbbi.fStyle & RBBS_HIDDEN) == 0))
        pReBar->ShowBand(nBand, bBarVisible);
}

LRESULT CControlBar::OnShowWindow(WPARAM, LPARAM)
{
    // ShowWindow says so here alone when the bar's parent is hidden (a floating frame
    // while the main window is minimized, a rebar hidden): no WM_WINDOWPOSCHANGED follows.
    const LRESULT lResult = Default();
    PostShownChanged();
    return lResult;
}

void CControlBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    const UINT nFlags = lpwndpos->flags;
    Default();
    if ((nFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
        PostShownChanged();
}

LRESULT CControlBar::OnBarShownChanged(WPARAM, LPARAM)
{
    m_bShownChangePosted = FALSE;
    // Only a bar the user can take out of a rebar band or float.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    const BOOL bInBand = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CReBar));
    if (m_pDockSite == NULL || (!bInBand && !IsFloating()))
        return 0;
    if ((GetStyle() & WS_VISIBLE) == 0 && !CMiniDockFrameWnd::CanShowBarAgain(this))
    {
        // Hidden by someone else (another program hid its band, say), a bar that no
        // command shows again would be lost until the program starts again: it shows
        // again, as the close box of its floating frame puts it back.
        m_pDockSite->ShowControlBar(this, TRUE, FALSE);
        return 0;
    }
    if (bInBand)
    {
        // What the user sees of the bar is its band, and View > Toolbar says what the
        // bar is: a bar shown or hidden by anyone but ShowControlBar (another program,
        // say, even as its floating frame gives the band back, or while the rebar is
        // hidden) shows or hides its band too. A rebar lays out only the bands it shows:
        // a bar shown in a hidden band would stand where its band last was, over others.
        MatchBandToBar(static_cast<CReBar*>(pParent));
        return 0;
    }
    if (IsFloating())
    {
        // Its floating frame is sized to what it shows, also while it stays hidden (the
        // main window minimized), ready for when it shows; and it shows as the bar now
        // says.
        CFrameWnd* pFrame = m_pDockBar->GetParentFrame();
        pFrame->RecalcLayout();
        if ((pFrame->IsWindowVisible() != FALSE) != (pFrame->CanBeShown() != FALSE))
            pFrame->UpdateVisibility();
    }
    return 0;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if ((GetStyle() & WS_VISIBLE) == 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;

    CRect rcFree(pLayout->rect);
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (bHorz)
    {
        // Width first: a bar whose height follows its width (a rebar whose bands wrap)
        // then answers for the width it really gets.
        CRect rcBar;
        GetWindowRect(&rcBar);
        if (rcBar.Width() != rcFree.Width())
            SetWindowPos(NULL, 0, 0, rcFree.Width(), rcBar.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    size.cx = std::min<LONG>(size.cx, rcFree.Width());
    size.cy = std::min<LONG>(size.cy, rcFree.Height());

    CRect rcBar(rcFree);
    RECT& rcLeft = pLayout->rect;
    if (m_dwStyle & CBRS_ALIGN_TOP)
        rcLeft.top = rcBar.bottom = rcBar.top + size.cy;
    else if (m_dwStyle & CBRS_ALIGN_BOTTOM)
        rcLeft.bottom = rcBar.top = rcBar.bottom - size.cy;
    else if (m_dwStyle & CBRS_ALIGN_LEFT)
        rcLeft.left = rcBar.right = rcBar.left + size.cx;
    else
        rcLeft.right = rcBar.left = rcBar.right - size.cx;
    if (!SetWindowPos(NULL, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE))
    {
        // A bar that could not be put in its place is laid out again once the program idles.
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DelayRecalcLayout();
    }
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // The owner's frame routes the bar's commands, wherever the bar sits now.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
