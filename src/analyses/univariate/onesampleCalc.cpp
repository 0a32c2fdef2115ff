#include "analyses/univariate/onesampleCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/univariate/signedRankCalc.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/specfun.h"

namespace onesample {

namespace {

double sumOfSquares(const TarrayD& x, double m) {
    double ss = 0.0;
    for (int i = 1; i <= sizeOf(x); ++i) ss += (x[i] - m) * (x[i] - m);
    return ss;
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
    r.mean = mean(x);
    const double s = std::sqrt(sumOfSquares(x, r.mean) / (N - 1));
    if (s == 0.0) {
        r.zeroVariance = true;
        return r;
    }
    const double se = s / std::sqrt(double(N));
    double t975 = 0.0;
    tinv(0.975, N - 1, t975);
    const double h = t975 * se;
    r.confLo = r.mean - h;
    r.confHi = r.mean + h;
    r.diff = std::fabs(r.mean - mu0);
    r.diffLo = r.diff - h;
    r.diffHi = r.diff + h;
    r.t = (r.mean - mu0) / se;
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
    r.mean = mean(x);
    const double s = std::sqrt(sumOfSquares(x, r.mean) / (N - 1));
    if (s == 0.0) {
        r.zeroVariance = true;
        return r;
    }
    r.z = (x0 - r.mean) / s;
    r.pz = erfcc(std::fabs(r.z) / std::sqrt(2.0));
    r.t = (x0 - r.mean) / (s * std::sqrt((N + 1.0) / N));
    r.pt = studentP(r.t, N - 1);
    return r;
}

}  // namespace onesample
