// The About box.
#ifndef MORVANE_ABOUTDIALOG_H
#define MORVANE_ABOUTDIALOG_H

#include "afxwin.h"

// Shows the IDD_ABOUTBOX template through CDialog, adding no message handlers of its own.
class CAboutDialog : public CDialog
{
public:
    CAboutDialog();
    ~CAboutDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
