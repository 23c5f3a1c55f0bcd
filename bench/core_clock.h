// What the processes behind a step used of the processor: the benchmark's own thread,
// the wineserver and the X server. Under Wine on Linux, each one's scheduler statistics
// (/proc/<pid>/schedstat, whose first figure is the nanoseconds it has run) are read
// through Wine's Z: drive; tools/bench names the processes. Time on the processor is the
// quiet measure beside wall time: it leaves out the time the core gave to anything else.
#ifndef MORVANE_BENCH_CORE_CLOCK_H
#define MORVANE_BENCH_CORE_CLOCK_H

// Opens the statistics of the processes tools/bench named; false when there are none
// (not under Wine on Linux, or not started by tools/bench), and then CpuUsNow is 0.
bool OpenCoreClock();
bool CoreClockIsOpen();
// What is read, for the table's header.
const char* CoreClockSources();
// Microseconds on the processor so far, all the processes together.
double CpuUsNow();

#endif
