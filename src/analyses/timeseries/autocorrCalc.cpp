/*
 * Computes autocorrelations and their bands from a column selection, for plotting and tabulating.
 * autocorrelations first checks every column and settles the lag counts, then calls autocorr once
 * per column and copies its output into two shared matrices; columnSeries later takes one column
 * back out. Arrays are addressed from 1 throughout, so vectors carry an unused slot 0. A caller
 * has to look at error before using the matrices, because a refusal returns before they are
 * allocated.
 */
#include "analyses/timeseries/autocorrCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"

namespace autocorr {

void autocorr(const TarrayD& y, int n, TarrayD& r, int rn) {
    // A negative rn would turn into a huge size_t, hence the max with 0.
    r.assign(std::size_t(std::max(rn, 0)) + 1, 0.0);
    n = std::min(n, sizeOf(y));
    // The series divided by the power of two that brings its largest magnitude below 1 (exact):
    // r does not depend on the scale, and Sxx Syy neither underflows for values near 1E-150 nor
    // overflows for values near 1E150.
    const int e = scaleExponentOf(y, n);
    const auto at = [&y, e](int t) { return std::ldexp(y[std::size_t(t)], -e); };
    for (int L = 0; L < rn; ++L) {
        double s1 = 0, s2 = 0;
        int k1 = 0, k2 = 0;
        // Each side's range: equal values have no spread, whatever residue their sums about a
        // rounded mean leave (a series near 1E9).
        double lo1 = HUGE_VAL, hi1 = -HUGE_VAL, lo2 = HUGE_VAL, hi2 = -HUGE_VAL;
        // Means come first because the deviations below need them. For L >= n the loop is empty,
        // the ranges stay inverted and the result is missing.
        for (int t = 1; t <= n - L; ++t) {
            const double a = y[std::size_t(t)], b = y[std::size_t(t + L)];
            if (!isMissing(a)) {
                s1 += at(t);
                ++k1;
                lo1 = std::min(lo1, a);
                hi1 = std::max(hi1, a);
            }
            if (!isMissing(b)) {
                s2 += at(t + L);
                ++k2;
                lo2 = std::min(lo2, b);
                hi2 = std::max(hi2, b);
            }
        }
        const double m1 = k1 > 0 ? s1 / k1 : 0.0, m2 = k2 > 0 ? s2 / k2 : 0.0;
        double sxy = 0, sxx = 0, syy = 0;
        for (int t = 1; t <= n - L; ++t) {
            const bool ka = !isMissing(y[std::size_t(t)]), kb = !isMissing(y[std::size_t(t + L)]);
            const double a = at(t), b = at(t + L);
            // Each side uses all its own known values; just the product needs both, so a gap in
            // y[t] does not remove y[t + L] from syy.
            if (ka) sxx += (a - m1) * (a - m1);
            if (kb) syy += (b - m2) * (b - m2);
            if (ka && kb) sxy += (a - m1) * (b - m2);
        }
        const bool spread = lo1 < hi1 && lo2 < hi2;
        // For y = 1, 2, 3, 4 at L = 1 the pairs are (1,2), (2,3), (3,4): in unscaled terms the
        // means are 2 and 3, all three sums are 2, and r = 1.
        r[std::size_t(L + 1)] = spread && sxx * syy > 0 ? sxy / std::sqrt(sxx * syy) : missing;
    }
}

double bandHalfWidth(int m, int k) {
    // For k = 1 .. m the divisor runs from m + 2 down to 3, never 0, so the band widens with the
    // lag: with m = 10 from about 0.508 to 1.016.
    return 1.76 * std::sqrt(1.0 / (m - k + 3));
}

AutocorrResult autocorrelations(const Tcolumns& columns) {
    AutocorrResult r;
    const int nc = columns.numcolumns;
    r.numcolumns = nc;
    r.clengths.assign(std::size_t(nc) + 1, 0);
    for (int c = 1; c <= nc; ++c) {
        const Tcolumn& col = *columns.columnlist[std::size_t(c - 1)];
        if (variance(col.vec) == 0) {
            r.error = "Zero variance in column";
            return r;
        }
        r.clengths[std::size_t(c)] = col.nall / 2;
        r.cmax = std::max(r.cmax, col.nall / 2);
    }
    // Both matrices have the row count of the longest column. Rows past a shorter column's
    // clengths are not written below, so readers must stop at clengths[c].
    r.cvec2 = newMatrix(r.cmax, nc);
    r.confvec2 = newMatrix(r.cmax, nc);
    TarrayD rc;
    for (int c = 1; c <= nc; ++c) {
        const Tcolumn& col = *columns.columnlist[std::size_t(c - 1)];
        const int m = r.clengths[std::size_t(c)];
        autocorr(col.vec, col.nall, rc, m);
        for (int k = 1; k <= m; ++k) {
            r.cvec2[std::size_t(k)][std::size_t(c)] = rc[std::size_t(k)];
            r.confvec2[std::size_t(k)][std::size_t(c)] = bandHalfWidth(m, k);
        }
    }
    return r;
}

TarrayD columnSeries(const AutocorrResult& r, int c, bool band) {
    // A column out of range yields just slot 0, that is, an empty series.
    if (c < 1 || c > r.numcolumns) return TarrayD{0.0};
    const int m = r.clengths[std::size_t(c)];
    TarrayD v(std::size_t(m) + 1, 0.0);
    const TarrayDD& source = band ? r.confvec2 : r.cvec2;
    for (int k = 1; k <= m; ++k) v[std::size_t(k)] = source[std::size_t(k)][std::size_t(c)];
    return v;
}

}  // namespace autocorr
