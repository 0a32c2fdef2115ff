// Multitaper spectral estimation (Thomson's method with discrete prolate spheroidal tapers).
//
// The time-series windows call dpsstapers once and then mtspectrum (the short-time Fourier
// window once per time slice). Index conventions differ by array and are part of the interface:
//   data      the series, 0-based, data[0..npoints-1]
//   lambda    1-based, lambda[1..k]: one concentration value per taper
//   tapers    one flat 0-based vector; taper j (j = 0..k-1) at tapers[j n .. j n + n - 1]
//   tapsum    0-based, tapsum[0..k-1]: each taper's sum divided by its root mean square
//   spec, dof, Fvalues (outputs of mtspectrum): 1-based [1..nf], nf = klen/2 + 1, position f+1
//             holding frequency f/(klen dt), from 0 to the Nyquist frequency
// Inside mtspectrum the spectra of the k tapers lie one after another in flat 0-based vectors
// of nf k values (taper j at j nf .. j nf + nf - 1); hires, mtadaptive and mtftest work on that
// layout.
#pragma once

#include "core/arrays.h"

// The first k Slepian tapers of length n for the time-bandwidth product nw (in units of the
// frequency resolution 1/n), best concentrated first. They are the eigenvectors of the k smallest
// eigenvalues of the symmetric tridiagonal matrix with diagonal -cos(2 pi nw/n) ((n-1)/2 - i)^2
// and subdiagonal -i (n-i)/2, i = 0..n-1 (Slepian 1978), found by Sturm-sequence bisection and
// inverse iteration (tridiagbisect, tridiaginviter). Each taper is scaled to a root mean square
// of 1; tapsum[j] is its sum after scaling (near 0 for the antisymmetric tapers, j odd).
// lambda[j+1] is the concentration of taper j from the asymptotic formulas of Slepian and
// Thomson: the larger of 1 - 4 sqrt(pi c) exp(-2c) (8c)^j / j! (c = pi nw) and
// 1/(1 + exp(pi b)), b = -2 pi (nw - j/2 - 0.25)/(ln(8 n sin(2 pi nw/n)) + Euler's constant).
// The vectors are enlarged when they are too short for k and n. Limits: 0 < nw < n/2 and k <= n;
// tapers beyond the n-th do not exist and are returned as zeros with concentration 0; when n < 1,
// k < 1 or nw <= 0 every output is 0. Returns 1.
int dpsstapers(int n, int k, TarrayD& lambda, TarrayD& tapsum, TarrayD& tapers, double nw);

// Thomson's multitaper spectrum of data[0..npoints-1] with the k tapers, tapsum and lambda of
// dpsstapers (computed for length npoints). Each tapered series is zero-padded to klen (a power of
// two, at least npoints) and transformed with padrealft; with the amplitude normaliser a
// (inorm 1: npoints, 2: 1/dt, 3: sqrt(npoints), other values: 1) the eigenspectrum of taper j is
// S_j(f) = |Y_j(f)|^2 / a^2.
//   kind 1: spec = the high-resolution estimate (hires), dof = k - 1;
//   kind 2: spec = the adaptively weighted estimate with its degrees of freedom (mtadaptive);
//   other kinds compute the eigenspectra and write nothing.
// Fvalues is the F statistic of a line component (mtftest). The outputs are written at
// [1..nf] and enlarged to nf + 1 elements when shorter. ntaper (the number of taper values in
// use, npoints k) and nw are carried along and not used. Inputs that break the limits (klen not a
// power of two or below npoints, vectors too short for npoints and k) write nothing.
void mtspectrum(const TarrayD& data, int npoints, int kind, int ntaper, int klen,
                const TarrayD& tapsum, const TarrayD& tapers, const TarrayD& lambda,
                TarrayD& Fvalues, TarrayD& dof, TarrayD& spec, double dt, int inorm, double nw,
                int k);

// The high-resolution estimate: ares[f] = sqrt(sum_j sqrspec[j nf + f] / (nwin lambda[j+1])) for
// f = 0..nf-1. Where the sum is not positive the error box "sqrt problem in hires" is shown (once
// for each such frequency) and the sum is kept unrooted. Tapers without concentration
// (lambda <= 0) are left out of the sum.
void hires(const TarrayD& sqrspec, const TarrayD& lambda, int nwin, int nf, TarrayD& ares);

// Thomson's adaptive weighting (Thomson 1982; Percival and Walden 1993, sect. 7.4): at each
// frequency the weights d_j = sqrt(lambda_j) S/(lambda_j S + 1 - lambda_j) and the estimate
// S = sum d_j^2 s_j / sum d_j^2 (s_j = sqrspec/avar) are iterated from S = (s_0 + s_1)/2 until the
// relative change falls below 0.0003 (the estimate before that step is kept) or 20 iterations
// have run. ares[f] = avar S; dcf[j nf + f] = d_j; degf[f] = 2 sum_j d_j^2 / d_0^2.
// Degenerate frequencies, where every eigenspectrum is 0 (a zero series), give ares 0, weights 0
// and 2 degrees of freedom; a start of 0 with some positive eigenspectrum starts from the mean of
// all of them instead.
void mtadaptive(const TarrayD& sqrspec, TarrayD& dcf, const TarrayD& lambda, int nwin, int nf,
                TarrayD& ares, TarrayD& degf, double avar);

// The F statistic of a line component at each frequency (Thomson 1982):
// mu = sum_j Y_j tapsum_j / sum_j tapsum_j^2 (real and imaginary parts apart) and
// fvalue[f] = (nwin - 1) |mu|^2 sum_j tapsum_j^2 / sum_j |Y_j - mu tapsum_j|^2;
// 0 where the residual sum or the taper sums vanish.
void mtftest(const TarrayD& re, const TarrayD& im, int nf, int nwin, TarrayD& fvalue,
             const TarrayD& tapsum);

// Eigenvalues m11 .. m11+m-1 (in ascending order) of the symmetric tridiagonal matrix of order n
// with diagonal d[1..n], subdiagonal e[2..n] and its squares e2[2..n], by bisection on the Sturm
// sequence count (EISPACK TRIDIB, machine precision taken as 1.25e-15). Negligible subdiagonal
// elements get e2 = 0 (e2[1] too), splitting the matrix; w[1..m] receives the eigenvalues and
// ind[1..m] the number of the submatrix of each; lb, ub return the interval searched; eps1 is the
// absolute tolerance (replaced by a relative one when it is not positive). ierr is 0, or 3n+1 /
// 3n+2 when multiple eigenvalues at the lower / upper index make a unique selection impossible.
void tridiagbisect(int n, double& eps1, const TarrayD& d, const TarrayD& e, TarrayD& e2, double& lb,
                   double& ub, int m11, int m, TarrayD& w, TarrayI& ind, int& ierr);

// Eigenvectors of the same matrix for the m eigenvalues w[1..m] with submatrix numbers ind[1..m]
// of tridiagbisect, by inverse iteration (EISPACK TINVIT): vectors of unit length, those of close
// roots orthogonalised within their group. Vector r (1..m) is stored flat at z[(r-1) n ..
// (r-1) n + n - 1], zero outside its submatrix. A vector that has not converged after 5
// iterations is stored as zeros and ierr set to -r.
void tridiaginviter(int n, const TarrayD& d, const TarrayD& e, const TarrayD& e2, int m,
                    const TarrayD& w, const TarrayI& ind, TarrayD& z, int& ierr);
