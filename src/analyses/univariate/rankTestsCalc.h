// Two-sample rank and distribution tests: Mann-Whitney U (normal approximation, Monte Carlo
// and exact permutation p), Mood's median test and the permutation form of the two-sample
// Kolmogorov-Smirnov test.
//
// Samples are 1-based vectors of known values. Results come in records whose every field has a
// value, also when the routine stops early.
#pragma once

#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

class Ran1Feed;

namespace twosample {

// ---- Mann-Whitney ----

struct MannWhitneyResult {
    bool allEqual = false;          // every value of both samples is the same (zz undefined, p's 1)
    double sum1 = NAN, sum2 = NAN;  // rank sums (mid-ranks for ties)
    double u = NAN;                 // U = min(U1, n1 n2 - U1)
    double zz = NAN;                // normal deviate with continuity and tie corrections
    double sig = 1.0;               // its two-tailed p
    double permsig = NAN;           // Monte Carlo p; NAN when permn <= 0
    bool exact = false;             // the exact p was asked for and n1 + n2 <= 26
    double exactsig = NAN;          // exact permutation p
};

// Mann-Whitney test of ix1[1..n1] against ix2[1..n2]. The values are pooled (sample 1 first),
// sorted and given mid-ranks (crank, s = sum of t^3 - t over tied runs); U1 = R1 - n1(n1 + 1)/2
// and U = min(U1, n1 n2 - U1);
//   zz = (U - n1 n2/2 + 0.5) / (sqrt(n1 n2/(N(N - 1))) sqrt((N^3 - N - s)/12)),
// the continuity correction never carrying zz past 0 (U at its mean gives zz = 0), and
// sig = erfcc(|zz|/sqrt 2).
// With permn > 0, the Monte Carlo p: per replicate N exchanges, each of the member of sample 1
// at place Random(n1) + 1 of its position list with the member of sample 2 at place
// Random(n2) + 1 of its list (the run-time library generator, in that order), the labelling
// going on from the previous replicate; the replicate counts when its U* <= U (or tied with it);
// p = (count + 1)/(permn + 1). No sort and no ranking inside the loop: the ranks are formed
// once and R1* follows each exchange. With exact and N <= 26, the exact p: every n1-subset of the N
// mid-ranks, counting those whose min(U_s, n1 n2 - U_s) <= U; p = count / C(N, n1). When all values
// are equal nothing is drawn or enumerated: the rank sums and U follow from the common mid-rank, zz
// stays NAN and every p is 1. progress runs every progressInterval replicates and subsets.
MannWhitneyResult mannwhit(const TarrayD& ix1, const TarrayD& ix2, int n1, int n2, int permn = 0,
                           bool exact = false, const Progress& progress = {},
                           bool pipelined = false);

// ---- Mood's median test ----

struct MoodResult {
    double median = NAN;         // of the pooled values
    int above1 = 0, above2 = 0;  // values strictly above it in each sample
    int df = 0;
    double chi2 = NAN, p = NAN;
};

// Mood's median test: the 2 x 2 table of the counts above and not above the pooled median in
// each sample; chi2 = sum (O - E)^2/(E + 1e-10) without continuity correction; df = (non-empty
// rows - 1)(non-empty columns - 1); p = GAMMQ(df/2, chi2/2), or 1 when df = 0.
MoodResult moodmedian(const TarrayD& x1, const TarrayD& x2);

// ---- Kolmogorov-Smirnov ----

// Permutation p of the two-sample Kolmogorov-Smirnov distance dorg of vec1[1..n1] and
// vec2[1..n2]: the pool (vec1 first) is shuffled NUMPERM times with ran1, each shuffle going on
// from the last order (for i = N down to 3, the positions floor(ran1 i) + 1 and i are
// exchanged); the first n1 values form group A, the rest group B, and the distance D* of their
// empirical distribution functions is read at the end of each run of equal values (as kstwo).
// A shuffle counts when D* >= dorg; p = (count + 1)/(NUMPERM + 1). The distances are compared
// as the whole numbers n1 n2 D, so equal distances are never split by rounding; the pool is
// sorted once and each shuffle only relabels it. vec1 and vec2 are not changed. progress runs
// every progressInterval shuffles; with a feed the ran1 values come from it (the same p).
void kstwoperm(int n1, int n2, int NUMPERM, const TarrayD& vec1, const TarrayD& vec2, double dorg,
               double& p, const Progress& progress = {}, Ran1Feed* feed = nullptr);

struct KsResult {
    double d = NAN, p = NAN;  // kstwo: the distance and its asymptotic p
    double permP = NAN;       // kstwoperm
};

// The "Kolmogorov-Smirnov" page: kstwo (on sorted copies of x1 and x2) and kstwoperm with
// permN relabellings. progress runs after kstwo and every progressInterval relabellings.
KsResult kstests(const TarrayD& x1, const TarrayD& x2, int permN, const Progress& progress = {},
                 Ran1Feed* feed = nullptr);

}  // namespace twosample
