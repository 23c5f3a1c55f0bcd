// The soak's stream of user input: gestures (a drag of a band, a pick-up of a floating
// frame, a click, a command, a resize, ...) made of input events. The stream is a
// function of its seed alone: places are named by what they are on (a gripper, a
// caption, an edge of the rebar) and found on the screen only when the event runs, so
// the first N events of a seed are the same whatever the program does with them.
#ifndef MORVANE_SOAK_INPUTSTREAM_H
#define MORVANE_SOAK_INPUTSTREAM_H

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

enum class SpotKind
{
    Gripper,     // of band nWhich (0 the toolbar, 1 the dialog bar); its frame's caption while it floats
    Caption,     // of floating frame nWhich (modulo their number); a gripper when none floats
    ReBarInside, // a point in the rebar, off the toolbar's buttons
    ReBarEdge,   // nOffset pixels beyond the rebar's last pixel on side nSide (negative: inside)
    View,        // a point in the view
    EmptyScreen, // a point on none of the program's windows
    Anywhere,    // a point anywhere on the screen
    Nudge,       // (nOffset, nOffset2) from where the cursor is
    CloseBox,    // of floating frame nWhich (modulo their number); as Caption when none floats
};

struct Spot
{
    SpotKind kind = SpotKind::Nudge;
    int nWhich = 0;
    int nSide = 0;   // ReBarEdge: 0 left, 1 top, 2 right, 3 bottom
    int nOffset = 0;
    int nOffset2 = 0;
    double u = 0, v = 0; // where along and across, in [0, 1)
    bool bUnseenToo = false; // go there even when no window of the program would see the move
};

enum class EventKind
{
    Move,        // step nStep (1-based) of nSteps on the way to spot
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Escape,
    ViewToolbar, // the View Toolbar command
    Resize,      // the main frame to rcResize
    SysMove,     // another program sends floating frame nWhich (of those that show) the Move of its window menu
    Key,         // the key vk, pressed and released
    PostedPress, // another program posts a left press onto the gripper of band spot.nWhich, no button down
    Check,       // not input: the invariants are checked here, in the middle of a gesture
    CtrlDown,
    CtrlUp,
    Click,       // press and release at once, as on a caption button
    ModalOpen,   // the About box opens (its modal loop runs until ModalClose)
    ModalClose,  // the About box is cancelled
    Minimize,    // the main frame is minimized, as another program may do it
    Restore,     // and restored
    ActivateMain, // the main frame is activated (nWhich 0) or raised (1), as another program may do it
    FromOutside, // another program posts message nWhich of the soak's list of them (SoakRun.cpp)
};

struct SoakEvent
{
    EventKind kind;
    Spot spot;
    int nStep = 1, nSteps = 1;
    int rcResize[4] = {}; // left, top, right, bottom
    unsigned short vk = 0; // Key

    bool IsInput() const { return kind != EventKind::Check; }
};

class InputStream
{
public:
    explicit InputStream(uint32_t nSeed);

    // How many kinds of message other programs post (EventKind::FromOutside); the first
    // kNoMoveOutsideMessages are those that start no loop of the system's in a window that shows.
    static const int kOutsideMessages = 13, kNoMoveOutsideMessages = 10;

    // The next gesture. Each one ends with both buttons up.
    std::vector<SoakEvent> NextGesture();

private:
    static const long kRoundGestures = 60, kMixedGestures = 20;
    std::mt19937 m_rng;
    long m_nGestures = 0;

    int Below(int n);                 // 0 .. n-1
    int Between(int nLow, int nHigh); // nLow .. nHigh
    double Unit();                    // [0, 1)
    bool Chance(double p);
    int Pick(std::initializer_list<int> weights);

    Spot EdgeSpot();
    Spot OnBar(SpotKind kind);
    // bAway: a spot off the rebar and the bars, mostly near (the view, a nudge), seldom
    // far (the screen's edges pin a moved frame's caption, and the cursor with it).
    Spot DragTarget(int nEdgeWeight, bool bAway = false);
    Spot PressTarget();
    void AddMove(std::vector<SoakEvent>* pEvents, const Spot& spot, int nSteps);
    void AddDrag(std::vector<SoakEvent>* pEvents, const Spot& start, int nEdgeWeight, bool bCtrl = false,
                 bool bAway = false);
    void AddDragOutAndEscape(std::vector<SoakEvent>* pEvents);
    void AddDoubleClick(std::vector<SoakEvent>* pEvents);
    void AddRightClick(std::vector<SoakEvent>* pEvents);
    void AddResize(std::vector<SoakEvent>* pEvents);
    void AddModal(std::vector<SoakEvent>* pEvents);
    void AddMinimizeRestore(std::vector<SoakEvent>* pEvents);
    void AddFromOutside(std::vector<SoakEvent>* pEvents, bool bMinimized);
    void AddResizeTo(std::vector<SoakEvent>* pEvents, std::pair<int, int> maxCorner, std::pair<int, int> widths,
                     std::pair<int, int> heights);
    void AddKeyboardMove(std::vector<SoakEvent>* pEvents);
    void AddSmallResize(std::vector<SoakEvent>* pEvents);
    void AddPostedPress(std::vector<SoakEvent>* pEvents);
};

#endif
