// Helpers for the shell's tests on the real main frame: where things are, steps that
// aim at windows that exist only once an earlier step has run.
#ifndef MORVANE_TESTS_SHELLKIT_H
#define MORVANE_TESTS_SHELLKIT_H

#include <vector>
#include "MainFrameKit.h"
#include "MessageSpy.h"

POINT CenterOf(const RECT& rc);

// Real input queued in one piece, from any thread, without waiting for it to be taken:
// for input given from inside a loop (a dialog's), and for a caption button, whose
// press starts a loop that takes nothing but mouse input until the release.
void QueueClick(POINT pt, bool bRight = false);
// The middle of the points on hWnd's caption row whose hit test gives nHitTest (HTCLOSE:
// the close box); (-1, -1) when there are none.
POINT NonClientPoint(HWND hWnd, LRESULT nHitTest);
void QueueKey(WORD vk);

// Steps that open the pop-up at nPopup of the frame's menu bar with the mouse and pick
// its item by its mnemonic key.
std::vector<InputStep> PickFromMenu(HWND hWndFrame, int nPopup, WORD vkMnemonic);
// The same with the keyboard alone: F10, then the pop-up's and the item's mnemonics.
std::vector<InputStep> PickFromMenuByKeys(WORD vkPopup, WORD vkItem);

#endif
