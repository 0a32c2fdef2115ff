// Box's M test of equal variance-covariance matrices in several groups (Box 1949), with its F
// approximation and a Monte Carlo p from random reassignments of the group labels.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace boxm {

inline constexpr int boxmReplicates = 1999;

// The refusal of a selection of N rows, p data columns and G groups, or an empty text.
QString checkSelection(int N, int p, int G);

struct BoxMResult {
    QString error;  // "Singular covariance matrix", "Non-positive determinant ..."
    int N = 0;      // rows with a known group
    double M = NAN, F = NAN, df1 = NAN, df2 = NAN, p = NAN;
    bool monteCarlo = false;  // false when a replicate met a singular group matrix
    double pMonteCarlo = NAN;
};

// x [1..rows][1..p], groups [1..rows] in 1..G or missinggroup (left out: rows of no group take no
// part in N, the matrices or the shuffle). The Monte Carlo shuffles the known rows' labels with
// ran1 (position k = N down to 3 exchanged with 1 + Trunc(ran1 k)), continuing from the previous
// order; p = (count of M* >= M + 1)/(replicates + 1). The matrices are formed on the columns
// centred on their means and divided by powers of two and their log-determinants taken as sums
// of the pivots' logarithms, so that M is the data's at any offset or magnitude. Missing values
// must be refused before.
BoxMResult boxm(const TarrayDD& x, int rows, int p, const TarrayI& groups, int G, int replicates,
                const Progress& progress = {});

// Determinant of a[1..n][1..n] by Crout's LU decomposition with scaled partial pivoting (Press et
// al., Numerical Recipes, ludcmp); a is overwritten, vv is a work vector [1..n]. A row of zeros
// sets singular and returns 0; a zero pivot is taken as 1e-20.
double boxmDet(TarrayDD& a, int n, TarrayD& vv, bool& singular);

}  // namespace boxm
