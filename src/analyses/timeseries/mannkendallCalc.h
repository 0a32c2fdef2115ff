// The Mann-Kendall test of a monotonic trend in one series: Kendall's S of the values against
// their order, with an exact p from Kendall's table for 4 to 10 values and a normal p with the
// tie correction for more.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace mannkendall {

// The printed table of Kendall's exact no-trend distribution of S: P(S >= s) for n = 4..10 at
// s = 0..45, one-tailed, rounded as printed (two or three significant digits). A value s of the
// parity S cannot take without ties reads the entry of s + 1; entries beyond the table are 0.
double exactUpperTail(int n, int s);

enum class Trend { None, Increasing, Decreasing };

struct MannKendallResult {
    int n = 0;           // known values
    long long S = 0;     // sum of sign(x[j] - x[i]) over the known pairs i < j
    bool exact = false;  // n <= 10: p from the table
    double varS = NAN;   // n >= 11: n(n - 1)(2n + 5)/18 less the tie term
    double Z = NAN;      // n >= 11: (|S| - 1)/sigma; NaN when every value is equal
    double p = NAN;      // two-tailed p of no trend
    Trend trend = Trend::None;
    QString error;  // "One column not selected", "At least 4 values required"
};

// The test on x[1..nall] (missing values skipped; their positions keep the order). For
// n <= 10, p = 2 P(S >= |S|) from the table, at most 1; for n >= 11, p = erfcc(|Z|/sqrt 2) with
// the continuity-corrected Z and sigma^2 = (n(n - 1)(2n + 5) - sum t(t - 1)(2t + 5))/18 over
// the runs of t equal values. With every value equal (sigma = 0) p is 1. A trend is reported
// for p < 0.05, increasing for S > 0.
MannKendallResult trendtest(const TarrayD& x, int nall);

// The selection's one column, or the refusal.
MannKendallResult trendtest(const Tcolumns& columns);

}  // namespace mannkendall
