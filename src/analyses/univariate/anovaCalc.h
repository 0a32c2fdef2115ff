// Several independent samples: one-way analysis of variance with omega squared, Levene's tests
// of equal variances from means and from medians, Welch's F test for unequal variances,
// Tukey's pairwise comparisons, the residuals with their Shapiro-Wilk test, and the
// Kruskal-Wallis test with pairwise Mann-Whitney tests.
//
// A sample is a 1-based vector of its known values (missing ones removed by the caller); the
// samples come as a list, sample i at index i - 1.
#pragma once

#include <QString>
#include <cmath>
#include <vector>

#include "analyses/univariate/pairwiseCalc.h"
#include "core/arrays.h"

namespace anova {

using Samples = std::vector<TarrayD>;

// Upper tail of F with df1 and df2 degrees of freedom, betai(df2/2, df1/2, df2/(df2 + df1 F));
// NAN when F is not a number or a df is not positive.
double fprob(double F, double df1, double df2);

// Whether a sum of squares of n residuals, formed on values divided by a power of two that
// brings their largest magnitude below 1, is rounding residue. The residuals of a least-squares
// fit are the data's rounding projected, never larger than it: each value carries some units in
// the last place of the largest magnitude (boundSlack of 1 on the scaled values), so a sum no
// larger than n of their squares is 0, and a ratio over it is undefined. Time stamps near 1.7E9
// whose residuals are milliseconds lie far above it.
bool residueSquares(double ss, double n);
// Whether a sum of squares formed as a difference of sums (Wyy - Wxy^2/Wxx) is rounding residue:
// not above the rounding those sums carry, boundSlack of `rounding`, the magnitude through which
// the values' rounding reaches the difference (for a residual sum about a line of slope b,
// 2 sum |e| (|y| + |b| |x|) over the residuals e, plus Syy + b^2 Sxx + 2 |b| |Sxy|).
bool residueDifference(double ss, double rounding);

// Levene's test of equal variances (Levene 1960; from medians, Brown and Forsythe 1974): the
// one-way F test on the absolute deviations of each value from its sample's mean (or median),
// with k - 1 and N - k degrees of freedom. p is NAN when the within mean square of the
// deviations is 0 (the report writes "N/A").
struct LeveneResult {
    double F = NAN, p = NAN;
};
LeveneResult levene(const Samples& samples, bool fromMedians);

struct OnewayResult {
    QString error;  // the check that failed: "More than one value ..." or "... no variance"; empty
                    // when done
    int k = 0, N = 0;
    TarrayD means;  // [1..k]
    double SSB = NAN, SSW = NAN, MSB = NAN, MSW = NAN, F = NAN, p = NAN;
    int dfb = 0, dfw = 0;
    double omega2 = NAN;  // 0 when the estimate is negative, NAN when undefined
    LeveneResult leveneMeans, leveneMedians;
    double welchF = NAN, welchDf = NAN, welchP = NAN;
    double nh = NAN;  // harmonic mean sample size, the n of every Tukey comparison
    pairwise::TukeyTable tukey;
    // Every value sample by sample and the mean of its sample: residual j = resvals - resmeans.
    TarrayD resvals{0.0}, resmeans{0.0};
};

// One-way ANOVA of k >= 2 samples. Each sample needs two values and a variance that is not 0;
// the first that fails ends the analysis with its message (error).
//   SSB = sum n_i (mean_i - mean)^2, SSW = sum (n_i - 1) s_i^2, F = MSB/MSW on k - 1 and N - k df;
//   omega^2 = (SSB - (k - 1) MSW)/(SSB + SSW + MSW);
// A sum of squares beyond the double range (data near its ends) is NAN, and so is everything
// formed from it.
//   Welch (1951): w_i = n_i/s_i^2, A = sum w_i (mean_i - mean_w)^2/(k - 1),
//   L = sum (1 - w_i/sum w)^2/(n_i - 1), F_W = A/(1 + 2(k - 2)L/(k^2 - 1)), df2 = (k^2 - 1)/(3L);
//   Tukey's Q with the harmonic mean sample size k/sum(1/n_i) for every pair.
OnewayResult oneway(const Samples& samples);

// The residuals of a successful analysis, resvals - resmeans, in sample order.
TarrayD residuals(const OnewayResult& r);
// The magnitude behind each residual, |resvals| + |resmeans| (for the histogram's slacks: a
// residual of data near 1000 carries their rounding).
TarrayD residualMagnitudes(const OnewayResult& r);

// Shapiro-Wilk W and p of residuals[1..N] (swilk, AS R94), on a sorted copy divided by a power
// of two (W does not depend on the scale).
struct ShapiroResult {
    double W = NAN, p = NAN;
};
ShapiroResult shapiro(const TarrayD& residuals);

// Kruskal-Wallis test (Kruskal and Wallis 1952) and the pairwise Mann-Whitney tests.
//   H = 12/(N(N + 1)) sum R_i^2/n_i - 3(N + 1) on mid-ranks of the pooled values, formed as
//   12/(N(N + 1)) sum (R_i - n_i (N + 1)/2)^2/n_i (the same in exact arithmetic, never below 0),
//   H_c = H/(1 - sum(t^3 - t)/(N^3 - N)), p = GAMMQ((k - 1)/2, H_c/2), 1 when H_c < 0.
// When all N values are equal the tie correction is 0/0: H_c is NAN and p = 1.
// Every pair gets the Mann-Whitney test's normal p (with continuity correction) and U; the table
// holds the Bonferroni-corrected p and the sequential Bonferroni flags too.
struct KruskalResult {
    int k = 0, N = 0, df = 0;
    double H = NAN, Hc = NAN, p = NAN;
    pairwise::PairTable mannwhitney;
};
KruskalResult kruskal(const Samples& samples);

}  // namespace anova
