// Dialog windows made from templates, for modal dialogs and dialog bars alike.
#include "afxwin.h"

INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG; // TRUE: the dialog manager sets the default focus
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, SafeHwnd(pParentWnd), &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd != NULL;
}
