// Random numbers and resampling.
//
// Two independent generators live here. ran1 is the program's own: seeded once by the main
// window (setseed(-2)) and never again, so permutation tests, bootstraps and Monte Carlo runs
// repeat from one program start to the next. The run-time library generator (rtl...) is the
// second one, seeded from the clock at start-up; rcont2 and several windows draw from it.
// Both hold program-wide state and are used from the GUI thread only.
#pragma once

#include "core/arrays.h"

// Sets the state of ran1. A negative seed makes the next ran1 call re-initialise the
// shuffle table from |seed|; a seed of 0 re-initialises from 1.
void setseed(int seed);
// The next uniform deviate in (0, 0.9999999].
double ran1();
// Sets the flag that says gasdev holds a stored second deviate; 0 discards it.
void setgaussflag(int flag);
// A standard normal deviate (polar method on ran1; the partner of each pair is kept).
double gasdev();
// A deviate of the gamma distribution of integer order k and unit scale; 0 for k <= 0.
double gamdev(int k);

// Permutation test of the difference of two means: the values of x1[1..] and x2[1..] are
// pooled and shuffled nperm times with ran1; p = (count + 1)/(nperm + 1), count being the
// shuffles with |mean1 - mean2| >= observed. x1 and x2 are not changed.
void permmeans(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm);
// Permutation test of the ratio of two variances (larger over smaller): shuffles in which
// either group variance is 0 are not valid; p = (count + 1)/(valid + 1).
void permvariances(const TarrayD& x1, const TarrayD& x2, double& p, double observed, int nperm);

// One random nrow x ncol table with row totals nrowt[1..nrow] and column totals
// ncolt[1..ncol] into matrix[1..nrow][1..ncol] (Patefield's algorithm AS 159), drawn from the
// run-time library generator. With key false the margins are checked and fact[k + 1] = ln k!
// prepared for k = 0..ntotal, and key is set; later calls with key true reuse them.
// ierror: 0 done; 1 nrow <= 1; 2 ncol <= 1; 3 a row total below 1; 4 a column total <= 0;
// 5 grand total above 30000; 6 the row totals do not add up to the column totals.
// On an error matrix is left unchanged.
void rcont2(int nrow, int ncol, const TarrayI& nrowt, const TarrayI& ncolt, TarrayI& jwork,
            TarrayII& matrix, bool& key, int& ierror, int& ntotal, int& nrowm, int& ncolm,
            TarrayD& fact);

// The run-time library generator: one program-wide std::mt19937.
// Uniform deviate in [0, 1).
double rtlRandom();
// Uniform integer in 0..n-1 (the library's Random(n)); 0 for n <= 0.
int rtlRandomInt(int n);
// Sets the generator's seed (RandSeed := seed): the sequence that follows is fixed.
void rtlRandSeed(int seed);
// Seeds the generator from the clock (done once at start-up).
void rtlRandomize();
