// How many USER and GDI objects the process holds. Windows counts them for it
// (GetGuiResources); Wine answers that call with 0, so there the counts are taken
// from what Wine does keep: the process's GDI handle table and the thread's windows.
#ifndef MORVANE_TESTS_GUIOBJECTS_H
#define MORVANE_TESTS_GUIOBJECTS_H

struct GuiObjectCounts
{
    long nUser = 0;
    long nGdi = 0;
    // Of the GDI objects, the device contexts in use: a window's DC lent out (GetDC,
    // BeginPaint) and not given back, a memory DC, a window's own DC. Counted only
    // where the GDI count comes from the handle table (Wine); 0 elsewhere.
    long nDcsInUse = 0;
};

GuiObjectCounts CountGuiObjects();

// Whether the counts follow objects made and freed: a few brushes are made and
// freed to see the GDI count go up and back.
bool GuiObjectCountsWork();

#endif
