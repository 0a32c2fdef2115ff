/*
 * Computes means, variances, covariance, correlation and slope from deviations about the mean.
 * centredSums() divides each column by its own power of two, and the sums stay in those scaled
 * units until an accessor puts the exponents back. The values must be known ones, since the
 * missing code would be summed like any number.
 */
#include "core/centredsums.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"

namespace {

template <typename At>
ScaledColumn scaleOf(At at, int n) {
    ScaledColumn c;
    if (n < 1) return c;
    double big = 0.0;
    for (int k = 0; k < n; ++k) big = std::max(big, std::fabs(at(k)));
    c.e = scaleExponent(big);
    long double sum = 0.0L;
    for (int k = 0; k < n; ++k) sum += std::ldexp(at(k), -c.e);
    const long double m = sum / n;
    long double correction = 0.0L;
    // In exact arithmetic these deviations sum to 0; what remains is the rounding error of m, and
    // its mean is added back.
    for (int k = 0; k < n; ++k) correction += std::ldexp(at(k), -c.e) - m;
    c.mean = double(m + correction / n);
    return c;
}

bool varies(const TarrayD& v, int n) {
    for (int k = 2; k <= n; ++k)
        if (v[k] != v[1]) return true;
    return false;
}

}  // namespace

ScaledColumn scaledColumn(const TarrayD& v, int n) {
    return scaleOf([&](int k) { return v[std::size_t(k) + 1]; }, n);
}

ScaledColumn scaledColumn(const double* v, int n) {
    return scaleOf([&](int k) { return v[k]; }, n);
}

CentredSums centredSums(const TarrayD& x, const TarrayD& y, int n) {
    CentredSums s;
    s.n = n;
    if (n < 1) return s;
    s.x = scaledColumn(x, n);
    s.y = scaledColumn(y, n);
    long double sxx = 0.0L, syy = 0.0L, sxy = 0.0L;
    for (int k = 1; k <= n; ++k) {
        const long double dx = std::ldexp(x[k], -s.x.e) - s.x.mean;
        const long double dy = std::ldexp(y[k], -s.y.e) - s.y.mean;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    s.sxx = double(sxx);
    s.syy = double(syy);
    s.sxy = double(sxy);
    // A constant column may leave a tiny positive sum from rounding, so the values are compared
    // too. r() and slope() divide only when these flags allow it.
    s.xVaries = s.sxx > 0.0 && varies(x, n);
    s.yVaries = s.syy > 0.0 && varies(y, n);
    return s;
}

double CentredSums::meanX() const {
    return scaledOrNan(x.mean, x.e);
}
double CentredSums::meanY() const {
    return scaledOrNan(y.mean, y.e);
}

double CentredSums::covariance() const {
    if (n < 2) return 0.0;
    return scaledOrNan(sxy / (n - 1), x.e + y.e);
}

double CentredSums::varianceX() const {
    return n < 2 ? 0.0 : scaledOrNan(sxx / (n - 1), 2 * x.e);
}

double CentredSums::varianceY() const {
    return n < 2 ? 0.0 : scaledOrNan(syy / (n - 1), 2 * y.e);
}

double CentredSums::r() const {
    if (!xVaries || !yVaries) return 0.0;
    // The scales cancel in the ratio; rounding could carry it just past 1, hence the clamp.
    return std::clamp(sxy / (std::sqrt(sxx) * std::sqrt(syy)), -1.0, 1.0);
}

double CentredSums::slope() const {
    if (!xVaries) return NAN;
    // sxy lacks the factor 2^(x.e + y.e) and sxx lacks 2^(2 x.e), which leaves y.e - x.e:
    // exponents 3 and 5 give 2.
    return scaledOrNan(sxy / sxx, y.e - x.e);
}
