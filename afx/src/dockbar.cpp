#include <algorithm>
#include "afxpriv.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
}

CDockBar::~CDockBar() = default;

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(lpszClass, NULL, (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::DockControlBar(CControlBar* pBar)
{
    ASSERT(pBar != NULL && ::IsWindow(pBar->m_hWnd));
    if (pBar->m_pDockBar != NULL && pBar->m_pDockBar != this)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    if (std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end())
        m_arrBars.push_back(pBar);
    pBar->m_pDockBar = this;
    pBar->SetParent(this);
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int, int)
{
    ASSERT(pBar != NULL);
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
    if (it == m_arrBars.end())
        return FALSE;
    m_arrBars.erase(it);

    // A bar that still lives here would die with a floating frame; it goes back to its
    // dock site, hidden, instead.
    if (::GetParent(pBar->m_hWnd) == m_hWnd && pBar->m_pDockSite != NULL)
    {
        pBar->ShowWindow(SW_HIDE);
        pBar->SetParent(pBar->m_pDockSite);
    }

    if (m_bFloating)
    {
        CFrameWnd* pFrame = GetParentFrame();
        ASSERT(pFrame != NULL); // a floating dock bar lives in its frame
        if (m_arrBars.empty())
        {
            // Ends this dock bar too: nothing of it is touched after. A frame that would
            // not end now is closed when its queue comes to it.
            if (!pFrame->DestroyWindow())
                pFrame->PostMessage(WM_CLOSE);
            return TRUE;
        }
        pFrame->RecalcLayout();
    }
    return TRUE;
}

int CDockBar::GetDockedVisibleCount() const
{
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(),
        [](const CControlBar* pBar) { return (pBar->GetStyle() & WS_VISIBLE) != 0; }));
}

void CDockBar::ShowAll(BOOL bShow)
{
    const std::vector<CControlBar*> bars = m_arrBars;
    for (CControlBar* pBar : bars)
    {
        CFrameWnd* pSite = pBar->m_pDockSite != NULL ? pBar->m_pDockSite : GetParentFrame();
        pSite->ShowControlBar(pBar, bShow, FALSE);
    }
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // The bars stack one below the other (or side by side when vertical).
    CSize size;
    for (CControlBar* pBar : m_arrBars)
    {
        if ((pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        const CSize sizeBar = pBar->CalcFixedLayout(FALSE, bHorz);
        if (bHorz)
        {
            pBar->SetWindowPos(NULL, 0, size.cy, sizeBar.cx, sizeBar.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            size.cx = std::max(size.cx, sizeBar.cx);
            size.cy += sizeBar.cy;
        }
        else
        {
            pBar->SetWindowPos(NULL, size.cx, 0, sizeBar.cx, sizeBar.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            size.cx += sizeBar.cx;
            size.cy = std::max(size.cy, sizeBar.cy);
        }
    }
    return size;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The bars it holds update themselves.
}
