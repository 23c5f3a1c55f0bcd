// A broken precondition of the class library stops a debug build where it broke, with
// a line that names the condition; the tests run the debug build.
#include "AfxKit.h"
#include "afxpriv.h"

#ifndef NDEBUG
TEST(Assertions, ABrokenPreconditionStopsTheProgram)
{
    InitApplication();
    struct Row
    {
        const char* pszCase;
        void (*pfnBreak)();
        const char* pszCondition;
    };
    const Row rows[] = {
        { "a rebar with no window", [] { CReBar().GetBandCount(); }, "IsWindow\\(m_hWnd\\)" },
        { "a dock bar told to remove no bar", [] { CDockBar(TRUE).RemoveControlBar(NULL); }, "pBar != NULL" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        EXPECT_DEATH(row.pfnBreak(), std::string("ASSERT\\(.*") + row.pszCondition);
    }
}
#endif
