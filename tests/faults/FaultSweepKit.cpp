#include "FaultSweepKit.h"

#include <algorithm>
#include "afxres.h"

namespace
{
const int kGlideStep = 30; // few steps: every call on the path is a case of the sweep

std::string NameOf(HWND hWnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

std::vector<InputStep> ViewToolbarKeys()
{
    return { InputStep::Key(VK_F10), InputStep::Key('V'), InputStep::Key('T') };
}

// Wine lends windows their DCs from a cache. A window that asks gets the DC it had, or
// one that a window which ended left; failing both, a new one (three GDI objects: the
// DC, a bitmap, a region) while the cache holds fewer than 64, kept for the life of the
// process. Until the cache is full the GDI count thus rises when windows ask in an
// order the X server's timing picks (a paint before or after a floating frame ends).
// Filled once, it only lends out the DCs it has.
void FillWindowDcCache()
{
    const int kCacheSize = 64;
    HWND windows[kCacheSize];
    HDC dcs[kCacheSize];
    for (int i = 0; i < kCacheSize; ++i)
    {
        windows[i] = ::CreateWindowA("STATIC", NULL, WS_POPUP, 0, 0, 8, 8, NULL, NULL, NULL, NULL);
        dcs[i] = ::GetDC(windows[i]);
    }
    for (int i = 0; i < kCacheSize; ++i)
    {
        ::ReleaseDC(windows[i], dcs[i]);
        ::DestroyWindow(windows[i]);
    }
}
}

const char* PathName(Path path)
{
    switch (path)
    {
    case Path::Detach: return "Detach";
    case Path::Redock: return "Redock";
    case Path::PickUp: return "PickUp";
    case Path::ViewToolbar: return "ViewToolbar";
    case Path::DoubleClickRedock: return "DoubleClickRedock";
    case Path::EscapeDragOut: return "EscapeDragOut";
    }
    return "?";
}

void FaultSweepKit::SetUp()
{
    ASSERT_TRUE(FaultSeam::Install());
    MainFrameKit::SetUp();
    if (HasFatalFailure())
        return;
    // Wine keeps GDI objects for windows and menus it has once drawn: the counts settle
    // once its window DCs are all made, a floating frame has been picked up and docked,
    // two more bands have gone out and back, and the menu has been shown, once in the
    // process.
    static bool s_bSettled = false;
    if (!s_bSettled)
    {
        ASSERT_TRUE(GuiObjectCountsWork()) << "the GDI objects and DCs in use are not counted as they come and go";
        FillWindowDcCache();
        Prepare(Path::PickUp);
        ASSERT_FALSE(HasFatalFailure());
        Run(Path::PickUp);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(RecoverAndCycle(), "");
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(m_driver.Run(ViewToolbarKeys()));
        s_bSettled = true;
    }
    m_guiStart = CountGuiObjects();
}

void FaultSweepKit::RestartFrame()
{
    MainFrameKit::TearDown();
    MainFrameKit::SetUp();
    m_guiStart = CountGuiObjects();
}

POINT FaultSweepKit::OutsidePoint() const
{
    const POINT ptGrip = GripperOf(ToolBar()->m_hWnd);
    return { ptGrip.x + 40, WindowRect(ReBar()).bottom + 70 };
}

bool FaultSweepKit::DetachAndLetGo(CControlBar* pBar)
{
    // Lower on the gripper than a path's own press: a press where the last one was,
    // that soon, would be a double-click.
    const POINT ptGrip = { GripperOf(pBar->m_hWnd).x, GripperOf(pBar->m_hWnd).y + 8 };
    std::vector<InputStep> steps = { InputStep::Move(ptGrip), InputStep::Press() };
    const std::vector<InputStep> out = Glide(ptGrip, OutsidePoint(), kGlideStep);
    steps.insert(steps.end(), out.begin(), out.end());
    steps.push_back(InputStep::Release());
    return m_driver.Run(steps) && FloatingFrameOf(pBar) != NULL;
}

bool FaultSweepKit::DockBack(CMiniDockFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return false;
    // Beside the point of the caption a path presses: a press where the path's was, that
    // soon, would be a double-click.
    const POINT ptCaption = Offset(CaptionPoint(pFrame->m_hWnd), 12, 0);
    if (::SendMessageA(pFrame->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)) != HTCAPTION)
        return false;
    // Onto the rebar's upper half: the band goes to the front, and the drag handed over
    // goes on within the rebar until the release.
    const RECT rcReBar = WindowRect(ReBar());
    const POINT ptDock = { std::max<LONG>(rcReBar.left + 40, std::min<LONG>(ptCaption.x, rcReBar.right - 40)),
                           rcReBar.top + 4 };
    // Onto the caption from beside it: the press comes where the pointer really is, also
    // when the cursor was already there (Wine may still place the pointer where an older
    // event left it).
    std::vector<InputStep> steps = { InputStep::Move(ptCaption.x + 6, ptCaption.y), InputStep::Move(ptCaption),
                                     InputStep::Press() };
    const std::vector<InputStep> back = Glide(ptCaption, ptDock, kGlideStep);
    steps.insert(steps.end(), back.begin(), back.end());
    steps.push_back(InputStep::Release());
    return m_driver.Run(steps) && FloatingFrames().empty();
}

