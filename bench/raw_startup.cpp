// The start-up baseline: the main frame's windows made with Win32 alone (raw_frame.cpp),
// and a message loop that reports to the benchmark at its first idle, as
// morvane_startup.exe does, and closes.
#include "raw_frame.h"
#include "startup_report.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES };
    ::InitCommonControlsEx(&icc);

    RawFrame frame;
    frame.bQuitOnDestroy = true;
    const RECT rcDefault = { CW_USEDEFAULT, CW_USEDEFAULT, 0, 0 };
    if (!CreateRawFrame(frame, hInstance, rcDefault, true))
        return 1;

    bool bReported = false;
    for (;;)
    {
        if (!bReported && StartupIsIdle())
        {
            bReported = true;
            WriteStartupReport();
            ::PostMessageA(frame.hFrame, WM_CLOSE, 0, 0);
        }
        MSG msg;
        const BOOL bGot = ::GetMessageA(&msg, NULL, 0, 0);
        if (bGot <= 0)
            break;
        if (!::TranslateAcceleratorA(frame.hFrame, frame.hAccel, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    DestroyRawFrame(frame);
    return 0;
}
