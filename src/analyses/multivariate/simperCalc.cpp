/*
 * Splits the average dissimilarity between groups of rows into one share per column. check() comes
 * first: it guarantees the group numbers and complete values that simper() uses without testing.
 * simper() prepares the row sums, adds the column terms over the wanted row pairs, divides by the
 * number of pairs and ranks the columns. Alongside each sum it carries a magnitude that tells the
 * ranking how much of a difference may be mere rounding.
 */
#include "analyses/multivariate/simperCalc.h"

#include <cmath>

#include "core/descriptive.h"
#include "core/resampling.h"

namespace simper {

QString check(const Tmyarray& a) {
    if (a.numrows < 4 || a.numcolumns < 2) return "Must have at least 4 rows and 2 columns";
    if (a.numgroups1 < 2) return "Must have at least two groups";
    for (int i = 1; i <= a.numrows; ++i) {
        // Group numbers index the size table in simper(), whose entries run up to numgroups1.
        const int g = a.group1nums[std::size_t(i)];
        if (g < 1 || g > a.numgroups1) return "Group column can not contain unknown values";
        for (int j = 1; j <= a.numcolumns; ++j)
            if (a.arr[std::size_t(i)][std::size_t(j)] == missing)
                return "Missing values not supported";
    }
    return QString();
}

namespace {

// Sum over rows j of group g and k of group h of the column terms, added into c[1..n], and of
// the magnitudes each term was formed from, added into mag[1..n]: a term of values near 1E6
// carries their rounding however small it is (S and A are the rows' sums and sums of
// magnitudes, Q their sums of squares).
void addGroupPairTerms(const Tmyarray& a, Measure measure, int g, int h, const TarrayD& S,
                       const TarrayD& A, const TarrayD& Q, TarrayD& c, TarrayD& mag) {
    const int n = a.numcolumns;
    for (int j = 1; j <= a.numrows; ++j) {
        if (a.group1nums[std::size_t(j)] != g) continue;
        const TarrayD& xj = a.arr[std::size_t(j)];
        for (int k = 1; k <= a.numrows; ++k) {
            if (a.group1nums[std::size_t(k)] != h) continue;
            const TarrayD& xk = a.arr[std::size_t(k)];
            const double s = S[std::size_t(j)] + S[std::size_t(k)];
            const double q = Q[std::size_t(j)] * Q[std::size_t(k)];
            for (int i = 1; i <= n; ++i) {
                const double u = xj[std::size_t(i)], v = xk[std::size_t(i)];
                double t = 0.0, m = 0.0;
                switch (measure) {
                    case Measure::BrayCurtis:
                        // Two rows whose sums add to 0 contribute nothing, yet the pair still
                        // counts in the average. Otherwise, values 6 and 2 in non-negative rows
                        // that each sum to 10 give 100 * 4 / 20 = 20, with a magnitude of (800 +
                        // 20 * 20) / 20 = 60.
                        if (s != 0.0) {
                            t = 100.0 * std::abs(u - v) / s;
                            m = (100.0 * (std::fabs(u) + std::fabs(v)) +
                                 std::fabs(t) * (A[std::size_t(j)] + A[std::size_t(k)])) /
                                std::fabs(s);
                        }
                        break;
                    case Measure::Euclidean:
                        // No root is taken, so the terms of a row pair sum to the squared
                        // distance. For 1000001 and 1000000 the term is 1 but its magnitude is
                        // 4000003, since the small difference carries the rounding of large
                        // values.
                        t = (u - v) * (u - v);
                        m = 2.0 * std::fabs(u - v) * (std::fabs(u) + std::fabs(v)) + t;
                        break;
                    case Measure::Cosine:
                        t = q == 0.0 ? 0.0 : u * v / std::sqrt(q);
                        m = std::fabs(t);
                        break;
                    case Measure::Chord:
                        // Both rows are scaled to unit length first; a row of zeros cannot be
                        // scaled, so its pairs add nothing.
                        if (q > 0.0) {
                            const double x = u / std::sqrt(Q[std::size_t(j)]);
                            const double y = v / std::sqrt(Q[std::size_t(k)]);
                            t = (x - y) * (x - y);
                            m = 2.0 * std::fabs(x - y) * (std::fabs(x) + std::fabs(y)) + t;
                        }
                        break;
                }
                c[std::size_t(i)] += t;
                mag[std::size_t(i)] += m;
            }
        }
    }
}

}  // namespace

// Missing values are not skipped here, and a group without rows gives 0 / 0, which is NaN.
double meanabund(const Tmyarray& a, int i, int g) {
    double sum = 0.0;
    int count = 0;
    for (int r = 1; r <= a.numrows; ++r)
        if (a.group1nums[std::size_t(r)] == g) {
            sum += a.arr[std::size_t(r)][std::size_t(i)];
            ++count;
        }
    return sum / count;
}

SimperResult simper(const Tmyarray& a, Measure measure, int g, int h, bool pooled) {
    SimperResult r;
    const int m = a.numrows, n = a.numcolumns, ng = a.numgroups1;
    // Pooling ignores g and h, so equal groups matter only without it. On this return delta stays
    // NaN and the lists stay empty.
    if (!pooled && g == h) {
        r.error = "Please select two different groups";
        return r;
    }
    TarrayD S(std::size_t(m) + 1, 0.0), A(std::size_t(m) + 1, 0.0), Q(std::size_t(m) + 1, 0.0);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= n; ++i) {
            const double x = a.arr[std::size_t(j)][std::size_t(i)];
            S[std::size_t(j)] += x;
            A[std::size_t(j)] += std::fabs(x);
            Q[std::size_t(j)] += x * x;
        }
    std::vector<int> size(std::size_t(ng) + 1, 0);
    for (int j = 1; j <= m; ++j) size[std::size_t(a.group1nums[std::size_t(j)])]++;
    r.contribution.assign(std::size_t(n) + 1, 0.0);
    TarrayD mag(std::size_t(n) + 1, 0.0);
    double pairs = 0.0;
    if (pooled) {
        // Each pair of different groups is visited once: with three groups, (2,1), (3,1) and
        // (3,2). Sizes 2, 3 and 4 give 6 + 8 + 12 = 26 row pairs of equal weight, so large groups
        // count for more.
        for (int p = 2; p <= ng; ++p)
            for (int q = 1; q < p; ++q) {
                addGroupPairTerms(a, measure, p, q, S, A, Q, r.contribution, mag);
                pairs += double(size[std::size_t(p)]) * size[std::size_t(q)];
            }
        for (int p = 1; p <= ng; ++p) r.groups.push_back(p);
    } else {
        addGroupPairTerms(a, measure, g, h, S, A, Q, r.contribution, mag);
        pairs = double(size[std::size_t(g)]) * size[std::size_t(h)];
        r.groups = {g, h};
    }
    r.delta = 0.0;
    for (int i = 1; i <= n; ++i) {
        r.contribution[std::size_t(i)] /= pairs;
        r.delta += r.contribution[std::size_t(i)];
    }
    // Decreasing contribution: ascending on the negated values, the column numbers alongside.
    TarrayD key(std::size_t(n) + 1, 0.0), index(std::size_t(n) + 1, 0.0);
    TarrayD keyScale(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        key[std::size_t(i)] = -r.contribution[std::size_t(i)];
        index[std::size_t(i)] = i;
        // The magnitudes are sums over the same pairs, so they are divided too, to be on the scale
        // of the keys.
        keyScale[std::size_t(i)] = roundingOf(mag[std::size_t(i)] / pairs).slack;
    }
    // Contributions equal in exact arithmetic keep the order the exact values give them: each
    // is tied within 8 units in the last place of the magnitudes its terms were formed from.
    heapsort2Rounded(n, key, index, keyScale);
    // The order holds 1-based column numbers, while contribution itself stays in column order.
    for (int i = 1; i <= n; ++i) r.order.push_back(int(index[std::size_t(i)]));
    return r;
}

}  // namespace simper
