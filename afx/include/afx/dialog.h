// CDialog: a modal dialog box made from a dialog template resource. OK and Cancel (and
// with them Enter, Escape and the close box) end it through OnOK and OnCancel. While it
// runs, its owner's frame is in modal state (CFrameWnd::BeginModalState): that frame and
// every window it owns are disabled.
#ifndef AFX_DIALOG_H
#define AFX_DIALOG_H

#include "wnd.h"

class CFrameWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // Runs the dialog modally over its owner; returns the code given to EndDialog, or -1
    // when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    LPCSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

    virtual void DoDataExchange(CDataExchange* pDX);
    // The frame put in modal state for a dialog owned by pOwner, or NULL.
    static CFrameWnd* PASCAL ModalFrameOf(CWnd* pOwner);

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of every dialog the class library makes: the work is done in
// the subclassed window procedure, so it only answers WM_INITDIALOG, asking the dialog
// manager for the default focus for dialog boxes and not for dialog bars.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
