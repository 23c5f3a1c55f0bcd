/*
 * Fills one shared settings object from environment variables, then from the command line, so a
 * switch with a readable number overrides its variable.
 */
#include "SoakSettings.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool ParseNumber(const char* psz, unsigned long* pnValue)
{
    if (psz == nullptr || *psz == '\0')
        return false;
    char* pEnd = nullptr;
    // Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8.
    const unsigned long nValue = std::strtoul(psz, &pEnd, 0);
    if (*pEnd != '\0')
        return false;
    *pnValue = nValue;
    return true;
}

// Null or unreadable text leaves its setting as it was, so a caller can pass just one of the two.
void Apply(const char* pszSeed, const char* pszEvents, SoakSettings* pSettings)
{
    unsigned long nValue = 0;
    if (ParseNumber(pszSeed, &nValue))
    {
        pSettings->bSeedGiven = true;
        pSettings->nSeed = static_cast<uint32_t>(nValue);
    }
    if (ParseNumber(pszEvents, &nValue))
        pSettings->nEvents = static_cast<long>(nValue);
}
}

SoakSettings& TheSoakSettings()
{
    static SoakSettings settings;
    return settings;
}

void SoakSettings::Read(int* pArgc, char** argv)
{
    Apply(std::getenv("MORVANE_SOAK_SEED"), std::getenv("MORVANE_SOAK_EVENTS"), this);
    const char* pszTrace = std::getenv("MORVANE_SOAK_TRACE");
    bTrace = pszTrace != nullptr && std::strcmp(pszTrace, "1") == 0;
    // Arguments not taken here move down behind argv[0]: from "--seed=5 --x", "--x" becomes
    // argv[1] and the count drops to 2.
    int nKept = 1;
    for (int i = 1; i < *pArgc; ++i)
    {
        if (std::strncmp(argv[i], "--seed=", 7) == 0)
            Apply(argv[i] + 7, nullptr, this);
        else if (std::strncmp(argv[i], "--events=", 9) == 0)
            Apply(nullptr, argv[i] + 9, this);
        else if (std::strcmp(argv[i], "--trace") == 0)
            bTrace = true;
        else
            argv[nKept++] = argv[i];
    }
    *pArgc = nKept;
}
