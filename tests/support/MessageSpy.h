// A record of the messages the windows of this thread are sent (WH_CALLWNDPROC) and,
// unless told otherwise, take from their queue (WH_GETMESSAGE) while the spy lives:
// those of the kinds it is made for. One spy at a time.
#ifndef MORVANE_TESTS_MESSAGESPY_H
#define MORVANE_TESTS_MESSAGESPY_H

#include <initializer_list>
#include <vector>
#include <windows.h>

class MessageSpy
{
public:
    struct Seen
    {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        int nCode; // WM_NOTIFY: the notification's code; WM_COMMAND: the command
        RECT rc;   // WM_MOVING: the proposed rectangle; WM_WINDOWPOSCHANGED: the window's new one
    };
    enum Watch { SentAndTaken, SentOnly };

    explicit MessageSpy(std::initializer_list<UINT> messages, Watch watch = SentAndTaken);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    // What hWnd got, in order; NULL: what every window, and the thread itself, got.
    std::vector<Seen> For(HWND hWnd) const;
    // How many messages of that kind and code hWnd got.
    int Count(HWND hWnd, UINT message, int nCode = 0) const;
    void Clear() { m_seen.clear(); }

private:
    static LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TakenHook(int code, WPARAM wParam, LPARAM lParam);
    void Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<UINT> m_messages;
    HHOOK m_hSentHook;
    HHOOK m_hTakenHook;
    std::vector<Seen> m_seen;
};

#endif