void FaultSweepKit::Prepare(Path path)
{
    if (path == Path::PickUp || path == Path::DoubleClickRedock)
    {
        ASSERT_TRUE(DetachAndLetGo(ToolBar()));
    }
    std::string ignored;
    m_toolBarBefore = StateOf(ToolBar(), &ignored);
    ASSERT_EQ(ignored, "");
}

std::vector<SiteCalls> FaultSweepKit::Run(Path path, const CallSite* pFail)
{
    std::vector<SiteCalls> sites;
    const InputStep arm = InputStep::Call([pFail] { FaultSeam::Arm(pFail); });
    const InputStep disarm = InputStep::Call([&sites] { sites = FaultSeam::Disarm(); });
    std::vector<InputStep> steps;

    const POINT ptGrip = GripperOf(ToolBar()->m_hWnd);
    const POINT ptOut = OutsidePoint();
    switch (path)
    {
    case Path::Detach:
        steps = { arm, InputStep::Move(ptGrip), InputStep::Press() };
        Append(steps, Glide(ptGrip, ptOut, kGlideStep));
        steps.push_back(InputStep::Release());
        break;
    case Path::Redock:
    {
        // Armed once the band floats, in the same press: back over the rebar's upper
        // half, and on along it.
        const POINT ptDock = { ptOut.x, WindowRect(ReBar()).top + 4 };
        steps = { InputStep::Move(ptGrip), InputStep::Press() };
        Append(steps, Glide(ptGrip, ptOut, kGlideStep));
        steps.push_back(arm);
        Append(steps, Glide(ptOut, ptDock, kGlideStep));
        Append(steps, { InputStep::Move(ptDock.x + 20, ptDock.y), InputStep::Move(ptDock.x + 40, ptDock.y),
                        InputStep::Release() });
        break;
    }
    case Path::PickUp:
    case Path::DoubleClickRedock:
    {
        CMiniDockFrameWnd* pFrame = FloatingFrameOf(ToolBar());
        EXPECT_NE(pFrame, nullptr);
        if (pFrame == NULL)
            return sites;
        // Onto the caption from beside it: the press comes where the pointer really is.
        const POINT ptCaption = CaptionPoint(pFrame->m_hWnd);
        steps = { InputStep::Move(ptCaption.x - 6, ptCaption.y), arm, InputStep::Move(ptCaption) };
        if (path == Path::PickUp)
        {
            steps.push_back(InputStep::Press());
            Append(steps, Glide(ptCaption, { ptCaption.x + 120, ptCaption.y + 60 }, kGlideStep));
        }
        else
            steps.push_back(InputStep::DoubleClickPress());
        steps.push_back(InputStep::Release());
        break;
    }
    case Path::ViewToolbar:
        steps = { arm };
        Append(steps, ViewToolbarKeys());
        break;
    case Path::EscapeDragOut:
        // Out of the rebar, Escape, and on with the button still down.
        steps = { arm, InputStep::Move(ptGrip), InputStep::Press() };
        Append(steps, Glide(ptGrip, ptOut, kGlideStep));
        steps.push_back(InputStep::Key(VK_ESCAPE));
        Append(steps, Glide(ptOut, Offset(ptOut, 60, 60), kGlideStep));
        steps.push_back(InputStep::Release());
        break;
    }
    // What the path's input leaves queued (a paint, the idle time's updates) is the path's too.
    steps.push_back(InputStep::Call([] { UiDriver::PumpUntilIdle(); }));
    steps.push_back(disarm);
    // A call made to fail (a refused capture) may send the mouse to whatever lies under it.
    m_driver.AllowInputElsewhere(true);
    EXPECT_TRUE(m_driver.Run(steps)) << "the program did not answer";
    return sites;
}

