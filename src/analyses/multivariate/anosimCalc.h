// One-way analysis of similarities (Clarke 1993) and one-way permutational analysis of variance
// on distances (Anderson 2001), each with its tests of every pair of groups.
//
// Both tests compute the distances once, then permute the group labels; a permutation costs one
// pass over a triangle of the distance matrix and allocates nothing. Labels are never reset
// between permutations, and p = (permuted statistics >= observed + 1)/(permutations + 1).
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "analyses/univariate/pairwiseCalc.h"
#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"

namespace anosim {

// The measure options for one distance computation (the mixed measure asks for them each time).
using OptionsSource = std::function<MeasureOptions()>;

// Rows rows[1..n] of a as a record of values only; with a user-supplied measure the n x n block
// of those rows and the columns at the same positions.
Tmyarray subarray(const Tmyarray& a, const TarrayI& rows, int n, bool square);

// True when the measure draws random numbers (Raup-Crick, alone or as a type's measure of the
// mixed measure): its distances then depend on the row order and advance ran1, so a permutation
// must compute them anew rather than move the ranks along.
bool measureDraws(SimilarityIndex index, const MeasureOptions& options);

// Distances of the n rows of a with the measure; false after the measure's error.
bool distances(SimilarityIndex index, const Tmyarray& a, int n, int ncols,
               const MeasureOptions& options, TarrayDD& dist);

// The ranked strictly lower triangle of a distance matrix, rows i = 2..n, j = 1..i-1, flattened
// row by row (entry (i, j) at (i-1)(i-2)/2 + j - 1), and the totals the statistic needs.
struct RankedPairs {
    int n = 0;
    std::vector<double> ranks;
    double total = 0.0;
};
// Ties as rankdist decides them with the rows' rounding sizes rounding[1..n] (none given: the
// distances taken as exact).
// The distance matrix is given back once its triangle is copied; progress follows the sort.
RankedPairs rankpairs(TarrayDD dist, int n, const TarrayD& rounding = {},
                      const Progress& progress = {});

// The ranked distances of the n rows of a with the measure, ties decided by the rounding that the
// measure's terms carry (measureRoundingSizes): distances equal in exact arithmetic share their
// rank whether the data are written as whole numbers, at another magnitude or near an offset.
// false after the measure's error.
bool rankeddistances(SimilarityIndex index, const Tmyarray& a, int n, int ncols,
                     const MeasureOptions& options, RankedPairs& ranked,
                     const Progress& progress = {});

// R = (mean between rank - mean within rank)/(n(n-1)/4) of the labels[1..n]. rw and rb are
// written when given.
double anosimR(const RankedPairs& r, const TarrayI& labels, int nwithin, int nbetween,
               double* rw = nullptr, double* rb = nullptr);

// The overall test with its pairs.
struct AnosimResult {
    QString error;  // "Error in distance computation" in the overall test; empty when computed
    int P = 0, M = 0, ng = 0;
    double rw = NAN, rb = NAN, R = NAN, p = NAN;
    bool pairsComplete = false;  // false when a pair's distances failed (later pairs stay NAN)
    pairwise::PairTable pairs;   // p, Bonferroni p and R; uncomputed pairs NAN
    RankedPairs ranked;          // of all rows, for the box plot
    TarrayI groups;              // [1..M] unpermuted group numbers
};

// Permutes labels[1..n] P times by n random transpositions (ran1) and counts R >= observed.
// done is the caller's progress counter (reported every 1000 permutations of total, or every
// progressStep of the pairs' count where a permutation is long).
int countPermutedR(const RankedPairs& r, TarrayI& labels, int nwithin, int nbetween,
                   double observed, int P, const Progress& progress, long long& done,
                   long long total);

// The observed part of one-way ANOSIM of the rows of a by group column 1: the ranked distances
// of all rows, the groups and R (rw, rb), or the error of the distances ("Out of memory" where
// the distances or their ranks find no room). Draws no random number; progress follows the
// ranking.
AnosimResult anosimObserved(const Tmyarray& a, SimilarityIndex index, const OptionsSource& options,
                            const Progress& progress = {});

// The permutation test of res (from anosimObserved on the same a and measure) with P
// permutations, then the tests of every pair of groups. overallDone receives the result when
// the overall test is done, before the pairs are tested (their table still empty), so that a
// window shows the overall test while the pairs run.
void anosimPermute(const Tmyarray& a, SimilarityIndex index, int P, const OptionsSource& options,
                   AnosimResult& res, const Progress& progress = {},
                   const std::function<void(const AnosimResult&)>& overallDone = {});

// One-way ANOSIM: anosimObserved, then anosimPermute unless the distances failed.
AnosimResult anosim(const Tmyarray& a, SimilarityIndex index, int P, const OptionsSource& options,
                    const Progress& progress = {},
                    const std::function<void(const AnosimResult&)>& overallDone = {});

}  // namespace anosim

namespace permanova {

// Sums of squares of squared distances d2 (upper triangle, i < j) for labels[1..n] of groups with
// sizes groupn[1..ng]: sst = sum d2 / n, ssw = sum over same-label pairs of d2 / n_label.
struct SquaredPairs {
    int n = 0;
    std::vector<double> d2;  // (i, j), i < j, row by row: entry of (i, j) at start(i) + j - i - 1
    std::vector<std::ptrdiff_t> rowOffset;  // [1..n]: (i, j) at d2[rowOffset[i] + j]
    double sst = 0.0;
    int e = 0;  // d2 and sst are in units of 2^(2 e): the distances divided by 2^e
};
// The squared distances of the upper triangle, formed on the distances divided by the power of
// two that brings the largest finite one below 1 (exact), so that distances near 1E155 or 1E300
// do not overflow and distances near 1E-170 do not underflow.
SquaredPairs squarepairs(const TarrayDD& dist, int n);

// The largest rounding that a distance of two objects carries from the data it was measured
// from, in the data's units: for Euclidean distances the coordinates' own rounding as written,
// for the other measures multivariate/roundingsize's (the two largest objects' sizes).
double distanceRounding(SimilarityIndex index, const Tmyarray& a, int M, int N,
                        const TarrayDD& dist, const MixedMeasures& mixed);

// The work space of withinSS, kept between permutations so that they allocate nothing.
struct WithinScratch {
    std::vector<double> groupsum;
    std::vector<int> first, next, members;
};
// ssw of the labels (0..groupn.size() - 1; label 0 adds nothing). Each row's sum over its later
// same-label pairs is added in pair order, and the rows' sums to their group's in row order,
// exactly as one pass over the triangle adds them; only the same-label pairs are visited.
double withinSS(const SquaredPairs& s, const TarrayI& labels, const TarrayI& groupn,
                WithinScratch& scratch);

struct PermanovaResult {
    QString error;  // "Error in distance computation", "Zero within-group sum of squares"
    int P = 0, M = 0, ng = 0;
    double sst = NAN, ssw = NAN, F = NAN, p = NAN;
    bool pairsComplete = false;
    pairwise::PairTable pairs;  // p, Bonferroni p and F; uncomputed pairs NAN
};

// One-way PERMANOVA of the rows of a by group column 1 with P permutations (Fisher-Yates
// shuffles down to position 3 overall, n random transpositions in the pairs). overallDone as in
// anosim::anosim.
PermanovaResult permanova(const Tmyarray& a, SimilarityIndex index, int P,
                          const anosim::OptionsSource& options, const Progress& progress = {},
                          const std::function<void(const PermanovaResult&)>& overallDone = {});

}  // namespace permanova
