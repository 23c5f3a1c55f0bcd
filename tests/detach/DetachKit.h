// Helpers for the detach tests: the real main frame, its bars picked by name, drags
// built from real input, and a record of the messages the program's windows are sent.
#ifndef MORVANE_TESTS_DETACHKIT_H
#define MORVANE_TESTS_DETACHKIT_H

#include <vector>
#include "MainFrameKit.h"
#include "MiniReBarDockFrameWnd.h"

enum class Bar { Tool, Dialog };
const char* BarName(Bar bar);
inline void PrintTo(Bar bar, std::ostream* os) { *os << BarName(bar); }

// Messages sent to windows of the UI thread while a spy lives: WM_PAINT, the rebar's
// WM_NOTIFY notifications and WM_COMMAND.
class MessageSpy
{
public:
    struct Sent
    {
        HWND hWnd;
        UINT message;
        int nCode; // WM_NOTIFY: the notification code; WM_COMMAND: the command
    };

    MessageSpy();
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    int Count(HWND hWnd, UINT message, int nCode = 0) const;
    void Clear() { m_sent.clear(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hHook;
    std::vector<Sent> m_sent;
};

class DetachKit : public MainFrameKit
{
protected:
    CControlBar* BarOf(Bar bar) const { return bar == Bar::Tool ? ToolBar() : DialogBar(); }

    // The rebar's client area, and a point of it on the screen.
    SIZE ReBarClientSize() const;
    POINT ReBarToScreen(int x, int y) const;

    // Steps that press on the gripper of pBar's band and drag to ptTo (screen), the
    // button left down.
    std::vector<InputStep> Grab(CControlBar* pBar, POINT ptTo) const;
    // A screen point well below the rebar, in line with pBar's gripper: a drag there
    // takes the band out.
    POINT Outside(CControlBar* pBar) const;

    // Drags pBar's band out of the rebar and lets go; the frame it then floats in, or NULL.
    CMiniReBarDockFrameWnd* FloatAndLetGo(CControlBar* pBar, POINT ptTo);
    CMiniReBarDockFrameWnd* FloatAndLetGo(CControlBar* pBar) { return FloatAndLetGo(pBar, Outside(pBar)); }
};

// A small window of the UI thread, away from the main frame, that may take the capture.
HWND MakeBystander();

POINT TopLeft(HWND hWnd);

#endif
