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

    UiDriver m_driver;
};

#endif
