// The soak's fixture: the real main frame of MainFrameKit, with its helpers open to
// the soak's run and checks.
#ifndef MORVANE_SOAK_SOAK_H
#define MORVANE_SOAK_SOAK_H

#include "MainFrameKit.h"

class Soak : public MainFrameKit
{
public:
    using MainFrameKit::BandCount;
    using MainFrameKit::DialogBar;
    using MainFrameKit::Frame;
    using MainFrameKit::Quindle;
    using MainFrameKit::ReBar;
    using MainFrameKit::ToolBar;
    using MainFrameKit::View;

    UiDriver& Driver() { return m_driver; }
};

#endif
