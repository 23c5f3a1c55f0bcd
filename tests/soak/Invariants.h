// What must hold whatever the user has done: each of the two bars exists once, as a
// band of the rebar or as the only bar of one floating frame; every floating frame
// holds a bar; every band holds one of the bars; and a bar shows exactly when the
// user can see it (its band or its frame shows with it).
#ifndef MORVANE_SOAK_INVARIANTS_H
#define MORVANE_SOAK_INVARIANTS_H

#include <string>
#include "Soak.h"

// The first breach found, in words; empty when all hold.
std::string CheckBars(const Soak& scene);

// The main frame's owned windows: while a dialog of the main frame's is up the main frame
// and every floating frame are disabled, else all are enabled; with the main frame
// minimized no floating frame shows; with bAtRest, every shown floating frame (and the
// dialog) lies above the main frame as the X server stacks them, which is what the user
// sees.
std::string CheckOwnedWindows(const Soak& scene, bool bAtRest);

// The main frame's dialog, shown or about to be, or NULL.
HWND ModalDialogOf(const Soak& scene);
// Nothing holds the mouse while no button is down and no move runs (a floating frame
// moved from the keyboard holds it with no button down); empty when that holds.
std::string CheckMouseFree();

// The window's class name ("" for none).
std::string ClassNameOf(HWND hWnd);

// Where the bars are, in short: "toolbar band 0 (hidden) shown, dialog bar floating hidden".
std::string DescribeBars(const Soak& scene);

#endif
