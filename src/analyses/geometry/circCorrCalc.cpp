/*
 * Correlates paired angles by centring each column on its own mean direction and comparing the
 * sines of the deviations. meanDirection returns a centre in radians, still multiplied by m;
 * circcorr subtracts it, sums the products over the pairs, then scales the coefficient to T and a
 * p value.
 */
#include "analyses/geometry/circCorrCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/specfun.h"

namespace circcorr {

namespace {

double meanDirection(const TarrayD& v, int m) {
    double s = 0, c = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        s += std::sin(m * v[i] * pi / 180);
        c += std::cos(m * v[i] * pi / 180);
    }
    double a = std::atan2(s, c);
    if (a < 0) a += 2 * pi;
    return a;
}

}  // namespace

CircCorrResult circcorr(const TarrayD& vec1, const TarrayD& vec2, bool axial) {
    CircCorrResult r;
    const int m = axial ? 2 : 1;
    const int N = int(std::min(vec1.size(), vec2.size())) - 1;
    r.N = N;
    if (N < 1) return r;
    const double abar = meanDirection(vec1, m), bbar = meanDirection(vec2, m);
    // Dividing by m undoes the doubling: axes 20 and 40 become 40 and 80, average to 60 and are
    // reported as 30.
    r.mean1 = abar * 180 / (m * pi);
    r.mean2 = bbar * 180 / (m * pi);
    double sab = 0, saa = 0, sbb = 0, saabb = 0;
    for (int i = 1; i <= N; ++i) {
        const double a = std::sin(m * vec1[std::size_t(i)] * pi / 180 - abar);
        const double b = std::sin(m * vec2[std::size_t(i)] * pi / 180 - bbar);
        sab += a * b;
        saa += a * a;
        sbb += b * b;
        saabb += a * a * b * b;
    }
    // A column whose angles all coincide has no spread about its mean: r is undefined.
    if (saa <= 1e-24 * N || sbb <= 1e-24 * N) return r;
    r.r = sab / std::sqrt(saa * sbb);
    const double l20 = saa / N, l02 = sbb / N, l22 = saabb / N;
    if (l22 <= 0) return r;
    r.T = r.r * std::sqrt(N * l20 * l02 / l22);
    // Two-sided normal tail: |T| = 1.96 gives about 0.05.
    r.p = erfcc(std::fabs(r.T) / std::sqrt(2.0));
    return r;
}

}  // namespace circcorr
