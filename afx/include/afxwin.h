// The class library's core: run-time classes, message maps, windows, the application,
// frames, dialogs and GDI wrappers.
#ifndef AFXWIN_H
#define AFXWIN_H

#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include "afxres.h"
#include "afx/diagnostics.h"
#include "afx/object.h"
#include "afx/geometry.h"
#include "afx/msgmap.h"
#include "afx/cmdtarget.h"
#include "afx/wnd.h"
#include "afx/winapp.h"
#include "afx/framewnd.h"
#include "afx/dialog.h"
#include "afx/gdi.h"

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

#endif
