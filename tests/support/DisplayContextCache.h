// The window manager's cache of display contexts, brought to its full size so that GDI
// object counts taken afterwards follow only the objects the program makes.
//
// Wine keeps common DCs (GetDC, BeginPaint) in a cache: a window that asks for one when
// no entry is free gets a new DC, and the cache keeps it, bound to that window, for the
// life of the process, until it holds 64. Which window first paints with no entry free
// depends on the timing of paints, so without this the process's count of DCs may climb
// by one at any moment of a run.
#ifndef MORVANE_TESTS_DISPLAYCONTEXTCACHE_H
#define MORVANE_TESTS_DISPLAYCONTEXTCACHE_H

// Takes that many common DCs at once and gives them back. Returns false when the cache
// still grows afterwards: when new windows that each take a DC add a GDI object.
bool FillDisplayContextCache();

#endif
