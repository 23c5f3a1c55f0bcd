#include "AboutDialog.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
END_MESSAGE_MAP()

// No parent: the About box is owned by the application's main window.
CAboutDialog::CAboutDialog() : CDialog(IDD_ABOUTBOX, NULL)
{
}

CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX); // the box has no control bound to a member
}
