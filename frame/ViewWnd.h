// The view: an empty child window with a sunken edge, painted in the window colour.
#ifndef MORVANE_VIEWWND_H
#define MORVANE_VIEWWND_H

#include "afxwin.h"

class CViewWnd : public CWnd
{
public:
    CViewWnd() = default;
    ~CViewWnd() override = default;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};

#endif
