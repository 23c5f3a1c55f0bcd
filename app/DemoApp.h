// The application object: starts the main frame and opens the About box.
#ifndef MORVANE_DEMOAPP_H
#define MORVANE_DEMOAPP_H

#include "afxwin.h"

class CDemoApp : public CWinApp
{
public:
    CDemoApp();
    ~CDemoApp() override;

    BOOL InitInstance() override;

protected:
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CDemoApp theApp;

#endif
