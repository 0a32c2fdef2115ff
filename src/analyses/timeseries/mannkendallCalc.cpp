/*
 * Computes Kendall's S over the pairs of known values and turns it into a two-tailed p. Up to ten
 * values the p comes from a table through exactUpperTail; above that a variance corrected for ties
 * gives a normal approximation. The overload for a selection checks that there is one column and
 * passes it on.
 */
#include "analyses/timeseries/mannkendallCalc.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/descriptive.h"
#include "core/specfun.h"

namespace mannkendall {

namespace {

// Kendall's table as printed: for each n the first s listed and P(S >= s) at s, s + 2, ...
struct TableRow {
    // Either 0 or 1, the parity S has for this n without ties; entry k of p belongs to s = first +
    // 2k.
    int first;
    std::vector<double> p;
};

// Row 0 is for n = 4. There is no range check here, so the caller must keep n within 4 to 10.
const TableRow& tableRow(int n) {
    static const TableRow rows[7] = {
        {0, {0.625, 0.375, 0.167, 0.042}},
        {0, {0.592, 0.408, 0.242, 0.117, 0.042, 0.0083}},
        {1, {0.5, 0.36, 0.235, 0.136, 0.068, 0.028, 0.0083, 0.0014}},
        {1, {0.5, 0.386, 0.281, 0.191, 0.119, 0.068, 0.035, 0.015, 0.0054, 0.0014, 0.0002}},
        {0,
         {0.548, 0.452, 0.36, 0.274, 0.199, 0.138, 0.089, 0.054, 0.031, 0.016, 0.0071, 0.0028,
          0.0009, 0.0002, 0}},
        {0,
         {0.54, 0.46, 0.381, 0.306, 0.238, 0.179, 0.13, 0.09, 0.06, 0.038, 0.022, 0.012, 0.0063,
          0.0029, 0.0012, 0.0004, 0.0001, 0, 0}},
        {1,
         {0.5,   0.431,  0.364,  0.3,    0.242,  0.19,   0.146,  0.108,  0.078, 0.054, 0.036, 0.023,
          0.014, 0.0083, 0.0046, 0.0023, 0.0011, 0.0005, 0.0002, 0.0001, 0,     0,     0}},
    };
    return rows[n - 4];
}

}  // namespace

double exactUpperTail(int n, int s) {
    if (n < 4 || n > 10 || s < 0) return NAN;
    // The test is against 0 and not 1 because the remainder can be negative: s = 0 with first = 1
    // gives -1. For n = 6 and s = 2, s becomes 3, k is 1 and the result is 0.36.
    const TableRow& row = tableRow(n);
    // Ties give values of the other parity; they read the entry above them.
    if ((s - row.first) % 2 != 0) ++s;
    const int k = (s - row.first) / 2;
    return k < int(row.p.size()) ? row.p[std::size_t(k)] : 0.0;
}

MannKendallResult trendtest(const TarrayD& x, int nall) {
    MannKendallResult r;
    nall = std::min(nall, sizeOf(x));
    for (int i = 1; i <= nall; ++i)
        if (!isMissing(x[std::size_t(i)])) ++r.n;
    if (r.n < 4) {
        r.error = "At least 4 values required";
        return r;
    }
    for (int i = 1; i < nall; ++i) {
        const double a = x[std::size_t(i)];
        if (isMissing(a)) continue;
        for (int j = i + 1; j <= nall; ++j) {
            const double b = x[std::size_t(j)];
            if (isMissing(b)) continue;
            r.S += (b > a) - (b < a);
        }
    }
    const long long absS = std::llabs(r.S);
    // Four strictly rising values give S = 6 and p = 2 * 0.042 = 0.084, so four values can never
    // be reported as a trend.
    if (r.n <= 10) {
        r.exact = true;
        // Two-tailed: both directions of a trend count.
        r.p = absS == 0 ? 1.0 : std::min(1.0, 2.0 * exactUpperTail(r.n, int(absS)));
    } else {
        // The leading 0 is a filler that keeps the values at 1..n, as the indexing below expects.
        TarrayD sorted{0.0};
        for (int i = 1; i <= nall; ++i)
            if (!isMissing(x[std::size_t(i)])) sorted.push_back(x[std::size_t(i)]);
        heapsort(r.n, sorted);
        double ties = 0;
        // Walks from run to run of equal values. A run of three adds 3 * 2 * 11 = 66; single
        // values add nothing.
        for (int i = 1; i <= r.n;) {
            int j = i;
            while (j < r.n && sorted[std::size_t(j + 1)] == sorted[std::size_t(i)]) ++j;
            const double t = j - i + 1;
            if (t >= 2) ties += t * (t - 1) * (2 * t + 5);
            i = j + 1;
        }
        const double n = r.n;
        r.varS = (n * (n - 1) * (2 * n + 5) - ties) / 18;
        // When all values are equal the tie term cancels the first term (2970 - 2970 for n = 11),
        // and dividing by sigma would fail.
        if (r.varS > 0) {
            r.Z = (double(absS) - 1) / std::sqrt(r.varS);
            r.p = erfcc(std::fabs(r.Z) / std::sqrt(2.0));
        } else {
            r.p = 1;
        }
    }
    if (r.p < 0.05) r.trend = r.S > 0 ? Trend::Increasing : Trend::Decreasing;
    return r;
}

MannKendallResult trendtest(const Tcolumns& columns) {
    if (columns.numcolumns != 1) {
        MannKendallResult r;
        r.error = "One column not selected";
        return r;
    }
    const Tcolumn& c = *columns.columnlist[0];
    return trendtest(c.vec, c.nall);
}

}  // namespace mannkendall
