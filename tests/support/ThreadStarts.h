// Threads of the test program that have begun to run. Wine ends a whole program with a
// segmentation fault of its own, now and then, when the program ends while one of its
// threads is still starting (the thread is killed inside Wine's own start-up of it, and
// nothing of the program's is left to say so). GoogleTest starts such a thread for each
// thread that first hands it a result or a trace (a skip, a failure, a SCOPED_TRACE),
// often in a program's last milliseconds; so a test program ends only once every thread
// of it has started.
//
// A thread counts as started once the loader has told the program of it (its
// DLL_THREAD_ATTACH, before its start routine runs) and until it is told of its end.
// Free of any test framework.
#ifndef MORVANE_TESTS_THREADSTARTS_H
#define MORVANE_TESTS_THREADSTARTS_H

#include <windows.h>

// Whether a thread of this process other than the caller's has not yet started, or
// has ended and is not yet gone.
bool AThreadIsStartingOrEnding();

// Waits until no thread of this process other than the caller's is starting or ending,
// or the time is up; whether none is.
bool WaitWhileAThreadStartsOrEnds(DWORD dwTimeoutMs = 5000);

#endif
