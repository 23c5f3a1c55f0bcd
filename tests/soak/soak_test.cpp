// Long streams of random but plausible user input on the real main frame: nothing
// may be lost, whatever the user does.
#include <cstdlib>
#include <cstring>
#include "Soak.h"
#include "SoakRun.h"
#include "SoakSettings.h"

namespace
{
const uint32_t kFixedSeed = 20250607;
const long kShortEvents = 4000;

long EventsOr(long nDefault)
{
    return TheSoakSettings().nEvents > 0 ? TheSoakSettings().nEvents : nDefault;
}

// A soak that never detaches proves nothing.
void ExpectTheRoadsTaken(const SoakCounts& counts)
{
    EXPECT_GT(counts.nDetaches, 0);
    EXPECT_GT(counts.nRedocks, 0);
    EXPECT_GT(counts.nHandOvers, 0);
    EXPECT_GT(counts.nPickUps, 0);
}
}

TEST_F(Soak, ShortRunOfAFixedSeed)
{
    SoakRun run(*this, kFixedSeed, EventsOr(kShortEvents));
    EXPECT_EQ(run.Execute(), "");
    ExpectTheRoadsTaken(run.Counts());
}

// The seed given (MORVANE_SOAK_SEED, --seed=N), which replays a run, or with
// MORVANE_SOAK_RANDOM=1 a new one. tools/soak runs this one long.
TEST_F(Soak, SeededRun)
{
    const SoakSettings& settings = TheSoakSettings();
    const char* pszRandom = std::getenv("MORVANE_SOAK_RANDOM");
    const bool bRandom = pszRandom != nullptr && std::strcmp(pszRandom, "1") == 0;
    if (!settings.bSeedGiven && !bRandom)
        GTEST_SKIP() << "no seed given (MORVANE_SOAK_SEED) and MORVANE_SOAK_RANDOM is not 1";

    LARGE_INTEGER nNow;
    ::QueryPerformanceCounter(&nNow);
    const uint32_t nSeed = settings.bSeedGiven ? settings.nSeed
                                               : static_cast<uint32_t>(nNow.QuadPart) ^ (::GetCurrentProcessId() << 16);
    SoakRun run(*this, nSeed, EventsOr(kShortEvents));
    EXPECT_EQ(run.Execute(), "");
    if (run.Counts().nBursts >= 20)
        ExpectTheRoadsTaken(run.Counts());
}
