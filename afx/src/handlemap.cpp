// Window handle to object maps. Permanent entries are our own windows, attached for
// their whole life; temporary ones wrap foreign windows and are freed at idle.
#include "afximpl.h"

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    const auto& map = AfxGetThreadState().permanentMap;
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : NULL;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto& temporary = AfxGetThreadState().temporaryMap;
    CWnd*& pTemp = temporary[hWnd];
    if (pTemp == NULL)
    {
        pTemp = new CWnd;
        pTemp->m_hWnd = hWnd;
    }
    return pTemp;
}

void PASCAL CWnd::DeleteTempMap()
{
    auto& temporary = AfxGetThreadState().temporaryMap;
    for (auto& entry : temporary)
    {
        entry.second->m_hWnd = NULL; // the window is not ours to destroy
        delete entry.second;
    }
    temporary.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    AfxGetThreadState().permanentMap[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
    {
        auto& map = AfxGetThreadState().permanentMap;
        auto it = map.find(hWnd);
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = NULL;
    return hWnd;
}

CWnd* afx_thunk::WndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}
