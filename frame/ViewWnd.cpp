/*
 * Gives the view its edge, cursor and background through window styles and class, so that painting
 * needs no drawing code.
 */
#include "ViewWnd.h"

BEGIN_MESSAGE_MAP(CViewWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CViewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;

    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), NULL);
    return TRUE;
}

void CViewWnd::OnPaint()
{
    // The constructor calls BeginPaint, which validates the update region; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this); // nothing to draw: the class background is the whole picture
}
