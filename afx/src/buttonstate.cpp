#include "afxwin.h"

BOOL AFXAPI AfxIsLeftButtonDown()
{
    // The asynchronous state is that of the physical buttons: the user's left button is
    // the physical right one when the buttons are swapped.
    const int nVirtKey = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}
