// Fast Fourier transforms and the removal of a linear trend.
//
// Three in-place radix-2 complex transforms live side by side, each with the storage and scaling
// its callers rely on:
//   four1       1-based, unscaled (behind realft and so behind the multitaper spectrum)
//   fftcomplex  1-based, unscaled (the tangent-angle outline analysis)
//   fft         0-based, forward scaled by 1/(2n), inverse by 2 (filters, short-time Fourier,
//               wavelets)
// Complex values are stored interleaved: real part, then imaginary part, point after point.
// In the 1-based layout point k (k = 0..nn-1) sits at data[2k+1], data[2k+2]; in the 0-based
// layout at data[2k], data[2k+1].
//
// Lengths must be powers of two. A call with a length that is not a power of two, or with a
// vector too short for the length, leaves the data unchanged (it would otherwise read and write
// outside the vector); callers are expected to pass valid lengths.
#pragma once

#include "core/arrays.h"

// True for 1, 2, 4, 8, ...
bool isPowerOfTwo(int n);

// Complex transform of nn points stored from index 1 (data needs 2nn+1 elements).
// isign = 1: F(k) = sum_j x_j exp(+2 pi i jk/nn); isign = -1: exp(-2 pi i jk/nn). No scaling, so
// a forward and a backward transform return the data multiplied by nn.
// Danielson-Lanczos with bit reversal (Press et al., Numerical Recipes, routine four1).
void four1(TarrayD& data, int nn, int isign);

// The same transform as four1 (the outline analysis calls this one); the angle of each stage is
// 2 pi/(isign mmax) with 2 pi to full precision.
void fftcomplex(TarrayD& data, int nn, int isign);

// Complex transform of n points stored from index 0 (data needs 2n elements).
// forward: exp(+2 pi i jk/n), every number then multiplied by 1/(2n);
// inverse: exp(-2 pi i jk/n), every number then multiplied by 2.
// A forward transform followed by an inverse one returns the input.
void fft(TarrayD& data, int n, bool forward);

// Bit-reversal permutation of the n/2 complex points of a 0-based interleaved vector of n Doubles.
void bitreverse(TarrayD& data, int n);

// Transform of the n real values data[1..n] (n a power of two, n >= 2).
// isign = 1: the packed spectrum in place: data[1] = F(0), data[2] = F(n/2), data[2k+1] and
// data[2k+2] the real and imaginary part of F(k) for k = 1..n/2-1, with
// F(k) = sum_j x_j exp(2 pi i jk/n). Any other isign: the inverse, which returns the series
// multiplied by n/2. (Numerical Recipes, routine realft.)
void realft(TarrayD& data, int n, int isign);

// y[0..count-1] := x[0..count-1], y[count..n-1] := 0, then y[0..n-1] := the packed spectrum of
// that series of n values, 0-based (y[0] = F(0), y[1] = F(n/2), y[2k], y[2k+1] = F(k)).
// y[n] is left as it was; y is enlarged to n+1 elements when it is shorter.
void padrealft(const TarrayD& x, int count, int n, TarrayD& y);

// data[start..finish-1] := 0 (within the vector); nothing when finish <= start.
void zerofill(TarrayD& data, int start, int finish);

// y[i] := y[i] - (b x[i] + a) for i = 1..n, with b, a the least-squares line of y on x; x is not
// changed. When x has no spread (n = 1, or all x equal) the slope is taken as 0, so y loses only
// its mean. The line is formed about the means in extended precision, so the residuals of
// values or times at a large offset, or near the limits of the double range, are as accurate as
// those of the same series near 0. Returns the slope b.
double detrend(const TarrayD& x, TarrayD& y, int n);
