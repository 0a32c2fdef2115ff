#include "core/plotstats.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/roundingbounds.h"

namespace {

// Q1 and Q3 of data[1..n] as histbins and kernelwidth take them: x(Trunc(0.25n + 1)) and
// x(Trunc(0.75n + 1)) of the sorted values. n >= 1.
void roughquartiles(const TarrayD& data, double& q1, double& q3) {
    const int n = sizeOf(data);
    TarrayD s(data.begin(), data.begin() + n + 1);
    heapsort(n, s);
    const auto at = [&](double r) { return s[std::size_t(std::clamp(int(r), 1, n))]; };
    q1 = at(0.25 * n + 1);
    q3 = at(0.75 * n + 1);
}

// The magnitude of the values that rankvalue at position r forms its value from: the two
// neighbouring sorted values, or the value itself.
double rankmagnitude(const TarrayD& x, double r) {
    const int n = sizeOf(x);
    if (n < 1) return 0;
    const int k = r >= 1 && r < n ? int(r) : r >= n ? n : 1;
    return std::fabs(x[std::size_t(k)]) + std::fabs(x[std::size_t(std::min(k + 1, n))]);
}

// v within the fences q1 - f IQR and q3 + f IQR, or on one of them: within the rounding of the
// quartiles behind it (a fence carries (1 + 2f) times their magnitude) and of v.
bool withinFences(const BoxSummary& b, double v, double lower, double upper, double f) {
    const double slack = boundSlack((1 + 2 * f) * b.quartileMagnitude + std::fabs(v));
    return reachesBound(v, lower, slack) && withinBound(v, upper, slack);
}

constexpr double innerFactor = 1.5, outerFactor = 3.0;

}  // namespace