FaultSweepKit::BarState FaultSweepKit::StateOf(CControlBar* pBar, std::string* pBreaches) const
{
    const std::string name = NameOf(pBar->m_hWnd);
    auto breach = [&](const std::string& what) { *pBreaches += name + " " + what + "; "; };
    const bool bVisibleStyle = (pBar->GetStyle() & WS_VISIBLE) != 0;

    int nBands = 0;
    int nBand = -1;
    for (int i = 0; i < BandCount(); ++i)
    {
        if (ReadBand(Quindle(), i).rbbi.hwndChild == pBar->m_hWnd)
        {
            ++nBands;
            nBand = i;
        }
    }
    int nFrames = 0;
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        const CDockBar& dockBar = pFrame->m_wndDockBar;
        bool bListed = false;
        for (int i = 0; i < dockBar.GetDockedCount(); ++i)
            bListed = bListed || dockBar.GetDockedBar(i) == pBar;
        nFrames += bListed || ::GetParent(pBar->m_hWnd) == dockBar.m_hWnd;
    }
    if (nBands + nFrames != 1)
    {
        breach("is in " + std::to_string(nBands) + " bands and " + std::to_string(nFrames) + " floating frames");
        return { Place::Nowhere, false };
    }

    if (nBands == 1)
    {
        if (::GetParent(pBar->m_hWnd) != ReBar())
            breach("has a band but is no child of the rebar");
        if (pBar->m_pDockBar != NULL)
            breach("has a band and a dock bar");
        const bool bBandHidden = (ReadBand(Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN) != 0;
        if (bBandHidden == bVisibleStyle)
            breach(bVisibleStyle ? "shows in a hidden band" : "is hidden in a band that shows");
        const RECT rcReBar = WindowRect(ReBar());
        const bool bReBarShows = ::IsWindowVisible(ReBar()) && !::IsRectEmpty(&rcReBar);
        return { Place::Band, bVisibleStyle && bReBarShows };
    }

    CMiniDockFrameWnd* pFrame = FloatingFrameOf(pBar);
    if (pFrame == NULL)
    {
        breach("is listed by a floating frame it is not in");
        return { Place::Nowhere, false };
    }
    if (pBar->m_pDockBar != &pFrame->m_wndDockBar)
        breach("floats, but its dock bar is not its frame's");
    if (pFrame->m_wndDockBar.GetDockedCount() != 1)
        breach("floats in a frame that lists " + std::to_string(pFrame->m_wndDockBar.GetDockedCount()) + " bars");
    const bool bFrameVisible = (pFrame->GetStyle() & WS_VISIBLE) != 0;
    if (bFrameVisible != bVisibleStyle)
        breach(bVisibleStyle ? "shows in a hidden floating frame" : "is hidden in a floating frame that shows");
    return { Place::Floating, ::IsWindowVisible(pBar->m_hWnd) != FALSE };
}

