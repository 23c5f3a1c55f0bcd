// The soak's fixture: the real main frame of MainFrameTest, with its helpers open to
// the soak's run and checks.
#ifndef MORVANE_SOAK_SOAK_H
#define MORVANE_SOAK_SOAK_H

#include "MainFrameTest.h"

class Soak : public MainFrameTest
{
public:
    using MainFrameTest::BandCount;
    using MainFrameTest::DialogBar;
    using MainFrameTest::FloatingFrames;
    using MainFrameTest::Frame;
    using MainFrameTest::Quindle;
    using MainFrameTest::ReBar;
    using MainFrameTest::ToolBar;
    using MainFrameTest::View;

    UiDriver& Driver() { return m_driver; }
};

#endif
