// The Walsh transform window's computation: the sequency power spectrum of a binary series
// (values 0 and 1) by the Walsh transform with sequency-ordered Walsh functions.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace walsh {

// The known values of the one selected column (gaps closed up). Refusals: "One column must be
// selected", "At least four values must be given".
struct WalshSeries {
    TarrayD vec{0.0};  // [1..n]
    int n = 0;
    QString error;
};
WalshSeries walshSeries(const Tcolumns& columns);

struct WalshResult {
    int p = 0;           // transform length: the smallest power of two >= n
    TarrayD coef{0.0};   // [1..p]: coefficient of the Walsh function of index i - 1, divided by p
    TarrayD xaxis{0.0};  // [1..p/2 + 1]: sequency k / p, k = 0..p/2
    TarrayD sequency{0.0};  // [1..p/2 + 1]: power at sequency k
    int peak = 0;           // k of the first largest power among k = 1..p/2
    double peakSequency = NAN;
    double peakPower = NAN;
};

// x[i] = trunc(2 vec[i] - 1) (0 -> -1, 1 -> +1), zero-padded to p; the coefficients
// y[w + 1] = sum_j x[j + 1] W_w(j / p) / p with W_w the Walsh function of sequency index w
// (w sign changes on [0, 1)); power[0] = y[1]^2, power[k] = y[2k]^2 + y[2k + 1]^2 for
// k = 1..p/2 - 1, power[p/2] = y[p]^2. The transform is the fast Walsh-Hadamard transform
// (p log2 p additions) read in sequency order: the Walsh function of index w is the Hadamard
// row whose index is the bit reversal of the Gray code of w. Needs n >= 1.
WalshResult walshSpectrum(const TarrayD& vec, int n);

}  // namespace walsh
