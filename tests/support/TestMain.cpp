// The entry point of the test programs that have none of their own: GoogleTest's, and an
// end that waits for the threads still starting (see ThreadStarts.h).
#include <gtest/gtest.h>
#include "ThreadStarts.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int nResult = RUN_ALL_TESTS();
    WaitWhileAThreadStartsOrEnds();
    return nResult;
}