std::string FaultSweepKit::Breaches(Path path) const
{
    std::string breaches;
    // No band without a bar, no floating frame without one.
    for (int i = 0; i < BandCount(); ++i)
    {
        HWND hChild = ReadBand(Quindle(), i).rbbi.hwndChild;
        if (hChild != ToolBar()->m_hWnd && hChild != DialogBar()->m_hWnd)
            breaches += "band " + std::to_string(i) + " holds no bar; ";
    }
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        HWND hChild = ::GetWindow(pFrame->m_wndDockBar.m_hWnd, GW_CHILD);
        if (hChild == NULL || ::GetWindow(hChild, GW_HWNDNEXT) != NULL)
            breaches += "a floating frame does not hold exactly one bar; ";
    }

    // Each bar in one place, showing as before or as the user asked.
    const BarState dialogBar = StateOf(DialogBar(), &breaches);
    if (dialogBar.place != Place::Band || !dialogBar.bShows)
        breaches += "the dialog bar is not in its band, showing; ";
    const BarState toolBar = StateOf(ToolBar(), &breaches);
    Place placeAsked = m_toolBarBefore.place;
    bool bShowsAsked = m_toolBarBefore.bShows;
    switch (path)
    {
    case Path::Detach: placeAsked = Place::Floating; break;
    case Path::Redock: placeAsked = Place::Band; break;
    case Path::PickUp: break;
    case Path::ViewToolbar: bShowsAsked = !bShowsAsked; break;
    case Path::DoubleClickRedock: placeAsked = Place::Band; break;
    case Path::EscapeDragOut: break;
    }
    // On a re-dock or an Escape in a drag-out, the band may float when the fault comes:
    // it may stay floating.
    const bool bFloatedOnTheWay = path == Path::Redock || path == Path::EscapeDragOut;
    const bool bPlaceOk = toolBar.place == placeAsked || toolBar.place == m_toolBarBefore.place ||
                          (bFloatedOnTheWay && toolBar.place == Place::Floating);
    if (!bPlaceOk)
        breaches += "the toolbar is neither where it was nor where the user took it; ";
    if (toolBar.bShows != bShowsAsked && toolBar.bShows != m_toolBarBefore.bShows)
        breaches += "the toolbar shows neither as before nor as the user asked; ";

    if (HWND hWndCapture = ::GetCapture())
        breaches += NameOf(hWndCapture) + " holds the capture with the buttons up; ";
    if (Quindle()->m_hwndDragChild != NULL)
        breaches += "the rebar still tracks a band drag; ";
    return breaches;
}

std::string FaultSweepKit::RecoverAndCycle()
{
    UiDriver::PumpUntilIdle();
    if ((ToolBar()->GetStyle() & WS_VISIBLE) == 0 && !m_driver.Run(ViewToolbarKeys()))
        return "View Toolbar did not answer";
    for (CControlBar* pBar : { ToolBar(), DialogBar() })
    {
        if (CMiniDockFrameWnd* pFrame = FloatingFrameOf(pBar))
        {
            if (!DockBack(pFrame))
                return NameOf(pBar->m_hWnd) + " did not dock back";
        }
    }
    if (BandCount() != 2 || !FloatingFrames().empty())
        return "the bars are not both docked";
    if (!DetachAndLetGo(ToolBar()))
        return "a plain detach failed";
    if (!DockBack(FloatingFrameOf(ToolBar())))
        return "a plain re-dock failed";
    if (BandCount() != 2 || BandOf(ToolBar()->m_hWnd) == -1 || !::IsWindowVisible(ToolBar()->m_hWnd))
        return "the plain re-dock left the toolbar out";
    return "";
}
