// What a soak run is asked to do: its seed and its length, from the command line
// (--seed=N, --events=N, --trace) or the environment (MORVANE_SOAK_SEED,
// MORVANE_SOAK_EVENTS, MORVANE_SOAK_TRACE=1). A trace prints every event as it runs.
#ifndef MORVANE_SOAK_SOAKSETTINGS_H
#define MORVANE_SOAK_SOAKSETTINGS_H

#include <cstdint>

struct SoakSettings
{
    bool bSeedGiven = false;
    uint32_t nSeed = 0;
    long nEvents = 0; // 0: each test's own length
    bool bTrace = false;

    // Reads the environment, then the command line (which wins); removes the
    // arguments it used.
    void Read(int* pArgc, char** argv);
};

SoakSettings& TheSoakSettings();

#endif
