// A test program ends only once none of its threads is still starting (Wine may end a
// program that ends then with a crash of its own): what counts as starting.
#include <gtest/gtest.h>
#include "ThreadStarts.h"

namespace
{
DWORD WINAPI WaitForTheEnd(void* pEvent)
{
    ::WaitForSingleObject(static_cast<HANDLE>(pEvent), INFINITE);
    return 0;
}

TEST(ThreadStarts, AThreadIsStartingUntilItRunsAndNoLongerOnceGone)
{
    ASSERT_TRUE(WaitWhileAThreadStartsOrEnds()) << "a thread of the test bed did not start";
    HANDLE hEnd = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    DWORD dwThread = 0;
    HANDLE hThread = ::CreateThread(NULL, 0, &WaitForTheEnd, hEnd, CREATE_SUSPENDED, &dwThread);
    ASSERT_NE(hThread, nullptr);

    EXPECT_TRUE(AThreadIsStartingOrEnding()) << "a thread made suspended counts as started";
    EXPECT_FALSE(WaitWhileAThreadStartsOrEnds(50));
    ::ResumeThread(hThread);
    // Running, and waiting: started, however long it waits.
    EXPECT_TRUE(WaitWhileAThreadStartsOrEnds());
    EXPECT_FALSE(AThreadIsStartingOrEnding());

    ::SetEvent(hEnd);
    EXPECT_EQ(::WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(WaitWhileAThreadStartsOrEnds());
    EXPECT_FALSE(AThreadIsStartingOrEnding()) << "a thread that is gone still counts";
    ::CloseHandle(hThread);
    ::CloseHandle(hEnd);
}
}
