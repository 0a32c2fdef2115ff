// Pairwise comparison tables of the several-sample windows: the symmetric p, Bonferroni-corrected
// p and statistic of every pair of k samples, Holm's sequential Bonferroni flags, and Tukey's
// honestly significant difference from the studentized range.
//
// Tables are [0..k][0..k] and used from 1; the diagonal is unused.
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace pairwise {

// The pair statistics of k samples and the three significance displays built from them.
struct PairTable {
    int k = 0;
    TarrayDD p;        // raw p, both triangles
    TarrayDD bonfP;    // p K with K = k(k - 1)/2 pairs, at most 1
    TarrayDD stat;     // the pair's test statistic (U, W, ...)
    TarrayBB seqbonf;  // flagged by the sequential Bonferroni procedure, both ways
};

// The displays of a pair table, the items of a window's display list: raw p marked where
// p < 0.05, raw p marked where the sequential Bonferroni procedure flags the pair, the
// Bonferroni-corrected p marked where it is below 0.05, and the statistic.
enum class PairDisplay { RawP, SequentialBonferroni, BonferroniP, Statistic };
inline constexpr int pairDisplayCount = 4;

// The names of the three p displays, in the enum's order, in the two wordings the windows show:
// the several-sample tests' (Kruskal-Wallis, Friedman) and the multivariate tests' (ANOSIM,
// PERMANOVA, MANOVA). The statistic's item is the window's own ("Mann-Whitney U").
enum class PairWording { RawP, PValues };
inline constexpr int pDisplayCount = 3;
inline constexpr const char* pDisplayNames[2][pDisplayCount] = {
    {"Raw p values, uncorrected significance", "Raw p values, sequential Bonferroni significance",
     "Bonferroni corrected p values"},
    {"p-values, uncorrected significance", "p-values, sequential Bonferroni significance",
     "Bonferroni-corrected p values"}};

// An empty table for k samples: every p and statistic NAN, no flags.
PairTable newPairTable(int k);

// Stores pair (i, j) both ways: p, its Bonferroni correction and the statistic.
void setPair(PairTable& t, int i, int j, double p, double stat);

// Holm's step-down procedure over the K = k(k - 1)/2 pairs (Holm 1979): flags cleared; for
// l = 0, 1, ... while l < K the unflagged pair with the smallest p (pairs scanned row by row,
// i = 1..k, j = 1..i - 1, a later pair replacing the current one only when its p is strictly
// smaller) is flagged both ways when its p < 0.05/(K - l); otherwise the procedure stops.
// A NAN p is never flagged.
void seqbonferroni(PairTable& t);

// Tukey's pairwise comparisons of k means with one common group size n and error mean square
// mse on df degrees of freedom: Q = |mean_i - mean_j| / sqrt(mse/n), p = 1 - ptukey(Q, df, k)
// (the studentized range). q and p are [0..k][0..k], both triangles. An error mean square that
// is not positive leaves Q and p NAN: the range of the means has no scale.
struct TukeyTable {
    int k = 0;
    TarrayDD q, p;
};
TukeyTable tukey(const TarrayD& means, int k, double mse, double n, double df);

}  // namespace pairwise
