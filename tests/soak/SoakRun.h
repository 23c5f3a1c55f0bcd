// One soak run: the input stream of a seed, fed in bursts to the real main frame
// through the UI driver, with the invariants checked after every burst (and now and
// then in the middle of a gesture), the program's answers probed from another
// thread and its USER and GDI objects counted.
#ifndef MORVANE_SOAK_SOAKRUN_H
#define MORVANE_SOAK_SOAKRUN_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "GuiObjects.h"
#include "InputStream.h"
#include "ResponseProbe.h"
#include "Soak.h"

// What happened during a run, as seen on the way.
struct SoakCounts
{
    long nDetaches = 0;         // floating frames made: a band left the rebar
    long nRedocks = 0;          // floating frames ended: a band went back
    long nHandOvers = 0;        // re-docks after which the rebar went on with the drag
    long nRedetaches = 0;       // detaches later in a press that had re-docked
    long nPickUps = 0;          // presses that started the move of a floating frame
    long nBandPresses = 0;      // presses that the rebar took (on a gripper)
    long nEscapes = 0, nEscapesInMove = 0, nEscapesInBandDrag = 0;
    long nRightClicks = 0, nRightClicksInDrag = 0;
    long nRefusedPresses = 0;   // presses left out: they would have opened a menu, a dialog or a size loop
    long nViewToolbar = 0, nResizes = 0, nEmptyScreenPresses = 0;
    long nKeyboardMoves = 0;    // window-menu Moves sent to a floating frame from outside
    long nKeyboardDocks = 0;    // of those, the ones whose frame docked
    long nPostedPresses = 0;    // presses posted onto a gripper from outside, no button down
    long nFromOutside = 0, nFromOutsideMinimized = 0; // other messages posted from outside
    long nSmallResizes = 0;     // resizes so small that the rebar lies below the main window
    long nCtrlInMove = 0;       // Ctrl pressed while a floating frame moved
    long nCloseBoxes = 0;       // clicks on a floating frame's close box
    long nQuietDocks = 0;       // bands put back with no move under way (Escape, a double-click, a close box)
    long nModals = 0, nModalsWhileFloating = 0, nMinimizes = 0, nActivations = 0;
    long nChecks = 0, nBursts = 0;
    long nRestsTwoFloating = 0; // checks at rest with both bars in shown floating frames
};

class SoakRun
{
public:
    SoakRun(Soak& scene, uint32_t nSeed, long nEvents);
    ~SoakRun();

    // Runs the stream to its end or to the first breach, then releases what is
    // held and checks once more. The first breach in words, with the seed and the
    // event after which it was seen; empty when every check held.
    std::string Execute();

    const SoakCounts& Counts() const { return m_counts; }
    void PrintSummary() const;

    // The seed and the last event of the run under way, with the replay; or that
    // no soak run is under way.
    static std::string WhereNow();

private:
    struct Glide;
    struct PressPair;

    // Appends the steps of events; input events are numbered on from *pnEvent when
    // bCount (the releases that end a run cut short are not part of the stream).
    void AddSteps(std::vector<InputStep>* pSteps, const std::vector<SoakEvent>& events, long* pnEvent, bool bCount);
    void RunBurst(const std::vector<SoakEvent>& events, const std::vector<SoakEvent>& ending, long* pnEvent);
    void CheckMidGesture(long nEvent);
    void CheckAtRest(long nEvent);
    void CheckExitsWhenClosed(long nEvent);
    void NoteBreach(long nEvent, const std::string& strWhat);
    // Notes that event nEvent runs now; with a trace asked for, prints it.
    void Trace(long nEvent, const char* pszFormat, ...);

    // On the UI thread, when the step runs.
    void ResolveGlide(const Glide& glide);
    POINT Resolve(const Spot& spot, POINT ptCursor) const;
    POINT GripperPoint(CControlBar* pBar, const Spot& spot) const;
    bool OnToolBar(HWND hWnd) const;
    bool SafeToPress(POINT pt, bool bRight) const;
    void GuardPress(PressPair* pPair, bool bRight);
    void GuardClick(size_t nClick, long nEvent);
    void Sample();          // counts a hand-over: the rebar took the drag after a re-dock
    void AfterLeftPress();  // counts a pick-up (a frame's move began) or a band press

    Soak& m_scene;
    uint32_t m_nSeed;
    long m_nEvents;
    std::vector<InputStep>* m_pSteps = nullptr; // the burst being run
    SoakCounts m_counts;
    std::string m_strBreach;
    GuiObjectCounts m_guiStart, m_guiEnd, m_guiMax;
    std::unique_ptr<ResponseProbe> m_pProbe;
    bool m_bRedockPending = false; // a re-dock happened since the last sample
    bool m_bPressRedocked = false; // the current press has re-docked a band
    HWND m_hWndKeyboardMove = NULL; // the frame last sent the window menu's Move
    long m_nEventNow = 0;   // the last event noted
    long m_nBurstEnd = 0;   // the last event of the burst under way
    DWORD m_dwStart = 0;
    DWORD m_dwElapsedMs = 0;
    long m_nProbes = 0;
    DWORD m_dwSlowestAnswerMs = 0;

    static SoakRun* s_pRunning;
    static LRESULT CALLBACK CbtHook(int nCode, WPARAM wParam, LPARAM lParam);
};

#endif
