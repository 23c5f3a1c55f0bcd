/*
 * Collects the benchmark's results as rows of finished text and prints them as one aligned table.
 * The Add functions reduce their samples to medians and a middle half through Quantile, judge the
 * target where there is one, and append to g_rows, which lives as long as the process. PrintTable
 * then sorts that list in place and writes it to standard output, so it comes after the last row
 * is added. Since the cells are already text, no sample is kept and printing does no arithmetic on
 * them.
 */
#include "bench_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Two fields double as markers for PrintTable: nRuns of 0 prints the row as a note, and an empty
// strCpuRatio leaves out the processor time columns.
struct Row
{
    std::string strFigure;
    size_t nRuns;
    std::string strSubject, strBaseline, strRatio, strSpread, strTarget;
    int nMet; // 1 met, 0 not, -1 no target
    std::string strCpuRatio, strCpuSpread, strOther; // timed rows with the core clock
};
std::vector<Row> g_rows;

std::string Format(double dValue, const char* pszUnit)
{
    char sz[64];
    const double dMagnitude = dValue < 0 ? -dValue : dValue;
    std::snprintf(sz, sizeof(sz), dMagnitude >= 100 ? "%.0f %s" : dMagnitude >= 10 ? "%.1f %s" : "%.2f %s", dValue,
                  pszUnit);
    return sz;
}

// Per run, subject against the baseline measured next to it; with unequal counts, each
// subject sample against the baseline's median.
Samples PerRun(const Samples& subject, const Samples& baseline, bool bRatio)
{
    Samples values;
    const double dBaseline = Median(baseline);
    for (size_t i = 0; i < subject.size(); ++i)
    {
        const double dBase = subject.size() == baseline.size() ? baseline[i] : dBaseline;
        values.push_back(bRatio ? (dBase != 0 ? subject[i] / dBase : 0) : subject[i] - dBase);
    }
    return values;
}

// pszFormat must take exactly two doubles, the first quartile and then the third.
std::string MiddleHalf(const Samples& values, const char* pszFormat)
{
    char sz[48];
    std::snprintf(sz, sizeof(sz), pszFormat, Quantile(values, 0.25), Quantile(values, 0.75));
    return sz;
}

double Sum(const Samples& values)
{
    double dSum = 0;
    for (double dValue : values)
        dSum += dValue;
    return dSum;
}
}

void Timings::Append(const Timings& other)
{
    wall.insert(wall.end(), other.wall.begin(), other.wall.end());
    cpu.insert(cpu.end(), other.cpu.begin(), other.cpu.end());
}

double Median(Samples values)
{
    return Quantile(std::move(values), 0.5);
}

double Quantile(Samples values, double q)
{
    // Must come before the position is worked out: size() - 1 would wrap around on an empty
    // vector.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For 1, 2, 3, 4 and q = 0.25 the position is 0.75, so the result lies three quarters of the
    // way from 1 to 2: 1.75.
    const double dPos = q * static_cast<double>(values.size() - 1);
    const size_t nLow = static_cast<size_t>(dPos);
    // Keeps the upper neighbour inside the vector when q is 1 or there is a single value.
    const size_t nHigh = std::min(nLow + 1, values.size() - 1);
    return values[nLow] + (values[nHigh] - values[nLow]) * (dPos - static_cast<double>(nLow));
}

void AddRatioRow(const std::string& strFigure, const Samples& subject, const Samples& baseline, const char* pszUnit,
                 double dMaxRatio)
{
    const double dSubject = Median(subject), dBaseline = Median(baseline);
    const double dRatio = dBaseline != 0 ? dSubject / dBaseline : 0;
    char szRatio[16], szTarget[32] = "-";
    std::snprintf(szRatio, sizeof(szRatio), "%.2f", dRatio);
    if (dMaxRatio > 0)
        std::snprintf(szTarget, sizeof(szTarget), "<= %.2f", dMaxRatio);
    // The target is tested on the unrounded ratio: 1.053 prints as 1.05 but misses a target of
    // 1.05.
    g_rows.push_back({ strFigure, subject.size(), Format(dSubject, pszUnit), Format(dBaseline, pszUnit), szRatio,
                       MiddleHalf(PerRun(subject, baseline, true), "%.2f-%.2f"), szTarget,
                       dMaxRatio > 0 ? (dRatio <= dMaxRatio ? 1 : 0) : -1, "", "", "" });
}

