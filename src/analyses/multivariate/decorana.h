// The detrended correspondence analysis engine: reciprocal averaging with detrending by
// segments and non-linear rescaling of the axes, after Hill's DECORANA (Hill 1979, DECORANA -
// a FORTRAN program for detrended correspondence analysis and reciprocal averaging, Cornell
// University; Hill & Gauch 1980, Vegetatio 42: 47-58). The routines keep the program's names.
//
// Terms: a sample is a row of the table, a column a species; the values of sample I are its
// stored positive entries (column J, value a_IJ). All arrays are used from index 1.
#pragma once

#include "core/arrays.h"

namespace dca {

// The positive values of the retained samples, sample after sample, each in increasing column
// order: entries IX4[I]..IEND[I] of IDAT (column numbers) and QIDAT (values) belong to sample I
// (I = 1..MI); INFLAG[I] is its row number in the table. N is the highest column that occurs.
struct SparseData {
    int MI = 0, N = 0;
    TarrayI IDAT, IX4, IEND, INFLAG;
    TarrayD QIDAT;
};

// Capacity of the sparse layout in stored values.
inline constexpr int NDAT = 1000000;

// The work vectors of one analysis, sized once so that no routine allocates while it iterates.
struct Work {
    TarrayD AIDOT;                // [1..MI] sample totals
    TarrayD ADOTJ;                // [1..N] column totals, at least 1e-11
    TarrayD XEIG1, XEIG2, XEIG3;  // [1..MI] sample scores of the axes extracted
    TarrayI IX1, IX2, IX3;        // [1..MI] segment of each sample on axes 1-3
    TarrayD Y2, Y3, Y4, Y5;       // [1..N]
    // Local arrays of DETRND (Z, W, B: 100 reals) and of SEGMNT and STRTCH (ZN, ZV: 0..100).
    TarrayD Z, W, B, ZN, ZV;
    // Sizes every vector for MI samples and N columns (entries zero).
    void allocate(int MI, int N);
};

// Reads dcarr[column][row] (rows 1..MMAX, columns 1..NMAX) into the sparse layout: a value
// above 0 is stored, others count as absent; a row without any is skipped. False when more than
// ndat values would be stored ("No more space for data").
bool QUIKIN(const TarrayDD& dcarr, int MMAX, int NMAX, int ndat, SparseData& s);

// Largest and smallest of X[1..M], starting from -1e10 and 1e10.
void XMAXMI(const TarrayD& X, double& AXMAX, double& AXMIN, int M);
// Y(J) := sum over the entries (I, J) of a_IJ X(I), J = 1..N.
void XYMULT(const TarrayD& X, TarrayD& Y, int MI, int N, const SparseData& s);
// X(I) := sum over the entries of sample I of a_IJ Y(J), I = 1..MI.
void YXMULT(const TarrayD& Y, TarrayD& X, int MI, int N, const SparseData& s);

// One reciprocal-averaging step from column scores Y to new column sums YY (Y and YY may be the
// same vector), leaving the sample scores in X: weighted averages, then made free of the NEIG
// axes already extracted - by detrending over their segments (IRA = 0) or by weighted
// orthogonalisation (IRA = 1).
void TRANS(const TarrayD& Y, TarrayD& YY, TarrayD& X, int NEIG, int IRA, Work& w, int MI, int MK,
           int N, const SparseData& s);

// Removes from X the trend of X over the segments IX[1..MI] (slots 1..MK): AIDOT-weighted means
// over three neighbouring segments, smoothed again by a running mean of three.
void DETRND(TarrayD& X, const TarrayD& AIDOT, const TarrayI& IX, int MI, int MK, Work& w);

// Assigns each sample a segment 3..MK - 2 by its score (MK - 4 equal segments over the range of
// X; all samples in segment 3 when the range is zero).
void CUTUP(const TarrayD& X, TarrayI& IX, int MI, int MK);

// Extracts one axis by the iterations of DECORANA (a Lanczos-like block of four vectors and a
// power iteration on their tridiagonal matrix, tolerance 5e-6, at most 1000 rounds), then
// rescales it (IRESC cycles of STRTCH, when IRESC > 0 and the eigenvalue is at most 0.999) or
// normalises it. Returns 0 with EIG, X (sample scores) and Y (column scores) set, or 1 when a
// divisor it needs is exactly zero (EIG untouched).
int EIGY(TarrayD& X, TarrayD& Y, double& EIG, int NEIG, int IRA, int IRESC, int MI, int MK, int N,
         const SparseData& s, Work& w);

// Moves X and Y so that the smallest sample score is 0 and collects, per segment 1..MK of X's
// range, the within-sample variances (ZV) and the effective numbers of samples (ZN).
void SEGMNT(TarrayD& X, TarrayD& Y, TarrayD& ZN, TarrayD& ZV, int MI, int MK, int N,
            const TarrayD& AIDOT, const SparseData& s);

// Smooths Z[1..MK] in place by passes of (1, 2, 1)/4 until three passes in a row found no zero or
// negative value (at most 50 passes). Returns the number of passes made.
int SMOOTH(TarrayD& Z, int MK);

// One rescaling cycle: scores in units of the average within-sample standard deviation, the
// axis stretched so that this deviation is the same all along it, and the sample scores made
// the weighted averages of the column scores again.
void STRTCH(TarrayD& X, TarrayD& Y, int MI, int N, const TarrayD& AIDOT, const SparseData& s,
            Work& w);

}  // namespace dca
