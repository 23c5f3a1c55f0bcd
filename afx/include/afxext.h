// Control bars: toolbars, dialog bars and rebars.
#ifndef AFXEXT_H
#define AFXEXT_H

#include "afxwin.h"
#include "afx/controlbar.h"
#include "afx/toolbar.h"
#include "afx/dialogbar.h"
#include "afx/rebar.h"

#endif
