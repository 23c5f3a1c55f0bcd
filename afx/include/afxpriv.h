// The docking machinery behind floating control bars.
#ifndef AFXPRIV_H
#define AFXPRIV_H

#include "afxext.h"
#include "afx/dockbar.h"
#include "afx/miniframewnd.h"
#include "afx/minidockframewnd.h"

#endif
