// Summary statistics of an alignment of nucleotide sequences: one row per sequence, one column
// per site, codes 1 = A, 2 = T (U), 3 = C, 4 = G, a missing cell a gap.
#pragma once

#include "core/arrays.h"

namespace genestat {

struct GenestatResult {
    int length = 0;       // sites (columns)
    int polymorphic = 0;  // columns where some row differs from the first row
    // Mean counts per sequence of gaps and of each base.
    double gap = NAN, a = NAN, t = NAN, c = NAN, g = NAN;
    // Means over all pairs of sequences of the p distance, the Jukes-Cantor distance and the
    // proportions of transitions (P) and transversions (Q); NaN where a mean has no value
    // (fewer than two sequences, a pair with no site known in both).
    double p = NAN, jcMean = NAN, jcMax = NAN, P = NAN, Q = NAN;
    // The Jukes-Cantor distance is undefined when some pair has p >= 0.75.
    bool jcDefined = true;
    double R() const { return P / Q; }
};

// The statistics of arr[1..M][1..N].
GenestatResult genestat(const TarrayDD& arr, int M, int N);

}  // namespace genestat
