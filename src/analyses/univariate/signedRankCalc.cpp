#include "analyses/univariate/signedRankCalc.h"

#include <algorithm>
#include <vector>

#include "core/descriptive.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace signedrank {

SignedRanks signedRanks(const TarrayD& d, const TarrayD& scale) {
    SignedRanks r;
    const int n = int(d.size()) - 1;
    r.n = std::max(n, 0);
    if (n < 1) return r;
    TarrayD absd(std::size_t(n) + 1, 0.0);
    r.signs = absd;
    for (int i = 1; i <= n; ++i) {
        absd[i] = std::fabs(d[i]);
        r.signs[i] = d[i] < 0.0 ? -1.0 : 1.0;
    }
    // Tied |d| compare as equal in the sort too, so that they keep the order the exact values
    // give them: the Monte Carlo test reverses signs in this order.
    // Each |d| carries some units in the last place of the values it was formed from (and of
    // itself), not a fixed fraction of them: at 1.7E9 1E-12 would tie differences a millisecond
    // apart.
    TarrayD sortedRounding(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        sortedRounding[i] =
            roundingOf((std::size_t(i) < scale.size() ? std::fabs(scale[i]) : 0.0) + absd[i]).slack;
    heapsort2Rounded(n, absd, r.signs, sortedRounding);
    crankRounded(n, absd, r.tieSum, sortedRounding);
    r.ranks = std::move(absd);
    for (int i = 1; i <= n; ++i) (r.signs[i] < 0.0 ? r.tMinus : r.tPlus) += r.ranks[i];
    r.W = std::max(r.tPlus, r.tMinus);
    const double en = n;
    const double mu = en * (en + 1.0) / 4.0;
    const double sigma = std::sqrt(en * (en + 1.0) * (2.0 * en + 1.0) / 24.0 - r.tieSum / 48.0);
    r.z = (r.W - mu) / sigma;
    r.p = erfcc(std::fabs(r.z) / std::sqrt(2.0));
    return r;
}

double exactP(const SignedRanks& r) {
    const int n = r.n;
    if (n < 1 || n > 62) return NAN;
    // Twice a mid-rank is a whole number; count[s] = patterns whose positive ranks sum to s/2.
    long long total2 = 0;
    std::vector<int> twice(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        twice[i] = int(std::lround(2.0 * r.ranks[i]));
        total2 += twice[i];
    }
    std::vector<double> count(std::size_t(total2) + 1, 0.0);
    count[0] = 1.0;
    long long reach = 0;
    for (int i = 1; i <= n; ++i) {
        for (long long s = reach; s >= 0; --s)
            if (count[s] != 0.0) count[s + twice[i]] += count[s];
        reach += twice[i];
    }
    const long long w2 = std::llround(2.0 * r.W);
    double hits = 0.0;
    for (long long s = 0; s <= total2; ++s)
        if (std::max(s, total2 - s) >= w2) hits += count[s];
    return hits / std::ldexp(1.0, n);
}

}  // namespace signedrank
