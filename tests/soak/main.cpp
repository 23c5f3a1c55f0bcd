// The soak suite reads its seed and length before gtest sees the command line. A
// crash ends the process with a failing status and says where the soak was: left
// to Wine, a crash inside a window procedure ends the process with status 0. It ends
// once no thread of it is still starting (see ThreadStarts.h).
#include <cstdio>
#include <gtest/gtest.h>
#include <windows.h>
#include "SoakRun.h"
#include "SoakSettings.h"
#include "ThreadStarts.h"

namespace
{
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    std::printf("soak: crashed: exception 0x%08lX at %p; %s\n", pRecord->ExceptionCode, pRecord->ExceptionAddress,
                SoakRun::WhereNow().c_str());
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
}

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(&ReportCrash);
    TheSoakSettings().Read(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int nResult = RUN_ALL_TESTS();
    WaitWhileAThreadStartsOrEnds();
    return nResult;
}
