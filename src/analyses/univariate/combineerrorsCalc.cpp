/*
 * Weights measurements by their standard errors and builds a curve to lay over their histogram,
 * with histogramArea() supplying the area that errorCurve() takes as its scale.
 */
#include "analyses/univariate/combineerrorsCalc.h"

#include "core/constants.h"
#include "core/plotstats.h"

namespace combineerrors {

// Values 10 and 20 with errors 1 and 2 get weights 1 and 0.25, so the mean is 15 / 1.25 = 12 and
// se is sqrt(0.8). With n = 0 both stay NaN.
Combined combine(const TarrayD& v, const TarrayD& s, int n) {
    Combined c;
    double sw = 0, swv = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = 1 / (s[i] * s[i]);
        sw += w;
        swv += w * v[i];
    }
    if (n > 0) {
        c.mean = swv / sw;
        c.se = std::sqrt(1 / sw);
    }
    return c;
}

double histogramArea(const TarrayD& v, int n, int nbins, double start, double end) {
    // Written as a negation so that a NaN limit also gives 0.
    if (!(end > start) || nbins < 1) return 0;
    TarrayD data(v.begin(), v.begin() + n + 1);
    const TarrayI counts = histogramcounts(data, nbins, start, end);
    long long counted = 0;
    for (int k = 1; k <= nbins; ++k) counted += counts[std::size_t(k)];
    return counted * (end - start) / nbins;
}

void errorCurve(const TarrayD& v, const TarrayD& s, int n, double area, double start, double end,
                TarrayD& x, TarrayD& y) {
    x.assign(102, 0.0);
    y.assign(102, 0.0);
    const double a = 1.1 * start - 0.1 * end, b = 1.1 * end - 0.1 * start;
    for (int j = 1; j <= 101; ++j) {
        x[j] = a + (j - 1) * (b - a) / 100;
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const double z = x[j] - v[i];
            sum += std::exp(-z * z / (2 * s[i] * s[i])) / (std::sqrt(2 * pi) * s[i]);
        }
        // Each normal curve encloses an area of 1, so dividing by n makes the sum enclose area.
        y[j] = area / n * sum;
    }
}

}  // namespace combineerrors