void AddTimedRow(const std::string& strFigure, const Timings& subject, const Timings& baseline, const char* pszUnit,
                 double dMaxRatio)
{
    AddRatioRow(strFigure, subject.wall, baseline.wall, pszUnit, dMaxRatio);
    // Processor samples count only when each has its wall sample; otherwise the row stays as a
    // plain ratio row.
    if (subject.cpu.size() != subject.wall.size() || baseline.cpu.size() != baseline.wall.size() ||
        subject.cpu.empty() || baseline.cpu.empty())
        return;
    // This is the row AddRatioRow has just appended; the reference holds only until g_rows grows
    // again.
    Row& row = g_rows.back();
    const double dCpuBaseline = Median(baseline.cpu);
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.2f", dCpuBaseline != 0 ? Median(subject.cpu) / dCpuBaseline : 0);
    row.strCpuRatio = sz;
    row.strCpuSpread = MiddleHalf(PerRun(subject.cpu, baseline.cpu, true), "%.2f-%.2f");
    const double dWall = Sum(subject.wall) + Sum(baseline.wall);
    const double dCpu = Sum(subject.cpu) + Sum(baseline.cpu);
    // Wall times totalling 200 with 150 on the processor give 25%. Processor time summed over
    // several processes can exceed wall time, hence the floor at 0.
    std::snprintf(sz, sizeof(sz), "%.0f%%", dWall > 0 ? std::max(0.0, 100 * (dWall - dCpu) / dWall) : 0);
    row.strOther = sz;
}

void AddDifferenceRow(const std::string& strFigure, const Samples& subject, const Samples& baseline,
                      const char* pszUnit, double dMaxDifference)
{
    const double dSubject = Median(subject), dBaseline = Median(baseline);
    char szDifference[32], szTarget[32];
    std::snprintf(szDifference, sizeof(szDifference), "%+.2f", dSubject - dBaseline);
    std::snprintf(szTarget, sizeof(szTarget), "<= +%g %s", dMaxDifference, pszUnit);
    g_rows.push_back({ strFigure, subject.size(), Format(dSubject, pszUnit), Format(dBaseline, pszUnit), szDifference,
                       MiddleHalf(PerRun(subject, baseline, false), "%+.2f..%+.2f"), szTarget,
                       dSubject - dBaseline <= dMaxDifference ? 1 : 0, "", "", "" });
}

void AddNoteRow(const std::string& strFigure, const std::string& strNote)
{
    g_rows.push_back({ strFigure, 0, strNote, "", "", "", "", -1, "", "", "" });
}

void PrintTable(bool bCpu)
{
    // The sort must be stable, because rows sharing a number, such as a figure and its indented
    // follow-ups, rely on the order they were added.
    std::stable_sort(g_rows.begin(), g_rows.end(),
                     [](const Row& a, const Row& b) { return std::atoi(a.strFigure.c_str()) < std::atoi(b.strFigure.c_str()); });
    const char* pszFormat = "%-58s %5s %11s %11s %6s %12s %10s %4s";
    const char* pszCpuFormat = " %6s %12s %6s";
    std::printf(pszFormat, "figure", "runs", "subject", "baseline", "ratio", "middle half", "target", "met");
    if (bCpu)
        std::printf(pszCpuFormat, "cpu", "cpu m. half", "other");
    // The column widths of both formats plus the spaces between them, 124 or 151 dashes; a changed
    // width must be changed here too.
    std::printf("\n%s\n", std::string(58 + 5 + 11 + 11 + 6 + 12 + 10 + 4 + 7 + (bCpu ? 6 + 12 + 6 + 3 : 0), '-').c_str());
    for (const Row& row : g_rows)
    {
        if (row.nRuns == 0)
        {
            std::printf("%-58s %s\n", row.strFigure.c_str(), row.strSubject.c_str());
            continue;
        }
        std::printf(pszFormat, row.strFigure.c_str(), std::to_string(row.nRuns).c_str(), row.strSubject.c_str(),
                    row.strBaseline.c_str(), row.strRatio.c_str(), row.strSpread.c_str(), row.strTarget.c_str(),
                    row.nMet < 0 ? "" : row.nMet ? "yes" : "NO");
        if (bCpu && !row.strCpuRatio.empty())
            std::printf(pszCpuFormat, row.strCpuRatio.c_str(), row.strCpuSpread.c_str(), row.strOther.c_str());
        std::printf("\n");
    }
}
