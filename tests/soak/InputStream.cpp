#include "InputStream.h"

namespace
{
SoakEvent Event(EventKind kind)
{
    SoakEvent event;
    event.kind = kind;
    return event;
}
}

InputStream::InputStream(uint32_t nSeed) : m_rng(nSeed)
{
}

// The draws use the generator's raw output only, so a seed gives the same stream
// with any standard library.
int InputStream::Below(int n)
{
    return static_cast<int>(m_rng() % static_cast<uint32_t>(n));
}

int InputStream::Between(int nLow, int nHigh)
{
    return nLow + Below(nHigh - nLow + 1);
}

double InputStream::Unit()
{
    return m_rng() / 4294967296.0;
}

bool InputStream::Chance(double p)
{
    return Unit() < p;
}

int InputStream::Pick(std::initializer_list<int> weights)
{
    int nTotal = 0;
    for (int nWeight : weights)
        nTotal += nWeight;
    int nDraw = Below(nTotal);
    int nIndex = 0;
    for (int nWeight : weights)
    {
        if (nDraw < nWeight)
            return nIndex;
        nDraw -= nWeight;
        ++nIndex;
    }
    return nIndex - 1;
}

// Most edge points lie on either side of the two margins that matter: the band
// leaves the rebar 11 pixels beyond its last pixel, and a floating frame docks
// within 4.
Spot InputStream::EdgeSpot()
{
    Spot spot;
    spot.kind = SpotKind::ReBarEdge;
    spot.nSide = Below(4);
    spot.u = Unit();
    switch (Pick({ 30, 30, 12, 8, 10, 10 }))
    {
    case 0: spot.nOffset = Between(9, 12); break;   // the detach margin
    case 1: spot.nOffset = Between(3, 6); break;    // the re-dock margin
    case 2: spot.nOffset = Between(-8, -1); break;  // just inside
    case 3: spot.nOffset = Between(0, 2); break;    // on the edge
    case 4: spot.nOffset = Between(13, 40); break;  // a little beyond both
    default: spot.nOffset = Between(41, 160); break;
    }
    return spot;
}

Spot InputStream::DragTarget(int nEdgeWeight, bool bAway)
{
    Spot spot;
    spot.u = Unit();
    spot.v = Unit();
    switch (bAway ? Pick({ 0, 0, 3, 10, 12, 0, 2 }) : Pick({ nEdgeWeight, 15, 12, 8, 12, 5, 6 }))
    {
    case 0: return EdgeSpot();
    case 1: spot.kind = SpotKind::ReBarInside; break;
    case 2: spot.kind = SpotKind::Anywhere; break;
    case 3: spot.kind = SpotKind::View; break;
    case 4:
        spot.kind = SpotKind::Nudge;
        spot.nOffset = Between(-14, 14);
        spot.nOffset2 = Between(-14, 14);
        break;
    case 5:
        spot.kind = Chance(0.5) ? SpotKind::Gripper : SpotKind::Caption;
        spot.nWhich = Below(2);
        break;
    default: spot.kind = SpotKind::EmptyScreen; break;
    }
    return spot;
}

// Where a click lands: on the program's windows, mostly where something can happen.
Spot InputStream::PressTarget()
{
    Spot spot;
    spot.u = Unit();
    spot.v = Unit();
    spot.nWhich = Below(2);
    switch (Pick({ 25, 25, 20, 15, 15 }))
    {
    case 0: spot.kind = SpotKind::Gripper; break;
    case 1: spot.kind = SpotKind::Caption; break;
    case 2: spot.kind = SpotKind::ReBarInside; break;
    case 3: spot.kind = SpotKind::View; break;
    default: return EdgeSpot();
    }
    return spot;
}

void InputStream::AddMove(std::vector<SoakEvent>* pEvents, const Spot& spot, int nSteps)
{
    for (int i = 1; i <= nSteps; ++i)
    {
        SoakEvent event = Event(EventKind::Move);
        event.spot = spot;
        event.nStep = i;
        event.nSteps = nSteps;
        pEvents->push_back(event);
    }
}

void InputStream::AddRightClick(std::vector<SoakEvent>* pEvents)
{
    pEvents->push_back(Event(EventKind::RightDown));
    if (Chance(0.4))
    {
        Spot nudge;
        nudge.nOffset = Between(-6, 6);
        nudge.nOffset2 = Between(-6, 6);
        AddMove(pEvents, nudge, 1);
    }
    pEvents->push_back(Event(EventKind::RightUp));
}

