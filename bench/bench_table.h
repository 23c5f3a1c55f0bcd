// The benchmark's table: each row compares the samples of a subject with those of its
// baseline, taken in the same run, and prints their medians, the ratio of the medians,
// the number of runs and the spread: the middle half (first to third quartile) of the
// per-run ratios, subject over the baseline measured next to it.
#ifndef MORVANE_BENCH_TABLE_H
#define MORVANE_BENCH_TABLE_H

#include <string>
#include <vector>

typedef std::vector<double> Samples;

// A timed figure's samples, each in one unit: wall time, and beside it (when the core
// clock reads, core_clock.h) the processor time of the processes behind each sample.
struct Timings
{
    Samples wall, cpu;
    void Append(const Timings& other);
};

double Median(Samples values);
// The value below which the fraction q of the values lie (linear between neighbours).
double Quantile(Samples values, double q);

// A row whose target is a ratio: met when the ratio of the medians is at most dMaxRatio
// (0: no target, the row informs).
void AddRatioRow(const std::string& strFigure, const Samples& subject, const Samples& baseline, const char* pszUnit,
                 double dMaxRatio);
// The same for timed samples: the ratio and the target are those of wall time, and the
// row gives beside them the ratio of processor times and the share of the wall time that
// the core gave to anything else (other processes, or nothing).
void AddTimedRow(const std::string& strFigure, const Timings& subject, const Timings& baseline, const char* pszUnit,
                 double dMaxRatio);
// A row whose target is a difference: met when the subject's median exceeds the
// baseline's by at most dMaxDifference.
void AddDifferenceRow(const std::string& strFigure, const Samples& subject, const Samples& baseline,
                      const char* pszUnit, double dMaxDifference);
// A row that only notes something.
void AddNoteRow(const std::string& strFigure, const std::string& strNote);

// The rows, grouped by the number their figure starts with, in the order they came;
// bCpu adds the columns of processor time.
void PrintTable(bool bCpu);

#endif