double roundhalfeven(double x) {
    const double f = std::floor(x);
    const double d = x - f;
    if (d < 0.5) return f;
    if (d > 0.5) return f + 1;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double rankvalue(const TarrayD& x, double r, bool interpolate) {
    const int n = sizeOf(x);
    if (n < 1) return 0;
    if (interpolate) {
        if (!(r >= 1)) return x[1];  // also for a NaN rank
        if (r >= n) return x[std::size_t(n)];
        const int k = int(r);
        return x[std::size_t(k)] + (x[std::size_t(k) + 1] - x[std::size_t(k)]) * (r - k);
    }
    const double k = roundhalfeven(r);
    if (!(k >= 1)) return x[1];
    if (k >= n) return x[std::size_t(n)];
    return x[std::size_t(k)];
}

double percentilevalue(const TarrayD& x, double p, bool interpolate) {
    return rankvalue(x, p / 100.0 * (sizeOf(x) + 1), interpolate);
}

BoxSummary boxsummary(const TarrayD& x, int method, bool outliers) {
    BoxSummary b;
    const int n = sizeOf(x);
    if (n < 1) return b;
    const bool interpolate = method == 1;
    b.q1 = rankvalue(x, 0.25 * (n + 1), interpolate);
    b.median = rankvalue(x, 0.5 * (n + 1), interpolate);
    b.q3 = rankvalue(x, 0.75 * (n + 1), interpolate);
    b.quartileMagnitude = rankmagnitude(x, 0.25 * (n + 1)) + rankmagnitude(x, 0.75 * (n + 1));
    const double iqr = b.q3 - b.q1;
    b.lowerInner = b.q1 - innerFactor * iqr;
    b.upperInner = b.q3 + innerFactor * iqr;
    b.lowerOuter = b.q1 - outerFactor * iqr;
    b.upperOuter = b.q3 + outerFactor * iqr;
    b.lowerWhisker = x[1];
    b.upperWhisker = x[std::size_t(n)];
    if (outliers) {
        // The sorted values: the first within the lower fence and the last within the upper.
        for (int i = 1; i <= n; ++i)
            if (withinInnerFences(b, x[std::size_t(i)])) {
                b.lowerWhisker = x[std::size_t(i)];
                break;
            }
        for (int i = n; i >= 1; --i)
            if (withinInnerFences(b, x[std::size_t(i)])) {
                b.upperWhisker = x[std::size_t(i)];
                break;
            }
    }
    return b;
}

bool withinInnerFences(const BoxSummary& b, double v) {
    return withinFences(b, v, b.lowerInner, b.upperInner, innerFactor);
}

bool withinOuterFences(const BoxSummary& b, double v) {
    return withinFences(b, v, b.lowerOuter, b.upperOuter, outerFactor);
}

int histbins(const TarrayD& data) {
    const int n = sizeOf(data);
    if (n < 1) return 2;
    double q1 = 0, q3 = 0;
    roughquartiles(data, q1, q3);
    const double s = std::min(stdev(data), (q3 - q1) / 1.349);
    const double width = 3.49 * s * std::pow(double(n), -1.0 / 3.0);
    if (width == 0) return 2;
    const auto [lo, hi] = std::minmax_element(data.begin() + 1, data.begin() + n + 1);
    const double bins = roundhalfeven((*hi - *lo) / width);
    // Compared as doubles: the ratio may be far beyond the range of an int.
    if (!(bins >= 2)) return 2;
    if (bins > maxHistogramBins) return maxHistogramBins;
    return int(bins);
}

double kernelwidth(const TarrayD& data) {
    const int n = sizeOf(data);
    if (n < 1) return 0;
    double q1 = 0, q3 = 0;
    roughquartiles(data, q1, q3);
    double s = stdev(data);
    const double r = (q3 - q1) / 1.34;
    if (r < s && r != 0) s = r;
    return 0.9 * s * std::pow(double(n), -0.2);
}

TarrayI histogramcounts(const TarrayD& data, int nbins, double lo, double hi,
                        const TarrayD& slack) {
    TarrayI counts(std::size_t(std::max(0, nbins)) + 1, 0);
    if (!(lo < hi) || nbins < 1) return counts;
    // Values as written: each carries its own rounding, the edges that of lo and hi; computed
    // values their slacks. A value on an edge in exact arithmetic (4.0 on 0.1 + 5 x 0.78) falls
    // in the bin the edge opens, in every written form of the data.
    const bool given = slack.size() == data.size();
    const double width = (hi - lo) / nbins;
    for (int i = 1; i <= sizeOf(data); ++i) {
        const double x = data[std::size_t(i)];
        if (!std::isfinite(x)) continue;
        const double s = given ? slack[std::size_t(i)]
                               : boundSlack(std::fabs(x) + std::fabs(lo) + std::fabs(hi));
        int bin = 0;
        if (onBound(x, hi, s))
            bin = nbins;
        else if (clearlyBelowBound(x, lo, s))
            // Truncation toward zero: a value less than one bin width below lo is in bin 1.
            bin = clearlyAboveBound(x, lo - width, s) ? 1 : 0;
        else
            bin = halfOpenBin(x, lo, width, nbins, s);
        if (bin >= 1) ++counts[std::size_t(bin)];
    }
    return counts;
}

TarrayD histogramslacks(const TarrayD& data, const TarrayD& magnitude, double lo, double hi) {
    const std::size_t n = data.size();
    TarrayD slack(n, 0.0);
    if (magnitude.size() != n) return slack;
    // An edge that is one of the values (the smallest or the largest, the default range) was
    // formed from that value's data; one given otherwise carries its own rounding.
    const auto behind = [&](double edge) {
        for (std::size_t i = 1; i < n; ++i)
            if (data[i] == edge) return std::max(std::fabs(edge), magnitude[i]);
        return std::fabs(edge);
    };
    const double edges = behind(lo) + behind(hi);
    for (std::size_t i = 1; i < n; ++i)
        slack[i] = boundSlack(std::max(std::fabs(data[i]), magnitude[i]) + edges);
    return slack;
}

double kerneldensity(const TarrayD& data, double h, double x) {
    const int n = sizeOf(data);
    if (h == 0 || n < 1) return 0;
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double z = (x - data[std::size_t(i)]) / h;
        sum += std::exp(-0.5 * z * z);
    }
    return sum / (std::sqrt(2 * pi) * n * h);
}

TarrayD normalordermedians(int n) {
    TarrayD m = newVector(std::max(0, n));
    for (int k = 1; k <= n; ++k) m[std::size_t(k)] = normquant(filliben(k, n));
    return m;
}
