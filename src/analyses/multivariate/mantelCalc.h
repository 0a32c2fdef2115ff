// Mantel test of two distance matrices and the partial Mantel test given a third (Mantel 1967;
// Smouse, Long & Sokal 1986): the Pearson correlation of the lower triangles, its p from
// permutations of the objects of the first matrix.
#pragma once

#include <QString>
#include <cmath>
#include <functional>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"

namespace mantel {

// The measure lists: blocks 1 and 2 the standard list with "Geographical distance" after
// "Tamura" (26 items), block 3 the same without "Tamura" (25 items).
std::vector<SimilarityIndex> measureList(int block);

// The blocks of a selection: the rows of group k (group column 1) in row order form block k,
// each holding the same objects in the same order, up to its last column with a known value.
struct Blocks {
    QString error;  // the refusal's message, empty when the blocks are good
    int M = 0;      // objects per block
    int count = 0;  // 2 or 3
    Tmyarray block[4];
};
Blocks splitBlocks(const Tmyarray& a);

// The strictly lower triangle of dist[1..M][1..M] standardised to mean 0 and standard deviation
// 1 (divisor K - 1, K = M(M - 1)/2), as a full symmetric matrix flattened row by row
// (entry (i, j) at (i - 1) M + j - 1). All NaN when the distances are equal up to rounding:
// `rounding`, the largest that a distance carries from the data it was measured from, and a few
// units in the last place of the largest distance. Any magnitude: the squares are formed on the
// distances divided by a power of two.
std::vector<double> standardize(const TarrayDD& dist, int M, double rounding = 0.0);

// sum over i > j of c1[perm[i]][perm[j]] c2[i][j] / (K - 1): the correlation of two standardised
// matrices, the first with its objects relabelled by perm[1..M].
double matrixcorr(const std::vector<double>& c1, const std::vector<double>& c2, const TarrayI& perm,
                  int M);

struct MantelResult {
    QString error;  // "Error computing matrix k" (k = 1..3); empty when computed
    bool partial = false;
    int P = 0;
    double R = NAN, p = NAN;
};

// The standardised distance matrices of the blocks (standardize), the first step of the test.
struct Matrices {
    QString error;  // "Error computing matrix k" (k = 1..3); empty when computed
    int M = 0, count = 0;
    std::vector<double> c[4];  // [1..count]
};
// options(k) gives the measure options of block k.
Matrices matrices(const Blocks& blocks, const SimilarityIndex index[4],
                  const std::function<MeasureOptions(int block)>& options);

// The test on computed matrices with P permutations (M transpositions of the first matrix's
// objects per permutation, never reset, ran1); P = 0 gives p = 1. An undefined statistic (a
// matrix of equal distances, a third matrix correlating -1 with another) has R and p NaN.
MantelResult permutationTest(const Matrices& m, int P, const Progress& progress = {});

// Both steps.
MantelResult mantel(const Blocks& blocks, const SimilarityIndex index[4], int P,
                    const std::function<MeasureOptions(int block)>& options,
                    const Progress& progress = {});

}  // namespace mantel
