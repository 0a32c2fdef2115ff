// Summary statistics of columns with simple, percentile and BCa bootstrap intervals.
//
// The numbers of the "Univariate statistics" window, free of widgets: the fifteen statistics
// of a column, the ten resampled ones with their replicates and jackknife values, the interval
// limits, and the table of texts the window shows. Vectors are used from index 1.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace unisummary {

// The grid rows, in order (row 0 holds the column titles).
enum Row {
    rowN = 1,
    rowMin,
    rowMax,
    rowSum,
    rowMean,
    rowStdErr,
    rowVariance,
    rowStdDev,
    rowMedian,
    rowQ25,
    rowQ75,
    rowSkewness,
    rowKurtosis,
    rowGeomMean,
    rowCoeffVar
};
constexpr int nrows = 15;

// Row titles 1..15 (entry r - 1 for row r).
const QStringList& rowTitles();

// The statistics that are resampled, in the order of their replicate vectors, and the grid
// row of each.
enum BootStat {
    bsMean,
    bsStdDev,
    bsVariance,
    bsMedian,
    bsQ25,
    bsQ75,
    bsSkew,
    bsKurt,
    bsGeom,
    bsCV
};
constexpr int nbootstats = 10;
constexpr std::array<int, nbootstats> bootStatRow = {
    rowMean, rowStdDev,   rowVariance, rowMedian,   rowQ25,
    rowQ75,  rowSkewness, rowKurtosis, rowGeomMean, rowCoeffVar};

enum class BootType { Simple = 0, Percentile = 1, BCa = 2 };
// Item texts of the type list, in BootType order.
const QStringList& bootTypeNames();

struct SummaryOptions {
    bool bootstrap = false;
    BootType type = BootType::Simple;
    int nboot = 9999;
};

// Replicate counts are read and checked by readBootCount (core/resampling.h), from minBootN
// to maxBootN; the interval positions come from bootPositions.

// One described column. value, lower and upper are indexed by row (1..15); NaN marks a value
// that has no definition (the coefficient of variation of a zero mean, the geometric mean of
// data with a negative value) or lies beyond the double range; such a value has no interval
// (its limits are NaN too). The interval columns leave Min and Max empty.
struct ColumnSummary {
    QString name;
    int n = 0;
    std::array<double, nrows + 1> value{};
    bool hasInterval = false;
    std::array<double, nrows + 1> lower{};
    std::array<double, nrows + 1> upper{};
};

// The known values of a column's vec, sorted ascending, as x[1..n].
TarrayD sortedKnown(const TarrayD& vec);

// The ten resampled statistics of the ascending x[1..n] (n >= 1) into out[0..9]: mean,
// standard deviation, variance (divisor n - 1; 0 for n = 1), median, 25th and 75th percentile
// ((n + 1)p interpolated, held to the data), skewness and excess kurtosis, geometric mean (0
// when a value is 0; NaN, undefined, when a value is negative) and coefficient of variation
// 100 s / mean (NaN for a zero mean), each by the core library's routine: a constant sample
// has s = 0 and skewness and kurtosis 0 exactly, and a variance beyond the double range is NaN.
// Unchecked: x must be ascending and n >= 1.
void bootstats(const double* x, int n, std::array<double, nbootstats>& out);

// All fifteen statistics of the ascending x[1..n].
ColumnSummary describe(const TarrayD& sorted);

// The ten statistics on each of the n jackknife samples of the ascending x[1..n] (n >= 2):
// jack[s][i] for sample i, the column without its i-th value. Computed by leave-one-out
// updates of central power sums and by index shifts in the sorted column, O(n) in all.
void jackknife(const TarrayD& sorted, std::array<TarrayD, nbootstats>& jack);

// The BCa acceleration of the jackknife values s[1..k]: with d_i = mean - s_i,
// a = sum d^3 / (6 (sum d^2)^1.5); 0 when sum d^2 = 0.
double bcavalue(const TarrayD& s);

// Work space of a bootstrap, allocated once per computation and reused for every column.
struct BootWork {
    std::array<TarrayD, nbootstats> rep;   // [1..B] replicates
    std::array<TarrayD, nbootstats> jack;  // [1..n] jackknife values
    TarrayI counts;                        // draws per position of the sorted column
    TarrayD lnx;                           // [1..n], logs of the sorted column
    TarrayD scaled;                        // [1..n], the sorted column over a power of two
    void reserve(int nboot, int maxn);
};

// Adds the intervals of the chosen type to a described column: B resamples drawn with ran1
// (value floor(ran1 n) + 1 of the sorted column, n draws per replicate), sorted; BCa adds the
// jackknife accelerations and the bias correction, counting the replicates below the column's
// statistic by more than the rounding of its magnitude (of the data's for mean, median and
// quartiles; at least 1 for skewness and kurtosis: 16 + 2n units in the last place), so that a
// replicate equal to it up to rounding is a tie and not a replicate below it. The replicates are
// formed on the column divided by a power of two, so that data of any finite size give their
// limits; a limit beyond the double range, and every limit of an undefined statistic (the geometric
// mean of data with a negative value, the coefficient of variation of a zero mean), is NaN.
// progress is called with (0, B) when a column's resampling starts and with (j, B) before replicate
// j for every j that is a multiple of progressInterval.
void bootstrapColumn(const TarrayD& sorted, ColumnSummary& summary, const SummaryOptions& options,
                     BootWork& work, const Progress& progress = {});

// Describes every column of a selection (each column's vec, names from names), with intervals
// when options.bootstrap.
std::vector<ColumnSummary> summarize(const std::vector<TarrayD>& vecs, const QStringList& names,
                                     const SummaryOptions& options, const Progress& progress = {});

}  // namespace unisummary
