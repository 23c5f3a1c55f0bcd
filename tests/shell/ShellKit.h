// Helpers for the shell's tests on the real main frame: where things are, steps that
// aim at windows that exist only once an earlier step has run, and a record of the
// messages the user-interface thread's windows get.
#ifndef MORVANE_TESTS_SHELLKIT_H
#define MORVANE_TESTS_SHELLKIT_H

#include <vector>
#include "MainFrameKit.h"

POINT CenterOf(const RECT& rc);

// Real input queued in one piece, from any thread, without waiting for it to be taken:
// for input given from inside a loop (a dialog's), and for a caption button, whose
// press starts a loop that takes nothing but mouse input until the release.
void QueueClick(POINT pt);
void QueueKey(WORD vk);

// Steps that open the pop-up at nPopup of the frame's menu bar with the mouse and pick
// its item by its mnemonic key.
std::vector<InputStep> PickFromMenu(HWND hWndFrame, int nPopup, WORD vkMnemonic);
// The same with the keyboard alone: F10, then the pop-up's and the item's mnemonics.
std::vector<InputStep> PickFromMenuByKeys(WORD vkPopup, WORD vkItem);

// The messages sent to (WH_CALLWNDPROC) or taken from the queue of (WH_GETMESSAGE) the
// windows of this thread while the spy lives.
class MessageSpy
{
public:
    struct Seen
    {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        RECT rc; // WM_MOVING: the proposed rectangle
    };

    explicit MessageSpy(UINT nMessage);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    std::vector<Seen> For(HWND hWnd) const;

private:
    static LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PostedHook(int code, WPARAM wParam, LPARAM lParam);
    void Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nMessage;
    HHOOK m_hSentHook;
    HHOOK m_hPostedHook;
    std::vector<Seen> m_seen;
};

#endif