// A press on start, then a few legs with the button down, each a glide to a target
// (an edge of the rebar with weight nEdgeWeight against 58 for the other targets),
// with now and then an Escape, a right click, the View Toolbar command or a check of
// the invariants on the way; then the release.
//
// With bCtrl, Ctrl goes down after the first leg and up after a later one, or after the
// release; no Escape is pressed while it is down.
void InputStream::AddDrag(std::vector<SoakEvent>* pEvents, const Spot& start, int nEdgeWeight, bool bCtrl, bool bAway)
{
    AddMove(pEvents, start, Between(1, 3));
    pEvents->push_back(Event(EventKind::LeftDown));
    const int nLegs = Between(1, 7);
    const int nCtrlUpLeg = bCtrl ? Between(1, nLegs) : 0; // nLegs: not before the release
    bool bCtrlDown = false;
    for (int nLeg = 0; nLeg < nLegs; ++nLeg)
    {
        const int nSteps = Pick({ 3, 5, 4, 2 }) == 0 ? 1 : Between(2, 4 + 4 * Below(3));
        AddMove(pEvents, DragTarget(nEdgeWeight, bAway), nSteps);
        if (bCtrl && nLeg == 0)
        {
            pEvents->push_back(Event(EventKind::CtrlDown));
            bCtrlDown = true;
        }
        else if (bCtrlDown && nLeg == nCtrlUpLeg)
        {
            pEvents->push_back(Event(EventKind::CtrlUp));
            bCtrlDown = false;
        }
        if (Chance(0.06) && !bCtrlDown)
            pEvents->push_back(Event(EventKind::Escape));
        if (Chance(0.05))
            AddRightClick(pEvents);
        if (Chance(0.02))
            pEvents->push_back(Event(EventKind::ViewToolbar));
        if (Chance(0.25))
            pEvents->push_back(Event(EventKind::Check));
    }
    pEvents->push_back(Event(EventKind::LeftUp));
    if (bCtrlDown)
        pEvents->push_back(Event(EventKind::CtrlUp));
}

// A spot on one of the two bars (a gripper, a caption), anywhere along it.
Spot InputStream::OnBar(SpotKind kind)
{
    Spot spot;
    spot.kind = kind;
    spot.nWhich = Below(2);
    spot.u = Unit();
    spot.v = Unit();
    return spot;
}

// A band by its gripper, well out of the rebar, and Escape: never mind. Sometimes the
// mouse goes on a little before the release.
void InputStream::AddDragOutAndEscape(std::vector<SoakEvent>* pEvents)
{
    const Spot grip = OnBar(SpotKind::Gripper);
    AddMove(pEvents, grip, Between(1, 2));
    pEvents->push_back(Event(EventKind::LeftDown));
    Spot out = EdgeSpot();
    out.nOffset = Between(13, 160);
    AddMove(pEvents, out, Between(1, 8));
    pEvents->push_back(Event(EventKind::Escape));
    if (Chance(0.5))
    {
        const Spot on = DragTarget(35);
        AddMove(pEvents, on, Between(1, 6));
    }
    pEvents->push_back(Event(EventKind::LeftUp));
}

// Two clicks on a floating frame's caption (a gripper when none floats).
void InputStream::AddDoubleClick(std::vector<SoakEvent>* pEvents)
{
    const Spot caption = OnBar(SpotKind::Caption);
    AddMove(pEvents, caption, Between(1, 2));
    for (int nClick = 0; nClick < 2; ++nClick)
    {
        pEvents->push_back(Event(EventKind::LeftDown));
        pEvents->push_back(Event(EventKind::LeftUp));
    }
}

void InputStream::AddResize(std::vector<SoakEvent>* pEvents)
{
    AddResizeTo(pEvents, { 250, 200 }, { 260, 1000 }, { 160, 760 });
}

