#include "analyses/multivariate/twowayanosimNorepCalc.h"

#include "analyses/multivariate/anosimCalc.h"
#include "core/random.h"
#include "core/resampling.h"

namespace twowayanosimnorep {

QString check(const Tmyarray& a) {
    // Three rows are needed; the refusal keeps the program's fixed text.
    if (a.numrows < 3) return "At least 2 rows required";
    if (a.numgroups != 2) return "Two group columns required";
    if (a.numgroups1 < 3 || a.numgroups2 < 3) return "At least 3 levels required for each factor";
    for (int i = 1; i <= a.numrows; ++i) {
        const int ga = a.group1nums[std::size_t(i)], gb = a.group2nums[std::size_t(i)];
        if (ga < 1 || ga > a.numgroups1 || gb < 1 || gb > a.numgroups2)
            return "Group column can not contain unknown values";
    }
    if (a.numgroups1 * a.numgroups2 != a.numrows)
        return "There must be one row for each group combination";
    // The right total is not enough: a doubled cell would hide an empty one.
    std::vector<char> seen(std::size_t(a.numrows), 0);
    for (int i = 1; i <= a.numrows; ++i) {
        const std::size_t cell = std::size_t((a.group1nums[std::size_t(i)] - 1) * a.numgroups2 +
                                             a.group2nums[std::size_t(i)] - 1);
        if (seen[cell]) return "There must be one row for each group combination";
        seen[cell] = 1;
    }
    return QString();
}

namespace {

// Spearman's rho of two rank columns of K entries (no correction for ties).
double norepSpearman(const double* x, const double* y, int K) {
    double s = 0.0;
    for (int k = 0; k < K; ++k) s += (x[k] - y[k]) * (x[k] - y[k]);
    return 1.0 - 6.0 * s / (double(K) * (double(K) * K - 1.0));
}

// Mean rho over every two of the nw rank columns (each K long, stored one after another).
double norepMeanRho(const std::vector<double>& table, int K, int nw) {
    double s = 0.0;
    for (int i = 1; i < nw; ++i)
        for (int j = 0; j < i; ++j)
            s += norepSpearman(&table[std::size_t(i) * K], &table[std::size_t(j) * K], K);
    return s / (nw * (nw - 1) / 2.0);
}

// The test of the factor whose n levels are compared inside each of the nw levels of the other.
// cell(t, w) is the row of tested level t and other level w. false after a distance error.
bool norepFactor(const Tmyarray& a, SimilarityIndex index, int P, const MeasureOptions& options,
                 int n, int nw, const std::function<int(int, int)>& cell, const Progress& progress,
                 int stage, double& R, double& p) {
    const bool square =
        index == SimilarityIndex::UserDistance || index == SimilarityIndex::UserSimilarity;
    const int K = n * (n - 1) / 2;
    // The ranked lower triangle of every level's distances, pair order (2,1), (3,1), (3,2), ...
    std::vector<double> ranks(std::size_t(K) * nw), permuted(std::size_t(K) * nw);
    TarrayI rows(std::size_t(n) + 1, 0);
    for (int w = 1; w <= nw; ++w) {
        for (int t = 1; t <= n; ++t) rows[std::size_t(t)] = cell(t, w);
        const Tmyarray sub = anosim::subarray(a, rows, n, square);
        anosim::RankedPairs ranked;
        if (!anosim::rankeddistances(index, sub, n, sub.numcolumns, options, ranked)) return false;
        std::copy(ranked.ranks.begin(), ranked.ranks.end(),
                  ranks.begin() + std::ptrdiff_t(w - 1) * K);
    }
    R = norepMeanRho(ranks, K, nw);

    // Every level's order vector step: n transpositions, the row of level t then at order[t]
    // (at[] is the inverse: the level whose row is at each position).
    TarrayI order(std::size_t(n) + 1, 0), at(std::size_t(n) + 1, 0);
    for (int t = 1; t <= n; ++t) order[std::size_t(t)] = t;
    const auto shuffle = [&](Ran1Stream& random) {
        for (int t = 1; t <= n; ++t) {
            const int x = random.below(n) + 1;
            const int y = random.below(n) + 1;
            std::swap(order[std::size_t(x)], order[std::size_t(y)]);
        }
        for (int t = 1; t <= n; ++t) at[std::size_t(order[std::size_t(t)])] = t;
    };
    // A fixed measure gives the reordered rows the distances of the original ones, so the ranks
    // of the reordered matrix are the original ranks moved along: the same numbers as measuring
    // and ranking anew, without the work.
    const auto moveRanks = [&](int w) {
        const double* from = &ranks[std::size_t(w) * K];
        double* to = &permuted[std::size_t(w) * K];
        for (int i = 2; i <= n; ++i)
            for (int j = 1; j < i; ++j) {
                int u = at[std::size_t(i)], v = at[std::size_t(j)];
                if (u < v) std::swap(u, v);
                to[(i - 1) * (i - 2) / 2 + j - 1] = from[(u - 1) * (u - 2) / 2 + v - 1];
            }
    };
    // A measure that draws random numbers gives other distances for the reordered rows and
    // advances ran1 as it measures: the level is measured and ranked anew, its draws after the
    // shuffle's, as the steps have them.
    const auto remeasure = [&](int w) {
        for (int r = 1; r <= n; ++r) rows[std::size_t(r)] = cell(at[std::size_t(r)], w + 1);
        const Tmyarray sub = anosim::subarray(a, rows, n, square);
        anosim::RankedPairs ranked;
        if (!anosim::rankeddistances(index, sub, n, sub.numcolumns, options, ranked)) return false;
        std::copy(ranked.ranks.begin(), ranked.ranks.end(),
                  permuted.begin() + std::ptrdiff_t(w) * K);
        return true;
    };
    // The mean of the rho is a sum over pairs of levels in one order, yet other rank tables
    // equal in exact arithmetic round otherwise; each rho lies within [-1, 1] and carries some
    // units in the last place of 1, and so does their mean per pair of levels.
    const double threshold = lowestTie(R, roundingOf(2.0, 8.0 + nw * (nw - 1) / 2.0));
    const bool draws = anosim::measureDraws(index, options);
    int count = 0;
    for (int k = 1; k <= P; ++k) {
        if (k % progressInterval == 0) reportProgress(progress, (long long)stage * P + k, 2LL * P);
        for (int w = 0; w < nw; ++w) {
            {
                // Closed before a measure that draws takes ran1 itself.
                Ran1Stream random;
                shuffle(random);
            }
            if (!draws)
                moveRanks(w);
            else if (!remeasure(w))
                return false;
        }
        if (norepMeanRho(permuted, K, nw) >= threshold) ++count;
    }
    p = (count + 1.0) / (P + 1.0);
    return true;
}

}  // namespace

NorepResult twowayanosimNorep(const Tmyarray& a, SimilarityIndex index, int P,
                              const std::function<MeasureOptions()>& options,
                              const Progress& progress) {
    NorepResult r;
    r.P = P;
    const int na = a.numgroups1, nb = a.numgroups2;
    // cells[(ga - 1) * nb + gb - 1] is the row of the combination (ga, gb).
    std::vector<int> cells(std::size_t(na) * nb, 0);
    for (int i = 1; i <= a.numrows; ++i)
        cells[std::size_t((a.group1nums[std::size_t(i)] - 1) * nb + a.group2nums[std::size_t(i)] -
                          1)] = i;
    const MeasureOptions measure = options ? options() : MeasureOptions{};
    if (!norepFactor(
            a, index, P, measure, na, nb,
            [&](int t, int w) { return cells[std::size_t((t - 1) * nb + w - 1)]; }, progress, 0,
            r.RA, r.pA)) {
        r.error = measureFailureText;
        return r;
    }
    if (!norepFactor(
            a, index, P, measure, nb, na,
            [&](int t, int w) { return cells[std::size_t((w - 1) * nb + t - 1)]; }, progress, 1,
            r.RB, r.pB))
        r.error = measureFailureText;
    return r;
}

}  // namespace twowayanosimnorep
