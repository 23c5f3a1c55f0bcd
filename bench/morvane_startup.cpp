// Morvane as a user starts it (AfxWinMain: InitInstance, then the message loop), with
// one addition: at the first idle with everything painted it reports to the benchmark
// and closes.
#include "DemoApp.h"
#include "startup_report.h"

namespace
{
class CStartupProbeApp : public CDemoApp
{
public:
    BOOL OnIdle(LONG lCount) override
    {
        const BOOL bMore = CDemoApp::OnIdle(lCount);
        // The first round of idle work updates the toolbar's buttons, which may leave
        // them to be painted again: the report waits for a round that leaves nothing.
        if (!m_bReported && StartupIsIdle())
        {
            m_bReported = true;
            WriteStartupReport();
            if (m_pMainWnd != NULL)
                m_pMainWnd->PostMessage(WM_CLOSE);
        }
        return bMore;
    }

private:
    bool m_bReported = false;
};

CStartupProbeApp theProbeApp;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