// The main frame's corner at most maxCorner, its size within the ranges given.
void InputStream::AddResizeTo(std::vector<SoakEvent>* pEvents, std::pair<int, int> maxCorner,
                              std::pair<int, int> widths, std::pair<int, int> heights)
{
    SoakEvent event = Event(EventKind::Resize);
    const int nLeft = Between(0, maxCorner.first), nTop = Between(0, maxCorner.second);
    event.rcResize[0] = nLeft;
    event.rcResize[1] = nTop;
    event.rcResize[2] = nLeft + Between(widths.first, widths.second);
    event.rcResize[3] = nTop + Between(heights.first, heights.second);
    pEvents->push_back(event);
}

// The About box over a floating band: the user presses and drags on the disabled
// windows behind it, then it is cancelled.
void InputStream::AddModal(std::vector<SoakEvent>* pEvents)
{
    pEvents->push_back(Event(EventKind::ModalOpen));
    for (int n = Between(0, 2); n > 0; --n)
    {
        Spot spot;
        spot.kind = Chance(0.7) ? SpotKind::Caption : SpotKind::Gripper;
        spot.nWhich = Below(2);
        spot.u = Unit();
        spot.v = Unit();
        AddDrag(pEvents, spot, 55);
    }
    pEvents->push_back(Event(EventKind::Check));
    pEvents->push_back(Event(EventKind::ModalClose));
}

// Minimized, the program may hear from other programs (a taskbar, an automation tool)
// before it is restored.
void InputStream::AddMinimizeRestore(std::vector<SoakEvent>* pEvents)
{
    pEvents->push_back(Event(EventKind::Minimize));
    if (Chance(0.6))
        AddFromOutside(pEvents, true);
    pEvents->push_back(Event(EventKind::Check));
    pEvents->push_back(Event(EventKind::Restore));
}

// One to three messages another program posts to the program's windows; to a main
// window that shows, none that would start a move, a size or the menu with the keyboard.
void InputStream::AddFromOutside(std::vector<SoakEvent>* pEvents, bool bMinimized)
{
    for (int n = Between(1, 3); n > 0; --n)
    {
        SoakEvent event = Event(EventKind::FromOutside);
        event.spot.nWhich = Below(bMinimized ? kOutsideMessages : kNoMoveOutsideMessages);
        pEvents->push_back(event);
    }
}

// The window menu's Move of a floating frame, sent from outside, then the arrow keys
// (mostly up, towards the rebar) and Enter or Escape; a check on the way.
void InputStream::AddKeyboardMove(std::vector<SoakEvent>* pEvents)
{
    SoakEvent move = Event(EventKind::SysMove);
    move.spot.nWhich = Below(2);
    pEvents->push_back(move);
    static const unsigned short kArrows[] = { 0x26 /* VK_UP */, 0x28 /* VK_DOWN */, 0x25 /* VK_LEFT */,
                                              0x27 /* VK_RIGHT */ };
    for (int n = Between(1, 40); n > 0; --n)
    {
        SoakEvent key = Event(EventKind::Key);
        key.vk = kArrows[Pick({ 70, 10, 10, 10 })];
        pEvents->push_back(key);
        if (Chance(0.05))
            pEvents->push_back(Event(EventKind::Check));
    }
    SoakEvent end = Event(EventKind::Key);
    end.vk = Chance(0.7) ? 0x0D /* VK_RETURN */ : 0x1B /* VK_ESCAPE */;
    pEvents->push_back(end);
    pEvents->push_back(Event(EventKind::Check));
}

// The main frame so small that its menu wraps and the rebar lies below its bottom edge,
// a floating frame taken over where the rebar lies, and the main frame of a usual size
// again.
void InputStream::AddSmallResize(std::vector<SoakEvent>* pEvents)
{
    AddResizeTo(pEvents, { 400, 400 }, { 100, 200 }, { 30, 90 });
    Spot caption;
    caption.kind = SpotKind::Caption;
    caption.nWhich = Below(2);
    caption.u = Unit();
    caption.v = Unit();
    AddDrag(pEvents, caption, 70);
    pEvents->push_back(Event(EventKind::Check));
    AddResize(pEvents);
}

