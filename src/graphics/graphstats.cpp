// Statistical plot builders: box plots, histograms with normal and kernel curves, rose diagrams.
#include "graphics/graphstats.h"
#include "core/colors.h"
#include "core/constants.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/messages.h"

namespace {

// A Line from (a1, b1) to (a2, b2), or from (b1, a1) to (b2, a2) when flipped.
void flipline(grcontext* grc, int tag, TAlphaColor color, double a1, double b1, double a2,
              double b2, bool flip) {
    // The first coordinate of each pair is the position, the second the data value. A whisker cap
    // at position 2 and value 7 runs (1.9, 7) to (2.1, 7), or flipped (7, 1.9) to (7, 2.1).
    if (flip)
        addline(grc, tag, color, b1, a1, b2, a2);
    else
        addline(grc, tag, color, a1, b1, a2, b2);
}

// A curve through (x[j], y[j]) as one Polyline, its coordinates swapped when flipped.
void addcurve(grcontext* grc, const TarrayD& x, const TarrayD& y, int tag, TAlphaColor color,
              bool flip) {
    addpolyline(grc, flip ? y : x, flip ? x : y, tag, color, TStrokeDash::Solid, false);
}

}  // namespace

TAlphaColor histogramcolor(int series) {
    static const TAlphaColor colors[6] = {claBlue, claRed, claGreen, claYellow, claPurple, claLime};
    // The second remainder brings a negative series into 0..5 as well: -1 gives (-1 + 6) % 6 = 5,
    // lime.
    return colors[((series % 6) + 6) % 6];
}

void plotboxplot(grcontext* grc, TarrayD& data, int position, int method, bool outliers,
                 bool flip) {
    const int n = sizeOf(data);
    if (n < 1) return;
    // This reorders the caller's own vector, so the outlier symbols below are appended from the
    // smallest value up.
    heapsort(n, data);
    const BoxSummary b = boxsummary(data, method, outliers);
    const double p = position;
    if (outliers)
        for (int i = 1; i <= n; ++i) {
            const double v = data[std::size_t(i)];
            if (withinInnerFences(b, v)) continue;
            const bool far = !withinOuterFences(b, v);
            const double x = flip ? v : p, y = flip ? p : v;
            if (far)
                addstar(grc, 1, claBlack, x, y);
            else
                addcircle(grc, 1, claBlack, x, y);
        }
    flipline(grc, 2, claBlack, p - 0.1, b.lowerWhisker, p + 0.1, b.lowerWhisker, flip);
    flipline(grc, 2, claBlack, p - 0.1, b.upperWhisker, p + 0.1, b.upperWhisker, flip);
    flipline(grc, 2, claBlack, p - 0.25, b.median, p + 0.25, b.median, flip);
    flipline(grc, 2, claBlack, p, b.q3, p, b.upperWhisker, flip);
    flipline(grc, 2, claBlack, p, b.q1, p, b.lowerWhisker, flip);
    // A Rec takes opposite corners, so flipping swaps both pairs: at position 2 the flipped box
    // runs from (q1, 1.75) to (q3, 2.25).
    if (flip)
        addrec(grc, 1, claAqua, b.q1, p - 0.25, b.q3, p + 0.25);
    else
        addrec(grc, 1, claAqua, p - 0.25, b.q1, p + 0.25, b.q3);
}

