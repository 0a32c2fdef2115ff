// Alpha-diversity indices of one sample of taxon counts: the formulas every diversity window
// shares (number of taxa, dominance, Shannon, Brillouin, Chao-1, Fisher's alpha and the indices
// derived from them), and the thirteen indices of the diversity indices window in grid order
// with their names.
//
// A sample is a vector x[1..S] of the positive counts of its taxa (zero, negative and missing
// cells are not taxa). Counts may be fractional: then N, the number of individuals, is the sum
// of their whole parts, while proportions use the exact sum.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>

#include "core/abundance.h"
#include "core/arrays.h"

namespace diversity {

// ---- Samples --------------------------------------------------------------------------------

// The known values above 0 of vec[1..n], in order, as a vector [1..S].
TarrayD positiveCounts(const TarrayD& vec);
// Whether a known value of vec[1..n] differs from its whole part.
bool hasFractionalCounts(const TarrayD& vec);

// ---- Fisher's alpha -------------------------------------------------------------------------

// The search range and accuracy of Fisher's alpha.
inline constexpr double fisherLow = 0.0001;
inline constexpr double fisherHigh = 1000.0;
inline constexpr double fisherAcc = 0.00005;

// Fisher's log-series relation S = alpha ln(1 + N/alpha) as a root function of alpha.
double fx(double alpha, double N, int S);
// The root of fx(., N, S) in [x1, x2] by bisection (Press et al., Numerical Recipes, rtbis):
// the bracket is halved at most 100 times and the search stops when the step falls below xacc;
// the result is the end of the last bracket on the negative side, so it lies at most xacc below
// the root. NaN when fx does not change sign over [x1, x2]: the root lies outside the range
// (every individual a taxon of its own, or N below S) and alpha is not found.
double rtbis(double x1, double x2, double xacc, double N, int S);
// Fisher's alpha of S taxa among N individuals, searched in [0.0001, 1000] to 0.00005; NaN when
// it lies outside that range.
double fisherAlpha(double N, int S);

// ---- Indices of one sample ------------------------------------------------------------------

// Simpson's dominance: the sum of (x_i/total)^2 over x[1..n].
double dominance(const TarrayD& x, double total);
// Shannon's index -sum p ln p over the values of x[1..n] above 0, p = x_i/total (natural
// logarithm).
double shannon(const TarrayD& x, double total);
// Brillouin's index (ln N! - sum ln x_i!)/total over x[1..n] (ln x! as lngamma(x + 1), so
// fractional counts are allowed).
double brillouin(const TarrayD& x, double N, double total);

// What a sample's indices are computed from, and the indices that need the counts themselves.
struct SampleIndices {
    int S = 0;           // taxa
    long long N = 0;     // individuals: the sum of the counts' whole parts
    long long nmax = 0;  // whole part of the largest count
    double sum = 0.0;    // the exact sum of the counts
    int F1 = 0, F2 = 0;  // taxa with a count of exactly 1 and 2
    double D = NAN;      // dominance: sum of squared proportions
    double H = NAN;      // Shannon index (natural logarithm)
    double brillouin = NAN;
    double chao1 = NAN;
    double alpha = NAN;  // Fisher's alpha; NaN when not found
};

// The largest number of individuals in a sample: the counts' whole parts are summed, and the
// bootstrap draws them, as exact whole numbers (2^53).
inline constexpr double maxIndividuals = maxCountTotal;

// The message refusing a sample x[1..S] of positive counts that cannot be computed with: whole
// parts summing past maxIndividuals (a count of 1e308), or a total below the smallest normal
// Double (counts of 1e-320, tinyCountsMessage). Empty when the sample is usable.
QString sampleError(const TarrayD& x);

// ln x! as lngamma(x + 1) for x >= 0, exact at 0 and 1 and from its Taylor series below 1e-5
// (Abramowitz and Stegun 6.1.33): lngamma's own error near 1 (about 1e-15) would be all there is
// of a small count's term, and, divided by a small total, make the Brillouin index astronomic.
double lnfactorial(double x);

// The indices of the sample x[1..S] (S >= 1, every count positive).
SampleIndices computeone(const TarrayD& x);

// Chao-1 in its bias-corrected form S + F1(F1 - 1)/(2(F2 + 1)).
inline double chao1(int S, int F1, int F2) {
    return S + double(F1) * (F1 - 1) / (2.0 * (F2 + 1));
}
// Evenness e^H/S.
inline double evenness(double H, int S) {
    return std::exp(H) / S;
}
// Menhinick's richness S/sqrt(total).
inline double menhinick(int S, double total) {
    return S / std::sqrt(total);
}
// Margalef's richness (S - 1)/ln N; 0 when N <= 1.
inline double margalef(double S, double N) {
    return N <= 1 ? 0.0 : (S - 1) / std::log(N);
}
// Pielou's equitability H/ln S; 0 when S <= 1 (the grid leaves it empty then).
inline double equitability(double H, int S) {
    return S <= 1 ? 0.0 : H / std::log(double(S));
}

// ---- The thirteen indices of the diversity indices window -----------------------------------

enum class Index {
    TaxaS,
    Individuals,
    Dominance,
    Simpson,
    Shannon,
    Evenness,
    Brillouin,
    Menhinick,
    Margalef,
    Equitability,
    FisherAlpha,
    BergerParker,
    Chao1
};
inline constexpr int nindices = 13;

// Row headers of the grid, items of the index list and axis titles, in Index order.
const QStringList& gridHeaders();
const QStringList& indexNames();
const QStringList& plotTitles();

// The value of an index as the grid shows it (Menhinick and Berger-Parker over the exact sum);
// NaN where there is none.
double gridValue(const SampleIndices& s, Index index);
// The value of an index as the plot shows it (Menhinick and Berger-Parker over N, Equitability
// 0 for a single taxon); NaN where there is none (N = 0, Fisher's alpha not found).
double plotValue(const SampleIndices& s, Index index);

}  // namespace diversity