// A press posted onto a gripper with no button down, then the user's plain moves.
void InputStream::AddPostedPress(std::vector<SoakEvent>* pEvents)
{
    SoakEvent press = Event(EventKind::PostedPress);
    press.spot.kind = SpotKind::Gripper;
    press.spot.nWhich = Below(2);
    press.spot.u = Unit();
    press.spot.v = Unit();
    pEvents->push_back(press);
    Spot nudge; // the first move goes somewhere: a move onto the cursor's own spot is no move
    nudge.nOffset = Between(5, 14) * (Chance(0.5) ? 1 : -1);
    nudge.nOffset2 = Between(5, 14) * (Chance(0.5) ? 1 : -1);
    AddMove(pEvents, nudge, 1);
    for (int n = Below(3); n > 0; --n)
        AddMove(pEvents, Chance(0.6) ? EdgeSpot() : DragTarget(20), Between(1, 4));
    pEvents->push_back(Event(EventKind::Check));
}

std::vector<SoakEvent> InputStream::NextGesture()
{
    // Gestures come in rounds: a mixed part, then a longer one that drags bands out more
    // than back and brings the main frame up (a restore, a dialog, an activation) more
    // often, so that both bands float for much of the stream.
    const bool bKeepFloating = m_nGestures++ % kRoundGestures >= kMixedGestures;
    std::vector<SoakEvent> events;
    Spot spot;
    spot.u = Unit();
    spot.v = Unit();
    spot.nWhich = Below(2);
    switch (bKeepFloating ? Pick({ 30, 25, 12, 4, 8, 3, 2, 6, 1, 2, 1, 2, 1, 3, 3, 4, 2, 1, 3, 2 })
                          : Pick({ 30, 25, 10, 4, 8, 3, 5, 6, 1, 4, 4, 5, 4, 3, 2, 3, 5, 1, 3, 3 }))
    {
    case 0: // a band by its gripper (its frame's caption while it floats)
        spot.kind = SpotKind::Gripper;
        AddDrag(&events, spot, 35, false, bKeepFloating);
        break;
    case 1: // a floating frame by its caption, mostly back towards the rebar
        spot.kind = SpotKind::Caption;
        AddDrag(&events, spot, 55, false, bKeepFloating);
        break;
    case 2: // a click
        AddMove(&events, PressTarget(), Between(1, 3));
        events.push_back(Event(EventKind::LeftDown));
        if (Chance(0.3))
        {
            Spot nudge;
            nudge.nOffset = Between(-4, 4);
            nudge.nOffset2 = Between(-4, 4);
            AddMove(&events, nudge, 1);
        }
        events.push_back(Event(EventKind::LeftUp));
        break;
    case 3: // a right click
        spot.kind = Chance(0.5) ? SpotKind::View : SpotKind::ReBarInside;
        AddMove(&events, spot, Between(1, 2));
        AddRightClick(&events);
        break;
    case 4: // the mouse wanders with no button down
        for (int n = Between(1, 4); n > 0; --n)
            AddMove(&events, Chance(0.5) ? EdgeSpot() : PressTarget(), Between(1, 4));
        break;
    case 5:
        events.push_back(Event(EventKind::Escape));
        break;
    case 6:
        events.push_back(Event(EventKind::ViewToolbar));
        break;
    case 7:
        AddResize(&events);
        break;
    case 8: // a click on no window of the program's
        spot.kind = SpotKind::EmptyScreen;
        spot.bUnseenToo = true;
        AddMove(&events, spot, 1);
        events.push_back(Event(EventKind::LeftDown));
        events.push_back(Event(EventKind::LeftUp));
        break;
    case 9:
        AddDragOutAndEscape(&events);
        break;
    case 10:
        AddDoubleClick(&events);
        break;
    case 11: // a floating frame by its caption with Ctrl held for a while, mostly over the rebar
        spot.kind = SpotKind::Caption;
        AddDrag(&events, spot, 70, true);
        break;
    case 12: // a floating frame's close box
        spot.kind = SpotKind::CloseBox;
        AddMove(&events, spot, Between(1, 2));
        events.push_back(Event(EventKind::Click));
        break;
    case 13:
        AddModal(&events);
        break;
    case 14:
        AddMinimizeRestore(&events);
        break;
    case 15:
    {
        SoakEvent event = Event(EventKind::ActivateMain);
        event.spot.nWhich = Below(2);
        events.push_back(event);
        break;
    }
    case 16:
        AddKeyboardMove(&events);
        break;
    case 17:
        AddSmallResize(&events);
        break;
    case 19: // checked at the burst's end, once the program has taken what was posted
        AddFromOutside(&events, false);
        break;
    default:
        AddPostedPress(&events);
        break;
    }
    return events;
}
