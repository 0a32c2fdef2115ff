// Individual-based rarefaction: the expected number of taxa in random subsamples of m
// individuals of a sample (Hurlbert 1971, Ecology 52:577), with the standard error of Heck et
// al. (1975, Ecology 56:1459; conditional on the sample) or of Colwell et al. (2012, J. Plant
// Ecol. 5:3; unconditional).
#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace rarefact {

enum class Variance { None, Conditional, Unconditional };
inline constexpr int varianceCount = 3;
// The names of the variances, in the enum's order.
inline constexpr const char* varianceNames[varianceCount] = {"None", "Conditional",
                                                             "Unconditional"};

// ln(n!/(n - r)!).
double LnPermute(int n, int r);

// The step between subsample sizes for the largest sample size maxN: 1, 10, 100, 1000, 10000.
int stepFor(long long maxN);

struct Curve {
    int N = 0;             // individuals: the whole parts of the positive cells
    TarrayD expected, se;  // [1..K]: for the subsample sizes 1, 1 + step, ...
};

// The curve of the sample vec[1..n]: only cells whose whole part is above 0 are taxa (zero,
// negative and missing cells are not). progress gets the sizes done of K.
Curve rarefy(const TarrayD& vec, int step, Variance variance, const Progress& progress = {});

struct Result {
    int step = 1;
    int K = 0;  // rows: the longest curve
    std::vector<Curve> curves;
};

// The largest sample size (individuals of one column) the curves are computed for: counts and
// subsample sizes are whole numbers of the Integer type.
inline constexpr int maxIndividuals = 2147483646;

// The message refusing a selection with a sample larger than maxIndividuals (a count of 1e308
// or a sum past 2^31 - 2), empty when every sample fits.
QString sizeError(const TarrayDD& arr, int rows, int columns);

// Every column of arr[1..rows][1..columns]; stepByOne forces step 1. progress gets the sizes
// done of all curves.
Result rarefactAll(const TarrayDD& arr, int rows, int columns, bool stepByOne, Variance variance,
                   const Progress& progress = {});

// True when some column of arr has a cell of 1 or more: an individual to rarefy.
bool hasIndividuals(const TarrayDD& arr, int rows, int columns);

// The exponentials the curves of rarefactAll take: per sample its K sizes times its S taxa, and
// under the conditional variance times its S(S - 1)/2 pairs as well.
double curveSteps(const TarrayDD& arr, int rows, int columns, bool stepByOne, Variance variance);
// More steps than this (a minute or more) are refused with tooManySteps.
inline constexpr double maxCurveSteps = 5e9;
QString tooManySteps(double steps);

// The error columns of the page "Numbers" (of both rarefaction windows), in the order of its list,
// and the multiple of the standard error each shows (0: no error columns).
enum class ErrorColumns { OneSigma, TwoSigma, None };
inline constexpr int errorColumnsCount = 3;
inline constexpr const char* errorColumnsNames[errorColumnsCount] = {"One-sigma", "Two-sigma",
                                                                     "None"};
inline constexpr int sigmasOf(ErrorColumns e) {
    return e == ErrorColumns::OneSigma ? 1 : e == ErrorColumns::TwoSigma ? 2 : 0;
}

// The rows of the page "Numbers"; sigmas 0 for none, 1 or 2.
QList<QStringList> rarefactRows(const Result& r, const QStringList& names, int sigmas);

}  // namespace rarefact
