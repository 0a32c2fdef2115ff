#include "analyses/multivariate/pcoCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/descriptive.h"
#include "core/linalg.h"

namespace pco {

const QStringList& exponentNames() {
    static const QStringList names = {"c=1", "c=2", "c=4", "c=6"};
    return names;
}

int exponentAt(int item) {
    static const int exponents[] = {1, 2, 4, 6};
    return exponents[item < 0 || item > 3 ? 1 : item];
}

void transform(TarrayDD& A) {
    const int n = int(A.size()) - 1;
    if (n < 1) return;
    TarrayD rowmean(std::size_t(n) + 1, 0.0), colmean(std::size_t(n) + 1, 0.0);
    double grand = 0.0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            rowmean[std::size_t(i)] += A[std::size_t(i)][std::size_t(j)];
            colmean[std::size_t(j)] += A[std::size_t(i)][std::size_t(j)];
        }
    }
    for (int i = 1; i <= n; ++i) {
        rowmean[std::size_t(i)] /= n;
        colmean[std::size_t(i)] /= n;
        grand += rowmean[std::size_t(i)];
    }
    grand /= n;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            A[std::size_t(i)][std::size_t(j)] +=
                -rowmean[std::size_t(i)] - colmean[std::size_t(j)] + grand;
}

namespace {

// x^c for a whole c >= 1, exact in sign for negative x.
double ipow(double x, int c) {
    double r = x;
    for (int k = 1; k < c; ++k) r *= x;
    return r;
}

// Sets the eigenvalues d[1..n] that are rounding noise next to the largest to 0 (noiseUlps).
// The order stays descending: noise lies between the positive and the negative eigenvalues.
void zeroRoundingNoise(TarrayD& d, int n) {
    double largest = 0.0;
    for (int k = 1; k <= n; ++k) largest = std::max(largest, std::fabs(d[std::size_t(k)]));
    const double noise = noiseUlps * n * std::numeric_limits<double>::epsilon() * largest;
    for (int k = 1; k <= n; ++k)
        if (std::fabs(d[std::size_t(k)]) <= noise) d[std::size_t(k)] = 0.0;
}

}  // namespace

PcoResult pcoa(const Tmyarray& a, SimilarityIndex index, int c, const MeasureOptions& options,
               const Progress& progress) {
    PcoResult r;
    const int M = a.numrows;
    r.M = M;
    int err = 0;
    computeDistance(index, a, r.carr, M, a.numcolumns, err, options);
    if (err) {
        r.error = measureFailureText;
        return r;
    }

    // The distances are divided by the power of two that brings the largest below 1 (exact),
    // so that their powers neither underflow for data near 1E-150 nor overflow for data near
    // 1E150 (c = 6 of distances near 1E60): the eigenvectors do not depend on the scale, and
    // the eigenvalues are those of the scaled distances times 2^(c e).
    double big = 0.0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j)
            big = std::max(big, std::fabs(r.carr[std::size_t(i)][std::size_t(j)]));
    const int e = scaleExponent(big);
    TarrayDD A(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j)
            A[std::size_t(i)][std::size_t(j)] =
                -0.5 * ipow(std::ldexp(r.carr[std::size_t(i)][std::size_t(j)], -e), c);
    transform(A);

    // Only the axes that can be listed need their vectors.
    const int naxes = std::min(M, a.numcolumns);
    r.d.assign(std::size_t(M) + 1, 0.0);
    r.v.assign(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    symeigenLeading(A, M, naxes, r.d, r.v, progress);
    zeroRoundingNoise(r.d, M);

    double total = 0.0;
    for (int k = 1; k <= M; ++k) total += std::fabs(r.d[std::size_t(k)]);
    if (total == 0.0) {
        r.zeroTotal = true;
        return r;
    }
    r.naxes = naxes;
    // The limit of the axis lists holds for the eigenvalues of the scaled distances, so that
    // the same data give the same axes at any magnitude.
    while (r.listed < r.naxes && r.d[std::size_t(r.listed) + 1] >= axisLimit) ++r.listed;
    r.percent.assign(std::size_t(M) + 1, 0.0);
    for (int k = 1; k <= M; ++k) r.percent[std::size_t(k)] = 100 * r.d[std::size_t(k)] / total;
    r.scaled = r.d;
    r.exponent = c * e;
    for (int k = 1; k <= M; ++k) {
        double& d = r.d[std::size_t(k)];
        d = scaledOrNan(d, c * e);
        r.total += std::fabs(d);
    }
    return r;
}

double coordinate(const PcoResult& r, int i, int k, bool eigenvalueScale) {
    const double v = r.v[std::size_t(i)][std::size_t(k)];
    if (!eigenvalueScale) return v;
    // sqrt(scaled 2^exponent) = sqrt(scaled 2^(exponent mod 2)) 2^floor(exponent / 2), exact in
    // the power of two.
    const double s = r.scaled[std::size_t(k)];
    if (!(s > 0.0)) return 0.0;
    const int odd = r.exponent & 1;
    return scaledOrNan(std::sqrt(std::ldexp(s, odd)) * v, (r.exponent - odd) / 2);
}

TarrayD axisCoordinates(const PcoResult& r, int k, bool eigenvalueScale) {
    TarrayD x(std::size_t(r.M) + 1, 0.0);
    for (int i = 1; i <= r.M; ++i) x[std::size_t(i)] = coordinate(r, i, k, eigenvalueScale);
    return x;
}

}  // namespace pco
