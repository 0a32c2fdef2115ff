#include "analyses/univariate/pairwiseCalc.h"

#include <algorithm>

#include "core/distributions.h"
#include "core/resampling.h"

namespace pairwise {

PairTable newPairTable(int k) {
    PairTable t;
    t.k = std::max(k, 0);
    t.p = newMatrix(t.k, t.k, NAN);
    t.bonfP = t.p;
    t.stat = t.p;
    t.seqbonf.assign(std::size_t(t.k) + 1, std::vector<bool>(std::size_t(t.k) + 1, false));
    return t;
}

void setPair(PairTable& t, int i, int j, double p, double stat) {
    const double pairs = double(t.k) * (t.k - 1) / 2.0;
    const double bonf = std::min(1.0, p * pairs);
    t.p[i][j] = t.p[j][i] = p;
    t.bonfP[i][j] = t.bonfP[j][i] = std::isnan(p) ? NAN : bonf;
    t.stat[i][j] = t.stat[j][i] = stat;
}

void seqbonferroni(PairTable& t) {
    const int k = t.k;
    for (auto& row : t.seqbonf) std::fill(row.begin(), row.end(), false);
    const int K = k * (k - 1) / 2;
    for (int l = 0; l < K; ++l) {
        int bi = 0, bj = 0;
        double best = NAN;
        for (int i = 1; i <= k; ++i)
            for (int j = 1; j < i; ++j) {
                const double p = t.p[i][j];
                if (t.seqbonf[i][j] || std::isnan(p)) continue;
                // The smallest p, the first of equal ones. Which of two p values within
                // rounding of each other is taken first does not change the pairs marked: the
                // later one meets a larger threshold, 0.05 / (K - l - 1), and is marked
                // whenever the first is (unless a threshold falls between them, which no slack
                // settles). So no slack is allowed: the order among p values is the order of
                // their doubles, and exactly equal ones keep the first.
                if (bi == 0 || clearlyBelow(p, best, roundingSlack(0.0))) {
                    bi = i;
                    bj = j;
                    best = p;
                }
            }
        if (bi == 0 || !(best < 0.05 / (K - l))) return;
        t.seqbonf[bi][bj] = t.seqbonf[bj][bi] = true;
    }
}

TukeyTable tukey(const TarrayD& means, int k, double mse, double n, double df) {
    TukeyTable t;
    t.k = std::max(k, 0);
    t.q = newMatrix(t.k, t.k, NAN);
    t.p = t.q;
    if (!(mse > 0.0) || !(n > 0.0)) return t;
    const double scale = std::sqrt(mse / n);
    for (int i = 1; i <= t.k; ++i)
        for (int j = i + 1; j <= t.k; ++j) {
            const double q = std::fabs(means[i] - means[j]) / scale;
            int ifault = 0;
            const double p = 1.0 - ptukey(q, df, k, ifault);
            t.q[i][j] = t.q[j][i] = q;
            t.p[i][j] = t.p[j][i] = ifault == 0 ? p : NAN;
        }
    return t;
}

}  // namespace pairwise
