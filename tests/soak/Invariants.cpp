/*
 * Compares several independent accounts of the same windows: their parents, the rebar's bands, the
 * floating frames' dock bars and the window list of the thread. A check returns a sentence on the
 * first breach it meets, or an empty string, so a caller tests for empty. CheckOwnedWindows
 * decides what should be enabled by first asking ModalDialogOf whether a dialog exists. Nothing is
 * kept between calls, but the enumerations and the mouse capture belong to the calling thread, so
 * the checks have to run on the thread that owns the main frame.
 */
#include "Invariants.h"

#include <cstdio>
#include <vector>
#include "XScreen.h"

std::string ClassNameOf(HWND hWnd)
{
    // Starting empty makes a null handle come back as "". A class name longer than 63 characters
    // is cut to fit.
    char szClass[64] = "";
    if (hWnd != NULL)
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

namespace
{
std::string Describe(HWND hWnd)
{
    char szText[128];
    std::snprintf(szText, sizeof(szText), "%p (%s, id 0x%X)", static_cast<void*>(hWnd), ClassNameOf(hWnd).c_str(),
                  static_cast<unsigned>(::GetWindowLongPtrA(hWnd, GWLP_ID)));
    return szText;
}

struct SameKind
{
    // The class and identifier are the key to look for; found gathers the matches while the
    // enumeration runs.
    std::string strClass;
    int nID;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectSameKind(HWND hWnd, LPARAM lParam)
{
    SameKind* pKind = reinterpret_cast<SameKind*>(lParam);
    if (::GetDlgCtrlID(hWnd) == pKind->nID && ClassNameOf(hWnd) == pKind->strClass)
        pKind->found.push_back(hWnd);
    // Going on after a match is what lets CheckOnlyOne see a second copy.
    return TRUE;
}

BOOL CALLBACK CollectSameKindTopLevel(HWND hWnd, LPARAM lParam)
{
    // EnumThreadWindows hands over top-level windows only, so the window itself is tested here and
    // EnumChildWindows then goes through its descendants at every depth.
    CollectSameKind(hWnd, lParam);
    ::EnumChildWindows(hWnd, &CollectSameKind, lParam);
    return TRUE;
}

// The windows of the thread of the bar's class and identifier: the bar's own, and
// no other.
std::string CheckOnlyOne(const char* pszName, HWND hWndBar)
{
    // The key is taken from the bar itself, so a healthy bar finds itself and the count is 1. A
    // count of 0 means it is no longer reachable from the thread's top-level windows.
    SameKind kind = { ClassNameOf(hWndBar), ::GetDlgCtrlID(hWndBar), {} };
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectSameKindTopLevel, reinterpret_cast<LPARAM>(&kind));
    if (kind.found.size() == 1 && kind.found[0] == hWndBar)
        return "";
    return std::string(pszName) + " exists " + std::to_string(kind.found.size()) + " times";
}

bool IsVisible(HWND hWnd)
{
    // Reads the window's own style bit. IsWindowVisible would also ask for visible ancestors, and
    // then a bar inside a hidden frame could not be told from a bar that is hidden itself.
    return (::GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Where one bar is: a band of the rebar, or the only bar of one floating frame.
std::string CheckPlace(const Soak& scene, const char* pszName, CControlBar* pBar)
{
    const std::string strName(pszName);
    HWND hWndReBar = scene.ReBar();
    HWND hWndParent = ::GetParent(pBar->m_hWnd);

    // Bands and frames are counted to the end rather than up to the first match, so that a bar
    // listed twice shows up as 2.
    int nBands = 0;
    bool bBandHidden = false;
    const int nCount = scene.BandCount();
    for (int i = 0; i < nCount; ++i)
    {
        const REBARBANDINFOA rbbi = ReadBand(scene.Quindle(), i).rbbi;
        if (rbbi.hwndChild == pBar->m_hWnd)
        {
            ++nBands;
            bBandHidden = (rbbi.fStyle & RBBS_HIDDEN) != 0;
        }
    }
    int nFrames = 0;
    CMiniDockFrameWnd* pHome = NULL;
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        CDockBar& dockBar = pFrame->m_wndDockBar;
        for (int i = 0; i < dockBar.GetDockedCount(); ++i)
        {
            if (dockBar.GetDockedBar(i) == pBar)
            {
                ++nFrames;
                pHome = pFrame;
            }
        }
    }

    // The window's parent settles which of two sets of rules applies: those of a band, or, further
    // down, those of a floating bar.
    if (hWndParent == hWndReBar)
    {
        if (nBands != 1)
            return strName + " is a child of the rebar and in " + std::to_string(nBands) + " bands";
        if (nFrames != 0)
            return strName + " is a band and also listed by " + std::to_string(nFrames) + " floating frames";
        if (pBar->m_pDockBar != NULL)
            return strName + " is a band but still has a dock bar";
        // Equal values are the breach here: shown with a hidden band (true, true), or hidden with
        // a band that shows (false, false).
        if (IsVisible(pBar->m_hWnd) == bBandHidden)
            return strName + (bBandHidden ? " shows, but its band is hidden" : " is hidden, but its band shows");
        return "";
    }
    if (nBands != 0)
        return strName + " is in a band but its parent is " + Describe(hWndParent);
    if (nFrames != 1 || pHome == NULL)
        return strName + " is neither a band nor floating: parent " + Describe(hWndParent) + ", listed by " +
               std::to_string(nFrames) + " floating frames";
    // The window tree and the bar's own m_pDockBar pointer must name the same dock bar, the one of
    // the frame that lists the bar.
    if (hWndParent != pHome->m_wndDockBar.m_hWnd || pBar->m_pDockBar != &pHome->m_wndDockBar)
        return strName + " is listed by a floating frame that is not its parent";
    // A minimized main frame hides its floating frames, not their bars.
    if (IsVisible(pBar->m_hWnd) != IsVisible(pHome->m_hWnd) && !::IsIconic(scene.Frame()->m_hWnd))
        return strName + (IsVisible(pBar->m_hWnd) ? " shows, but its floating frame is hidden"
                                                   : " is hidden, but its floating frame shows");
    return "";
}
}

std::string CheckBars(const Soak& scene)
{
    CControlBar* pToolBar = scene.ToolBar();
    CControlBar* pDialogBar = scene.DialogBar();
    // Comes first because the checks below use both pointers and their handles without testing
    // them again.
    if (pToolBar == NULL || pDialogBar == NULL || !::IsWindow(pToolBar->m_hWnd) || !::IsWindow(pDialogBar->m_hWnd))
        return "the main frame has lost a bar";

    // All four checks run while the list is built; the loop then reports the first breach in list
    // order, so a duplicate bar is named before a misplaced one.
    for (std::string strBreach : { CheckOnlyOne("the toolbar", pToolBar->m_hWnd),
                                   CheckOnlyOne("the dialog bar", pDialogBar->m_hWnd),
                                   CheckPlace(scene, "the toolbar", pToolBar),
                                   CheckPlace(scene, "the dialog bar", pDialogBar) })
    {
        if (!strBreach.empty())
            return strBreach;
    }

    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        CDockBar& dockBar = pFrame->m_wndDockBar;
        HWND hWndChild = ::GetWindow(dockBar.m_hWnd, GW_CHILD);
        // The dock bar's own count and the window tree are both asked: one docked bar, one child
        // window with no sibling after it, and that child one of the two known bars.
        const bool bOneBar = dockBar.GetDockedCount() == 1 && hWndChild != NULL &&
                             ::GetWindow(hWndChild, GW_HWNDNEXT) == NULL &&
                             (hWndChild == pToolBar->m_hWnd || hWndChild == pDialogBar->m_hWnd);
        if (!bOneBar)
            return "floating frame " + Describe(pFrame->m_hWnd) + " holds " +
                   std::to_string(dockBar.GetDockedCount()) + " bars, first child " + Describe(hWndChild);
    }

    const int nBands = scene.BandCount();
    for (int i = 0; i < nBands; ++i)
    {
        HWND hWndChild = ReadBand(scene.Quindle(), i).rbbi.hwndChild;
        // A band with no window fails here too, since both bars' handles were found to be live
        // above.
        if (hWndChild != pToolBar->m_hWnd && hWndChild != pDialogBar->m_hWnd)
            return "band " + std::to_string(i) + " of " + std::to_string(nBands) + " holds " +
                   (hWndChild == NULL ? std::string("no window") : Describe(hWndChild));
    }
    return "";
}

std::string DescribeBars(const Soak& scene)
{
    std::string strBars;
    for (CControlBar* pBar : { scene.ToolBar(), scene.DialogBar() })
    {
        // The text is empty only on the first pass, so this picks the label; the order of the list
        // above must stay toolbar, then dialog bar.
        strBars += strBars.empty() ? "toolbar " : ", dialog bar ";
        const int nBand = scene.Quindle()->FindBandIndex(pBar->m_hWnd);
        if (nBand >= 0)
            strBars += "band " + std::to_string(nBand) +
                       ((ReadBand(scene.Quindle(), nBand).rbbi.fStyle & RBBS_HIDDEN) != 0 ? " (hidden)" : "");
        else if (pBar->m_pDockBar != NULL)
            strBars += std::string("floating") + (IsVisible(pBar->GetParentFrame()->m_hWnd) ? "" : " (frame hidden)");
        else
            strBars += "nowhere";
        strBars += IsVisible(pBar->m_hWnd) ? " shown" : " hidden";
    }
    return strBars;
}

namespace
{
struct DialogSearch
{
    // The owner is the input; the dialog stays NULL unless FindDialog meets a match.
    HWND hWndOwner;
    HWND hWndDialog;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    DialogSearch* pSearch = reinterpret_cast<DialogSearch*>(lParam);
    // "#32770" is the system's window class for dialog boxes. Visibility is not asked, so a dialog
    // counts from its creation on.
    if (::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner && ClassNameOf(hWnd) == "#32770")
    {
        pSearch->hWndDialog = hWnd;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}
}

HWND ModalDialogOf(const Soak& scene)
{
    DialogSearch search = { scene.Frame()->m_hWnd, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.hWndDialog;
}

std::string CheckOwnedWindows(const Soak& scene, bool bAtRest)
{
    HWND hWndMain = scene.Frame()->m_hWnd;
    HWND hWndDialog = ModalDialogOf(scene);
    // One expectation serves the main frame and the floating frames alike: enabled exactly when no
    // dialog exists.
    const bool bEnabled = hWndDialog == NULL;
    const char* pszWhy = bEnabled ? " is disabled with no dialog up" : " is enabled under the About box";
    if ((::IsWindowEnabled(hWndMain) != FALSE) != bEnabled)
        return std::string("the main frame") + pszWhy;
    const bool bMinimized = ::IsIconic(hWndMain) != FALSE;
    // What the user sees: the X server's stacking, read once.
    std::vector<XScreen::StackEntry> stacking;
    // Read only when the comparisons below will use it. In the other cases the list stays empty
    // and WhyNotAbove is not called.
    if (bAtRest && !bMinimized && !XScreen::ReadStacking(stacking))
        return "the X server's stacking could not be read";
    for (CMiniDockFrameWnd* pFrame : FloatingFrames())
    {
        HWND hWndFrame = pFrame->m_hWnd;
        if ((::IsWindowEnabled(hWndFrame) != FALSE) != bEnabled)
            return "floating frame " + Describe(hWndFrame) + pszWhy;
        if (bMinimized && ::IsWindowVisible(hWndFrame))
            return "floating frame " + Describe(hWndFrame) + " shows with the main frame minimized";
        if (bAtRest && !bMinimized && ::IsWindowVisible(hWndFrame))
        {
            const std::string strWhy = XScreen::WhyNotAbove(stacking, hWndFrame, hWndMain);
            if (!strWhy.empty())
                return "floating frame " + Describe(hWndFrame) + " lies below the main frame on the screen: " + strWhy;
        }
    }
    if (bAtRest && !bMinimized && hWndDialog != NULL && ::IsWindowVisible(hWndDialog))
    {
        const std::string strWhy = XScreen::WhyNotAbove(stacking, hWndDialog, hWndMain);
        if (!strWhy.empty())
            return "the About box lies below the main frame on the screen: " + strWhy;
    }
    return "";
}

std::string CheckMouseFree()
{
    // A button is down as the program has taken it from its queue, or as the device has
    // it now (the asynchronous state can lag behind a press already taken).
    HWND hWndCapture = ::GetCapture();
    for (int nVirtKey : { VK_LBUTTON, VK_RBUTTON })
    {
        // The high bit means that the button is down. Either state is enough to excuse a capture.
        if ((::GetKeyState(nVirtKey) & 0x8000) || (::GetAsyncKeyState(nVirtKey) & 0x8000))
            return "";
    }
    if (hWndCapture == NULL)
        return "";
    // FromHandlePermanent gives NULL for a window with no lasting CWnd object, and such a window
    // is then reported like any other holder.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndCapture);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return ""; // its move runs
    return "a window holds the mouse with no button down and no move running: " + Describe(hWndCapture);
}