void plothistogram(grcontext* grc, const TarrayD& data, int series, int nseries, TAlphaColor color,
                   int nbins, double& start, double& end, bool normal, bool kernel, bool flip,
                   const TarrayD& slack) {
    const int n = sizeOf(data);
    if (n < 1 || nbins < 1 || nseries < 1) return;
    // Element 0 is not part of the sample. The n < 1 test above guarantees that both iterators
    // point at a value.
    const auto [dmin, dmax] = std::minmax_element(data.begin() + 1, data.end());
    // Both ends are references: a caller that passes the same variables for the next series gives
    // it the range found here, and so the same bin edges.
    if (start == missing) start = *dmin;
    if (end == missing) end = *dmax;
    const double lo = start, hi = end;
    if (lo == hi) {
        showError("No spread in data");
        return;
    }
    // Written as a negation so that a NaN end is turned away along with a reversed range.
    if (!(lo < hi)) return;

    const TarrayI counts = histogramcounts(data, nbins, lo, hi, slack);
    const TAlphaColor c = color != 0 ? color : histogramcolor(series);
    // Each edge is computed from lo rather than by adding widths, so rounding does not build up
    // across the bins. For 0..10 in 5 bins, edge(2) is 4.
    const auto edge = [&](int k) { return lo + k * (hi - lo) / nbins; };  // e[k + 1]
    double total = 0;
    for (int k = 1; k <= nbins; ++k) {
        const double e0 = edge(k - 1), e1 = edge(k);
        const double w = e1 - e0;
        // The bin is shared equally among the series: in a bin from 4 to 6, series 1 of 2 gets 5
        // to 6.
        const double left = e0 + series * w / nseries, right = e0 + (series + 1) * w / nseries;
        const double count = counts[std::size_t(k)];
        total += count;
        if (flip)
            addrec(grc, 1, c, 0, left, count, right);
        else
            addrec(grc, 1, c, left, 0, right, count);
    }

    if (!normal && !kernel) return;
    const double w = edge(1) - edge(0);
    // The curves run a tenth of the range past each end: 0..10 gives -1..11, sampled every 0.12.
    const double clo = 1.1 * lo - 0.1 * hi, chi = 1.1 * hi - 0.1 * lo;
    TarrayD x = newVector(101), y = newVector(101);
    for (int j = 1; j <= 101; ++j) x[std::size_t(j)] = clo + (j - 1) * (chi - clo) / 100;
    if (normal) {
        const double m = mean(data), v = variance(data);
        // A zero variance would divide by zero below; the bars stay and only this curve is left
        // out.
        if (v != 0) {
            for (int j = 1; j <= 101; ++j) {
                const double d = x[std::size_t(j)] - m;
                // The factor n * w turns a density into a bar height. With n = 50, w = 2 and v = 4
                // the peak is 100 / sqrt(8 pi), about 19.9.
                y[std::size_t(j)] = n * w * std::exp(-d * d / (2 * v)) / std::sqrt(2 * pi * v);
            }
            addcurve(grc, x, y, 2, claBlack, flip);
        }
    }
    if (kernel) {
        const double h = kernelwidth(data);
        if (h != 0) {
            // Scaled by the values counted in the bins, where the normal curve uses the whole
            // sample size n.
            const double a = total * w;
            for (int j = 1; j <= 101; ++j)
                y[std::size_t(j)] = a * kerneldensity(data, h, x[std::size_t(j)]);
            addcurve(grc, x, y, 2, claMaroon, flip);
        }
    }
}

void plotrose(grcontext* grc, const TarrayD& angles, int nbins, bool sqrtradius, bool halflabels,
              bool draw, bool sectors, bool kernel, int& maxcount) {
    // Set before any return, so the caller gets 0 rather than an old value when nbins is below 1.
    maxcount = 0;
    if (nbins < 1) return;
    const int n = sizeOf(angles);
    const TarrayI counts = histogramcounts(angles, nbins, 0, 360);
    double total = 0;
    for (int k = 1; k <= nbins; ++k) {
        maxcount = std::max(maxcount, counts[std::size_t(k)]);
        total += counts[std::size_t(k)];
    }
    // Without draw this is a counting pass: maxcount is already final and the display list is
    // untouched.
    if (!draw) return;
    const double width = 360.0 / nbins;
    // With 4 bins, sector 2 spans 90 to 180 degrees. The last argument switches the label: with
    // halflabels and 12 bins, sectors 1 to 6 have one.
    if (sectors)
        for (int k = 1; k <= nbins; ++k)
            addsector(grc, 1, claAqua, (k - 1) * width, k * width, counts[std::size_t(k)], 0, 0,
                      TStrokeDash::Solid, sqrtradius, !halflabels || k <= nbins / 2);
    if (!kernel || n < 1) return;
    const double h = kernelwidth(angles) / 1.5;
    // The bandwidth is a divisor below, so zero or NaN ends here with the sectors already added.
    if (!(h > 0)) return;
    const double a = total * width;
    constexpr int points = 50;
    TarrayD x = newVector(points), y = newVector(points);
    for (int i = 1; i <= points; ++i) {
        // 50 points make 49 steps, so the last angle is 2 pi and the curve meets its own start.
        const double theta = (i - 1) * 2 * pi / (points - 1);
        double sum = 0;
        for (int j = 1; j <= n; ++j) {
            const double phi = angles[std::size_t(j)] * pi / 180;
            // This is the cosine of the angle between the two directions, so acos gives the
            // shorter arc, 0 to 180 degrees: 350 and 10 are 20 apart, not 340. Rounding can push c
            // just past 1, where acos would return NaN, hence the clamp.
            const double c = std::cos(theta) * std::cos(phi) + std::sin(theta) * std::sin(phi);
            const double d = std::acos(std::clamp(c, -1.0, 1.0)) * 180 / pi;
            sum += std::exp(-0.5 * (d / h) * (d / h));
        }
        double rho = a * sum / (std::sqrt(2 * pi) * n * h);
        // The root is taken of the finished sum, matching sectors whose radius is the root of
        // their count.
        if (sqrtradius) rho = std::sqrt(rho);
        x[std::size_t(i)] = rho * std::cos(theta);
        y[std::size_t(i)] = rho * std::sin(theta);
    }
    addpolyline(grc, x, y, 1, claMaroon, TStrokeDash::Solid, false);
}
