// The multitaper spectrum window's computation: Thomson's adaptive multitaper spectrum of an
// evenly spaced series (NW = 3, K = 3, 4 or 5 tapers, dt = 1, normalised by N) with its degrees
// of freedom and the F statistic of a line component, beside a 5 % cosine-tapered periodogram
// and that periodogram smoothed over the multitaper bandwidth.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace multitaper {

// The known values of the one selected column, gaps closed up, with the least-squares line on
// the positions 1..N removed: [1..N]. Refusals: "One column must be selected", "More than one
// value must be given", and, since the Slepian tapers of NW = 3 need N > 2 NW,
// "At least 7 values must be given".
struct MultitaperSeries {
    TarrayD vec{0.0};
    int n = 0;
    QString error;
};
MultitaperSeries multitaperSeries(const Tcolumns& columns);

// The smallest power of two 2^a >= inum with a >= 1.
int get_pow_2(int inum);
// Subtracts the mean of x[0..lx - 1] and returns it; 0 and no change when lx < 2.
double remove_mean(TarrayD& x, int lx);
// The split-cosine-bell weight of point k of n (see the window's description).
double get_cos_taper(int n, int k, double percent);

// The critical values of F(2, 2K - 2) at 95 % and 99 % for K = 3, 4, 5.
double p95level(int K);
double p99level(int K);

struct MultitaperResult {
    int K = 0;
    int klen = 0;
    int nf = 0;  // klen/2 + 1 frequencies f/klen, f = 0..nf - 1
    TarrayD freqvec{0.0}, spec{0.0}, Fvalues{0.0}, dof{0.0}, naive_spec2{0.0}, smoothspec{0.0};
    double p95 = NAN, p99 = NAN;
};

// All spectra of vec[1..N] with K tapers (N >= 7).
MultitaperResult multitaperSpectra(const TarrayD& vec, int n, int K);

}  // namespace multitaper
