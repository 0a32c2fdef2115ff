#include "analyses/univariate/onesampleCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/univariate/signedRankCalc.h"
#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/specfun.h"

namespace onesample {

namespace {

// The sample divided by the power of two that brings its largest magnitude below 1 (exact): the
// sum of squares about the mean neither overflows (values near 1E155 or 1E300) nor underflows
// (near 1E-170). t, z and their p do not depend on the scale and are formed from the scaled
// sums; the mean and the intervals are scaled back, "?" beyond the double range.
struct Spread {
    ScaledColumn c;
    double s = 0.0;       // the standard deviation of the scaled values
    bool varies = false;  // the values are not all equal
};

Spread spreadOf(const TarrayD& x) {
    Spread r;
    const int N = sizeOf(x);
    r.c = scaledColumn(x, N);
    long double ss = 0.0L;
    for (int i = 1; i <= N; ++i) {
        const long double d = std::ldexp(x[i], -r.c.e) - r.c.mean;
        ss += d * d;
    }
    for (int i = 2; i <= N && !r.varies; ++i) r.varies = x[i] != x[1];
    r.s = std::sqrt(double(ss) / (N - 1));
    return r;
}

// A value v of the data's units on the scale of the sample (2^-e), where it may be far larger or
// smaller than the sample's values.
double onScale(double v, int e) {
    return std::ldexp(v, -e);
}

double studentP(double t, double df) {
    return betai(df / 2.0, 0.5, df / (df + t * t));
}

}  // namespace

TTestResult ttest(const TarrayD& x, double mu0) {
    TTestResult r;
    const int N = sizeOf(x);
    r.N = N;
    if (N < 2) return r;
    const Spread sp = spreadOf(x);
    const int e = sp.c.e;
    r.mean = scaledOrNan(sp.c.mean, e);
    if (!sp.varies || !(sp.s > 0.0)) {
        r.zeroVariance = true;
        return r;
    }
    const double se = sp.s / std::sqrt(double(N));
    double t975 = 0.0;
    tinv(0.975, N - 1, t975);
    const double h = t975 * se;
    const double diff = sp.c.mean - onScale(mu0, e);
    r.confLo = scaledOrNan(sp.c.mean - h, e);
    r.confHi = scaledOrNan(sp.c.mean + h, e);
    if (std::isfinite(diff)) {
        r.diff = scaledOrNan(std::fabs(diff), e);
        r.diffLo = scaledOrNan(std::fabs(diff) - h, e);
        r.diffHi = scaledOrNan(std::fabs(diff) + h, e);
    }
    // A given mean far beyond the sample's scale: the difference in the data's units, where
    // the interval's half-width no longer counts.
    if (std::isnan(r.diff) && std::isfinite(r.mean - mu0)) {
        const double d = std::fabs(r.mean - mu0), hu = scaledOrNan(h, e);
        r.diff = d;
        r.diffLo = d - (std::isnan(hu) ? 0.0 : hu);
        r.diffHi = d + (std::isnan(hu) ? 0.0 : hu);
    }
    r.t = diff / se;
    r.p = studentP(r.t, N - 1);
    return r;
}

WilcoxonResult wilcoxontest(const TarrayD& x, double m0) {
    WilcoxonResult r;
    r.median = median(x);
    TarrayD d{0.0}, scale{0.0};
    for (int i = 1; i <= sizeOf(x); ++i)
        if (x[i] != m0) {
            d.push_back(x[i] - m0);
            scale.push_back(std::max(std::fabs(x[i]), std::fabs(m0)));
        }
    r.n = sizeOf(d);
    if (r.n < 1) return r;
    const signedrank::SignedRanks ranks = signedrank::signedRanks(d, scale);
    r.W = ranks.W;
    r.z = ranks.z;
    r.p = ranks.p;
    r.exact = r.n <= exactLimit;
    if (r.exact) r.exactP = signedrank::exactP(ranks);
    return r;
}

SingleCaseResult singletest(const TarrayD& x, double x0) {
    SingleCaseResult r;
    const int N = sizeOf(x);
    if (N < 2) return r;
    const Spread sp = spreadOf(x);
    r.mean = scaledOrNan(sp.c.mean, sp.c.e);
    if (!sp.varies || !(sp.s > 0.0)) {
        r.zeroVariance = true;
        return r;
    }
    const double d = onScale(x0, sp.c.e) - sp.c.mean;
    r.z = d / sp.s;
    r.pz = erfcc(std::fabs(r.z) / std::sqrt(2.0));
    r.t = d / (sp.s * std::sqrt((N + 1.0) / N));
    r.pt = studentP(r.t, N - 1);
    return r;
}

}  // namespace onesample
