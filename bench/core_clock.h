// What the processes behind a step used of the processor: the benchmark's own thread,
// the wineserver and the X server. Under Wine on Linux, each one's scheduler statistics
// (/proc/<pid>/schedstat: nanoseconds on the processor, nanoseconds waiting for it while
// runnable) are read through Wine's Z: drive; tools/bench names the processes. Time on
// the processor is the quiet measure beside wall time: it leaves out what other work on
// the machine takes away, which the time waiting shows.
#ifndef MORVANE_BENCH_CORE_CLOCK_H
#define MORVANE_BENCH_CORE_CLOCK_H

struct CoreTime
{
    double dCpuUs = 0;  // on the processor, all the processes together
    double dWaitUs = 0; // runnable but waiting for the processor
};

// Opens the statistics of the processes tools/bench named; false when there are none
// (not under Wine on Linux, or not started by tools/bench), and then CoreTimeNow is 0.
bool OpenCoreClock();
bool CoreClockIsOpen();
// How many processes are read, and what they are, for the table's header.
const char* CoreClockSources();
CoreTime CoreTimeNow();

#endif
