// The two-sample window's six pages computed together, as the window computes them after
// execute (or some of them, for the Recompute buttons): "t test", "F test", "Mann-Whitney",
// "Mood median", "Kolmogorov-Smirnov" and "Coeff. of variation", in that order.
//
// The pages draw from ran1 in that order (the t test's bootstrap and permutations, the F test's
// permutations, the Kolmogorov-Smirnov permutations, the bootstraps of the coefficients of
// variation) and the Mann-Whitney Monte Carlo from the run-time generator. Serially every loop
// draws in turn; in parallel one thread draws ran1's stream ahead (core/ran1feed.h) while the
// loops consume it on others and the Mann-Whitney loop runs beside them. Both give the same
// numbers, and leave both generators in the same state.
#pragma once

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"

namespace twosample {

// The pages to compute and their counts (as read from the pages' boxes).
struct PageRequest {
    bool t = false, F = false, mann = false, mood = false, ks = false, cv = false;
    int bootN = 0, permN = 0;  // "t test"
    int FpermN = 0;
    int mannPermN = 0;
    int ksPermN = 0;
    int cvBootN = 0;
};

struct PagesResult {
    MeansTestResult t;
    VariancesTestResult F;
    MannWhitneyResult mann;
    MoodResult mood;
    KsResult ks;
    CvTestResult cv;
};

// The requested pages of x1[1..n1] against x2[1..n2] (n1, n2 >= 2). When the Kolmogorov-Smirnov
// page is computed, the coefficient-of-variation page takes the samples sorted ascending, as the
// window holds them once that page is shown. threads: 1 computes serially on this thread,
// progress called as each loop goes; otherwise the work runs on other threads (usableCpus() of
// them) while this thread calls progress (done = ran1 values drawn, total 0) a few times a
// second.
PagesResult computePages(const TarrayD& x1, const TarrayD& x2, const PageRequest& request,
                         const Progress& progress = {}, int threads = 0);

}  // namespace twosample
