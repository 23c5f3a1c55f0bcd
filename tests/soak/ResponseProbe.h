// Asks, from a thread of its own, whether the program answers a message within a
// second, while the user-interface thread goes on with whatever loop it is in. A
// program that stops answering altogether is ended after half a minute, with the
// place given to Watch, so that a hang reports where it happened.
#ifndef MORVANE_SOAK_RESPONSEPROBE_H
#define MORVANE_SOAK_RESPONSEPROBE_H

#include <atomic>
#include <string>
#include <thread>
#include <windows.h>

class ResponseProbe
{
public:
    explicit ResponseProbe(HWND hWnd);
    ~ResponseProbe();
    ResponseProbe(const ResponseProbe&) = delete;
    ResponseProbe& operator=(const ResponseProbe&) = delete;

    // UI thread: start one probe, unless one is still under way; returns at once.
    void Start();
    // UI thread: wait (pumping sent messages) for the probe under way, if any.
    void Finish();

    long Probes() const { return m_nProbes; }
    long Unanswered() const { return m_nUnanswered; } // probes not answered within a second
    DWORD MaxLatencyMs() const { return m_dwMaxLatency; }
    // Where the run is, printed should the program hang; the program also counts
    // as hung when the next Watch does not come within a minute.
    void Watch(const std::string& strWhere);

private:
    void Loop();
    std::string Where();

    HWND m_hWnd;
    HANDLE m_hStart, m_hDone, m_hStop;
    std::atomic<bool> m_bBusy{ false };
    std::atomic<long> m_nUnanswered{ 0 };
    std::atomic<DWORD> m_dwLastWatch;
    std::atomic<DWORD> m_dwMaxLatency{ 0 };
    std::atomic<long> m_nProbes{ 0 };
    CRITICAL_SECTION m_cs;
    std::string m_strWhere;
    std::thread m_thread;
};

#endif
