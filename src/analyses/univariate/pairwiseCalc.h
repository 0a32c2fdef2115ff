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
// (Lund and Lund, AS 190). q and p are [0..k][0..k], both triangles. An error mean square that
// is not positive leaves Q and p NAN: the range of the means has no scale.
struct TukeyTable {
    int k = 0;
    TarrayDD q, p;
};
TukeyTable tukey(const TarrayD& means, int k, double mse, double n, double df);

}  // namespace pairwise
