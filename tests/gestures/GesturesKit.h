// Helpers for the docking gestures: the real main frame, its bars picked by name, drags
// built from real input, and a band's settings in a form that compares and prints.
#ifndef MORVANE_TESTS_GESTURESKIT_H
#define MORVANE_TESTS_GESTURESKIT_H

#include <string>
#include <vector>
#include "MainFrameKit.h"

enum class Bar { Tool, Dialog };
const char* BarName(Bar bar);
inline void PrintTo(Bar bar, std::ostream* os) { *os << BarName(bar); }

// The settings of a band that the saved record carries, as one line: of a band of the
// rebar now, or of the record a floating frame keeps of the band's old place.
std::string DescribeBand(const CReBar* pReBar, int nBand);
std::string DescribeOldPlace(const CMiniReBarDockFrameWnd* pFrame);

class GesturesKit : public MainFrameKit
{
protected:
    CControlBar* BarOf(Bar bar) const { return bar == Bar::Tool ? ToolBar() : DialogBar(); }
    // The bars of the bands, in band order, by name ("ToolBar DialogBar").
    std::string BandOrder() const;

    // A screen point dy pixels below the rebar, in line with pBar's gripper.
    POINT Below(CControlBar* pBar, int dy) const;
    // Drags pBar's band out, well below the rebar, and lets go; its floating frame or NULL.
    // The two bars' frames do not overlap.
    CMiniReBarDockFrameWnd* Float(CControlBar* pBar);
};

#endif
