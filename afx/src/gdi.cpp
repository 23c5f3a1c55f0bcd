/*
 * Ties painting to an object's lifetime and keeps one handle per GDI object.
 */
#include "afxwin.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd)
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC != NULL) // a paint that never began has nothing to end
        ::EndPaint(m_hWnd, &m_ps);
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    const BOOL bDeleted = ::DeleteObject(m_hObject);
    // Cleared even if the deletion failed, so a repeat call returns FALSE.
    m_hObject = NULL;
    return bDeleted;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // The old bitmap goes first: a failed load leaves the object empty.
    DeleteObject();
    m_hObject = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    return m_hObject != NULL;
}
