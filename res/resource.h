// Identifiers of Morvane's own resources; the standard ones come from afxres.h.
#ifndef MORVANE_RESOURCE_H
#define MORVANE_RESOURCE_H

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX  100

#endif
