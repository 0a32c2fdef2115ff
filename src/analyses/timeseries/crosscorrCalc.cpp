#include "analyses/timeseries/crosscorrCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/specfun.h"

namespace crosscorr {

void crosscorr(const TarrayD& y1, const TarrayD& y2, int nv1, int nv2, TarrayD& r, int rn,
               TarrayD& p) {
    rn = std::max(rn, 0);
    r.assign(std::size_t(2 * rn) + 2, 0.0);
    p.assign(std::size_t(2 * rn) + 2, 1.0);
    nv1 = std::min(nv1, sizeOf(y1));
    nv2 = std::min(nv2, sizeOf(y2));
    // Each series divided by its own power of two (exact; r does not depend on the scales), so
    // that S11 S22 neither underflows nor overflows for series near 1E-150 or 1E150.
    const int e1 = scaleExponentOf(y1, nv1), e2 = scaleExponentOf(y2, nv2);
    for (int L = -rn; L <= rn; ++L) {
        const std::size_t k = std::size_t(L + rn + 1);
        const int first = std::max(1, 1 - L), last = std::min(nv2, nv1 - L);
        int j = 0;
        double s1 = 0, s2 = 0;
        // Each series' range over the pairs: equal values have no spread, whatever residue their
        // sums about a rounded mean leave (series near 1E9).
        double lo1 = HUGE_VAL, hi1 = -HUGE_VAL, lo2 = HUGE_VAL, hi2 = -HUGE_VAL;
        for (int s = first; s <= last; ++s) {
            const double a = y1[std::size_t(s + L)], b = y2[std::size_t(s)];
            if (isMissing(a) || isMissing(b)) continue;
            s1 += std::ldexp(a, -e1);
            s2 += std::ldexp(b, -e2);
            lo1 = std::min(lo1, a);
            hi1 = std::max(hi1, a);
            lo2 = std::min(lo2, b);
            hi2 = std::max(hi2, b);
            ++j;
        }
        if (j == 0) {
            r[k] = 0;
            p[k] = 1;
            continue;
        }
        const double m1 = s1 / j, m2 = s2 / j;
        double s11 = 0, s22 = 0, s12 = 0;
        for (int s = first; s <= last; ++s) {
            const double a = y1[std::size_t(s + L)], b = y2[std::size_t(s)];
            if (isMissing(a) || isMissing(b)) continue;
            const double da = std::ldexp(a, -e1) - m1, db = std::ldexp(b, -e2) - m2;
            s11 += da * da;
            s22 += db * db;
            s12 += da * db;
        }
        // A series constant over the pairs has no correlation with anything.
        if (!(lo1 < hi1) || !(lo2 < hi2) || s11 == 0 || s22 == 0) {
            r[k] = missing;
            p[k] = missing;
            continue;
        }
        const double rr = s12 / std::sqrt(s11 * s22);
        r[k] = rr;
        const double t = rr * rr < 1 ? rr * std::sqrt((j - 2) / (1 - rr * rr)) : 999999.0;
        const double df = j - 2;
        p[k] = df > 0 ? betai(df / 2, 0.5, df / (df + t * t)) : 1.0;
    }
}

CrosscorrResult crosscorrelations(const Tcolumns& columns) {
    CrosscorrResult r;
    if (columns.numcolumns != 2) {
        r.error = "Two columns not selected";
        return r;
    }
    const Tcolumn& c1 = *columns.columnlist[0];
    const Tcolumn& c2 = *columns.columnlist[1];
    if (c1.n < 5 || c2.n < 5) {
        r.error = "Need at least five values";
        return r;
    }
    r.cn = std::max(c1.n, c2.n) / 2;
    crosscorr(c1.vec, c2.vec, c1.nall, c2.nall, r.cvec, r.cn, r.p);
    return r;
}

}  // namespace crosscorr
