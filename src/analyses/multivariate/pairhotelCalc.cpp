#include "analyses/multivariate/pairhotelCalc.h"

#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/linalg.h"
#include "core/specfun.h"

namespace pairhotel {

namespace {

// The work arrays of one T2, allocated once for the sign-change enumeration.
struct T2Work {
    int m = 0, N = 0;
    TarrayDD D, S, rhs;
    TarrayD mean;
};

// T2 = m dbar' S^-1 dbar of the differences w.D; false when S is singular.
bool hotellingT2(T2Work& w, double& T2) {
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
    }
    T2 = m * t;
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
    // The differences, each column divided by a power of two: T2 does not depend on the
    // columns' units, and the covariance matrix and its inverse then hold numbers near 1 at any
    // magnitude of the data.
    TarrayDD diff = newMatrix(ma, N);
    for (int k = 1; k <= ma; ++k)
        for (int c = 1; c <= N; ++c) diff[k][c] = x[g1[k - 1]][c] - x[g2[k - 1]][c];
    multivariate::scaleColumns(diff, ma, N);
    w.D = diff;
    double T2 = 0;
    if (!hotellingT2(w, T2)) {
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
            double t = 0;
            // Patterns that tie with the observed T2 (all signs changed gives the same T2) are
            // counted despite rounding; a pattern with a singular covariance is not counted.
            if (hotellingT2(w, t) && t >= T2 * (1 - 1e-12)) ++count;
        }
        r.exact = true;
        r.pExact = double(count) / double(B);
    }
    return r;
}

}  // namespace pairhotel
