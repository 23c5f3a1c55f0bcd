// What probe.exe and probehook.dll agree on (see probehook.cpp).
#ifndef MORVANE_PROBEHOOK_H
#define MORVANE_PROBEHOOK_H

constexpr char kProbeQueryMessage[] = "MorvaneProbeQuery";
constexpr char kProbeHookDll[] = "probehook.dll";
constexpr char kProbeHookProc[] = "ProbeHookProc";
constexpr unsigned long kProbeReportTag = 0x4D505231; // "MPR1"

// The lParam of the query message.
enum class ProbeQuery { Menu = 1, Bands = 2, Buttons = 3 };

#endif
