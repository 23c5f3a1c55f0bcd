/*
 * Finds, loads and locks a resource of the application's module, giving NULL if any step fails.
 */
#include "afxwin.h"

const void* AFXAPI AfxLockResource(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, lpszName, lpszType);
    HGLOBAL hGlobal = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    return hGlobal != NULL ? ::LockResource(hGlobal) : NULL;
}
