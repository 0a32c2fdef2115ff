#include "analyses/multivariate/pairhotelCalc.h"

#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/linalg.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/specfun.h"

namespace pairhotel {

namespace {

// The work arrays of one T2, allocated once for the sign-change enumeration. size[k][c] is the
// magnitude that difference D[k][c] was formed from (|x1| + |x2|, in the scaled column's units):
// its rounding is some units in the last place of that, whatever its sign.
struct T2Work {
    int m = 0, N = 0;
    TarrayDD D, S, rhs, size;
    TarrayD mean, solved;
};

// T2 = m dbar' S^-1 dbar of the differences w.D; false when S is singular. rounding receives
// the rounding that T2 carries from what it was formed from, to first order, with w = S^-1 dbar:
// - a change delta of the differences (the rounding of the data they were taken from, some
//   units in the last place of size) moves T2 by 2 m w' (mean of delta) - m w' dS w, where
//   dS = sum over k of (delta_k dev_k' + dev_k delta_k') / (m - 1), dev_k = D_k - dbar;
// - the sums of dbar (m terms) and of S, and the inversion (which acts as a change of some N
//   units in the last place of the products behind S), move it by m w' E w.
// These are the rounding of this pattern's own sums, not a worst case over the patterns.
bool hotellingT2(T2Work& w, double& T2, double& rounding) {
    const int m = w.m, N = w.N;
    for (int c = 1; c <= N; ++c) {
        double s = 0;
        for (int k = 1; k <= m; ++k) s += w.D[k][c];
        w.mean[c] = s / m;
    }
    for (int a = 1; a <= N; ++a)
        for (int b = 1; b <= N; ++b) {
            double s = 0;
            for (int k = 1; k <= m; ++k) s += (w.D[k][a] - w.mean[a]) * (w.D[k][b] - w.mean[b]);
            w.S[a][b] = s / (m - 1);
        }
    int error = 0;
    gaussj(w.S, N, w.rhs, 1, error, true);
    if (error != 0) return false;
    double t = 0;
    for (int a = 1; a <= N; ++a) {
        double wa = 0;
        for (int b = 1; b <= N; ++b) wa += w.S[a][b] * w.mean[b];
        t += wa * w.mean[a];
        w.solved[a] = wa;
    }
    T2 = m * t;
    double meanPart = 0, dataPart = 0, sumsPart = 0;
    for (int c = 1; c <= N; ++c) {
        double size = 0, absSum = 0;
        for (int k = 1; k <= m; ++k) {
            size += w.size[k][c];
            absSum += std::fabs(w.D[k][c]);
        }
        meanPart += std::fabs(w.solved[c]) * (boundUnits * size + double(m) * absSum) / m;
    }
    for (int k = 1; k <= m; ++k) {
        double moved = 0, along = 0, absAlong = 0;
        for (int c = 1; c <= N; ++c) {
            const double dev = w.D[k][c] - w.mean[c];
            moved += std::fabs(w.solved[c]) * w.size[k][c];
            along += w.solved[c] * dev;
            absAlong += std::fabs(w.solved[c]) * std::fabs(dev);
        }
        dataPart += moved * std::fabs(along);
        sumsPart += absAlong * absAlong;
    }
    const double slack =
        2 * meanPart + (2 * boundUnits * dataPart + (boundUnits + m + N) * sumsPart) / (m - 1);
    rounding = roundingOf(m * slack, 1.0).slack;
    return true;
}

}  // namespace

PairhotelResult pairhotel(const TarrayDD& x, int M, int N, const TarrayI& groups, int G) {
    PairhotelResult r;
    r.N = N;
    if (M < 4 || N < 2) {
        r.error = "At least 4 rows and 2 columns required";
        return r;
    }
    std::vector<int> g1, g2;
    for (int i = 1; i <= M; ++i) {
        if (groups[i] == 1) g1.push_back(i);
        if (groups[i] == 2) g2.push_back(i);
    }
    const int ma = int(g1.size()), mb = int(g2.size());
    if (ma <= 1 || mb <= 1 || G != 2) {
        r.error = "Two groups not properly identified";
        return r;
    }
    if (ma != mb) {
        r.error = "Two groups have unequal number of rows";
        return r;
    }
    if (N >= ma) {
        r.error = "Need more cases than variables";
        return r;
    }
    for (int k = 0; k < ma; ++k)
        for (int c = 1; c <= N; ++c)
            if (x[g1[k]][c] == missing || x[g2[k]][c] == missing) {
                r.error = "Missing values not supported";
                return r;
            }
    r.pairs = ma;
    T2Work w;
    w.m = ma;
    w.N = N;
    w.D = newMatrix(ma, N);
    w.S = newMatrix(N, N);
    w.rhs = newMatrix(N, 1);
    w.mean = newVector(N);
    w.solved = newVector(N);
    // The differences, each column divided by a power of two: T2 does not depend on the
    // columns' units, and the covariance matrix and its inverse then hold numbers near 1 at any
    // magnitude of the data.
    TarrayDD diff = newMatrix(ma, N);
    w.size = newMatrix(ma, N);
    for (int k = 1; k <= ma; ++k)
        for (int c = 1; c <= N; ++c) {
            const double a = x[g1[k - 1]][c], b = x[g2[k - 1]][c];
            diff[k][c] = a - b;
            w.size[k][c] = std::fabs(a) + std::fabs(b);
        }
    const TarrayI e = multivariate::scaleColumns(diff, ma, N);
    for (int k = 1; k <= ma; ++k)
        for (int c = 1; c <= N; ++c) w.size[k][c] = std::ldexp(w.size[k][c], -e[c]);
    w.D = diff;
    double T2 = 0, T2rounding = 0;
    if (!hotellingT2(w, T2, T2rounding)) {
        r.singular = true;
        return r;
    }
    r.T2 = T2;
    r.df1 = N;
    r.df2 = ma - N;
    r.F = double(ma - N) * T2 / (double(N) * (ma - 1));
    r.p = betai(r.df2 / 2.0, r.df1 / 2.0, r.df2 / (r.df2 + r.df1 * r.F));

    if (ma <= maxExactPairs) {
        const long long B = 1LL << ma;
        long long count = 0;
        for (long long s = 0; s < B; ++s) {
            for (int k = 1; k <= ma; ++k) {
                const double sign = (s >> (k - 1)) & 1 ? -1.0 : 1.0;
                for (int c = 1; c <= N; ++c) w.D[k][c] = sign * diff[k][c];
            }
            double t = 0, rounding = 0;
            // Patterns whose T2 equals the observed one in exact arithmetic (all signs changed,
            // or the signs of equal differences exchanged) count however their sums were
            // ordered: the slack is the rounding both carry. A pattern with a singular
            // covariance is not counted.
            if (hotellingT2(w, t, rounding) &&
                notBelow(t, T2, roundingSlack(rounding + T2rounding)))
                ++count;
        }
        r.exact = true;
        r.pExact = double(count) / double(B);
    }
    return r;
}

}  // namespace pairhotel
