// Six of the user's paths through the main frame, driven with real input, while the
// fault seam is armed: a detach (the toolbar's band dragged out and let go), a re-dock
// (in the same press: back over the rebar, the drag handed over and going on inside the
// rebar), a pick-up (a floating toolbar moved by its caption), View Toolbar (from the
// menu, by keys), a re-dock by a double-click on the floating toolbar's caption, and
// Escape while the band is being dragged out. And what must hold after each: every bar
// in exactly one place (a band of the rebar, or the only bar of one floating frame),
// showing as before or as the user asked; no floating frame or band without a bar; no
// capture with the buttons up; the program answering a plain detach and re-dock; USER
// and GDI objects back at their start.
#ifndef MORVANE_TESTS_FAULTSWEEPKIT_H
#define MORVANE_TESTS_FAULTSWEEPKIT_H

#include <ostream>
#include <string>
#include <vector>
#include "FaultSeam.h"
#include "GuiObjects.h"
#include "MainFrameKit.h"

enum class Path { Detach, Redock, PickUp, ViewToolbar, DoubleClickRedock, EscapeDragOut };
const char* PathName(Path path);
inline void PrintTo(Path path, std::ostream* os) { *os << PathName(path); }

class FaultSweepKit : public MainFrameKit
{
protected:
    void SetUp() override;

    // Ends the main frame and starts a fresh one, as the program starts it.
    void RestartFrame();
    // Puts the frame in the state the path starts from (the toolbar floating for a
    // pick-up or a double-click).
    void Prepare(Path path);
    // Runs the path with the seam armed, to fail the first call from *pFail when one is
    // given; the sites the path called from. A test failure when the program did not
    // answer.
    std::vector<SiteCalls> Run(Path path, const CallSite* pFail = nullptr);

    // What is wrong now, for a path run that started from Prepare; empty when nothing is.
    std::string Breaches(Path path) const;
    // The toolbar shown and every bar docked again, by the user's own means, then a plain
    // detach and re-dock of the toolbar; what did not work, empty when all did.
    std::string RecoverAndCycle();

    GuiObjectCounts m_guiStart; // as the frame started

private:
    enum class Place { Band, Floating, Nowhere };
    struct BarState
    {
        Place place;
        bool bShows;
    };
    BarState StateOf(CControlBar* pBar, std::string* pBreaches) const;
    POINT OutsidePoint() const;
    bool DetachAndLetGo(CControlBar* pBar);
    bool DockBack(CMiniDockFrameWnd* pFrame);

    BarState m_toolBarBefore = {};
};

#endif
