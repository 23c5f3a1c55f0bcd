// The frame's control bars: the bars docked to it, showing and hiding them, and
// floating them in frames of their own.
#include <algorithm>
#include "afxpriv.h"

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* pBar : m_listControlBars)
    {
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    ASSERT(pBar != NULL && ::IsWindow(pBar->m_hWnd));
    // A bar in a rebar shows and hides with its band.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd));
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CReBar)) &&
        !static_cast<CReBar*>(pParent)->ShowBarBand(pBar, bShow))
        return; // a band that would not follow keeps its bar as it is
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);

    // A floating bar's frame shows while it has a visible bar (and may show at all).
    if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->m_bFloating)
    {
        CFrameWnd* pFloatingFrame = pBar->m_pDockBar->GetParentFrame();
        pFloatingFrame->RecalcLayout();
        pFloatingFrame->UpdateVisibility();
    }
    RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != NULL);
    pCmdUI->SetCheck(pBar != NULL && (pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle, const RECT& rectWindow)
{
    CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* pObject = pClass->CreateObject();
    if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
    {
        delete pObject;
        return NULL;
    }
    CMiniDockFrameWnd* pFrame = static_cast<CMiniDockFrameWnd*>(pObject);
    if (!pFrame->Create(this, dwStyle, rectWindow))
        return NULL; // a frame that failed to be made has deleted itself
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    ASSERT(pBar != NULL && ::IsWindow(pBar->m_hWnd));
    const DWORD dwDockedStyle = pBar->m_dwStyle;
    pBar->m_dwStyle = (dwDockedStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | CBRS_FLOATING | (dwStyle & CBRS_ALIGN_ANY);
    // The frame is made where it goes, at the size the bar takes in it: it is neither
    // moved nor sized again, and it paints once, when the queue comes to it.
    CMiniDockFrameWnd* pFrame = CreateFloatingFrame(dwStyle, CMiniDockFrameWnd::CalcFloatingRect(pBar, point));
    if (pFrame == NULL)
    {
        pBar->m_dwStyle = dwDockedStyle;
        return;
    }
    pFrame->m_wndDockBar.DockControlBar(pBar);
    if (::GetParent(pBar->m_hWnd) == pFrame->m_wndDockBar.m_hWnd)
    {
        pFrame->RecalcLayout();
        pFrame->ShowWindow(SW_SHOWNA);
        if ((pFrame->GetStyle() & WS_VISIBLE) != 0)
            return;
    }
    // The bar could not be moved into the frame, or the frame would not show: the bar
    // goes back to this frame, hidden, and the frame, empty, ends.
    pFrame->m_wndDockBar.RemoveControlBar(pBar);
    pBar->m_pDockBar = NULL;
    pBar->m_dwStyle = dwDockedStyle;
}
