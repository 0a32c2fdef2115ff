// Singular values and right singular vectors of a data matrix, without the left vectors: what
// an ordination needs, since its scores are the data times V. Leaving U out (and reducing a tall
// matrix to its triangular factor first) makes the decomposition several times faster than
// svdcmp on data-sized matrices, and a caller that decomposes many matrices of one size (a
// bootstrap) keeps one work space so that no call allocates.
#pragma once

#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

// A plane rotation of stored vectors x and y (y = 0: a change of the sign of x).
struct SvdRotation {
    int x = 0, y = 0;
    double c = 0.0, s = 0.0;
};

// A Householder reflection of a column: its scaling, its g and h; a column of zeros needs none
// (active false).
struct SvdReflection {
    double scale = 0.0, g = 0.0, h = 0.0;
    bool active = false;
};

// Work space of svdright; sized by the first call (or by svdreserve) and reused afterwards.
struct SvdWork {
    std::vector<SvdRotation> rotations;  // those of the diagonalisation, in order
    TarrayD rv1, tmp;
    // The reflections of the triangular reduction and their vectors, side by side.
    std::vector<SvdReflection> reflections;
    std::vector<double> vectors;
    std::vector<double> panel;  // a panel of columns of the reduction, in contiguous memory
    TarrayDD b;                 // the transposed input of a wide matrix
    TarrayDD t;                 // the singular vectors being accumulated, one vector per row
};

// Sizes a work space for m x n matrices, so that later calls of that size allocate nothing.
void svdreserve(SvdWork& work, int m, int n);

// Singular value decomposition a = U diag(w) V^T of a[1..m][1..n] keeping w[1..r] (not sorted,
// non-negative) and the right singular vectors v[1..n][1..r], r = min(m, n); U is not formed.
// a is destroyed. w and v are enlarged when smaller than that and never shrunk.
//
// Method: a matrix with 3m > 5n is first reduced to its triangular factor R (Householder QR;
// R has the singular values and right vectors of a), after Chan, ACM TOMS 8 (1982) 72-83; the
// square or moderately tall matrix is then bidiagonalised and diagonalised by implicit-shift QR
// (Golub & Reinsch, Numer. Math. 14 (1970) 403-420) accumulating V only. A wide matrix
// (m < n) is decomposed as its transpose, whose left vectors are the right vectors wanted.
// Accuracy as svdcmp: backward stable, singular values to about eps times the largest. The
// signs of the vectors are arbitrary.
//
// At most 100 QR passes per singular value; beyond that the box "SVD did not converge",
// error = 1 (never cleared) and an immediate return with w and v incomplete. progress is called
// once per column in each phase (three, four with the reduction), with the steps done and
// their total, for a window that stays responsive.
void svdright(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v, int& error, SvdWork& work,
              const Progress& progress = {});
