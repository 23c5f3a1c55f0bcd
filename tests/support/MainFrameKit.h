// A fixture that starts the real main frame, as the program does, in a known place on
// the screen, and ends it after each test.
#ifndef MORVANE_TESTS_MAINFRAMEKIT_H
#define MORVANE_TESTS_MAINFRAMEKIT_H

#include <gtest/gtest.h>
#include "afxpriv.h"
#include "Quindle.h"
#include "UiDriver.h"
#include "WindowQueries.h"

class MainFrameKit : public ::testing::Test
{
protected:
    static const RECT kFrameRect; // where the main window is put, in screen coordinates

    void SetUp() override;
    void TearDown() override;

    CFrameWnd* Frame() const;
    HWND ReBar() const;
    CQuindle* Quindle() const;
    CControlBar* ToolBar() const;
    CControlBar* DialogBar() const;
    HWND View() const;

    int BandCount() const;
    int BandOf(HWND hWndChild) const; // -1 when no band holds it
    // A screen point on a floating frame's caption.
    static POINT CaptionPoint(HWND hFrame);

    // Steps that press on the gripper of the band holding hBar and glide to ptTo (screen),
    // nStep pixels at a time, the button left down.
    static std::vector<InputStep> DragOut(HWND hBar, POINT ptTo, int nStep = 8);
    static std::vector<InputStep> DragOut(const CWnd* pBar, POINT ptTo, int nStep = 8)
    {
        return DragOut(pBar->m_hWnd, ptTo, nStep);
    }
    // Drags pBar's band out that way and lets go at ptTo; the floating frame that then
    // holds the bar, or NULL.
    CMiniReBarDockFrameWnd* FloatAndLetGo(const CWnd* pBar, POINT ptTo, int nStep = 8);

    UiDriver m_driver;
};

#endif
