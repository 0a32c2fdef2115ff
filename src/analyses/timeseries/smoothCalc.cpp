/*
 * Smooths a 1-based series that may have gaps. In smoothseries the exponential kind runs forward
 * carrying one value and returns early, while the other three share one window loop and differ
 * only in the weights and the last step. medianOf serves the median case alone.
 */
#include "analyses/timeseries/smoothCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"

namespace smooth {

bool usesPoints(Smoother kind) {
    return kind != Smoother::Exponential;
}

QString checkSelection(const Tcolumns& columns) {
    if (columns.numcolumns != 1) return "One column not selected";
    if (columns.columnlist[0]->nall < 3) return "At least 3 values must be given";
    return QString();
}

int pointsLimit(int ndata) {
    // 7 values allow 3 points; at 1000 values the half is already 500, so the limit does not jump
    // there.
    return ndata <= 1000 ? ndata / 2 : 500;
}

namespace {

// Median of w[1..k], reordering w.
double medianOf(TarrayD& w, int k) {
    // For k = 5 this is the 3rd smallest; for k = 4 the lines below average the 2nd and 3rd.
    if (k % 2 == 1) return selectk((k + 1) / 2, k, w);
    const double lo = selectk(k / 2, k, w);
    const double hi = selectk(k / 2 + 1, k, w);
    return (lo + hi) / 2;
}

}  // namespace

TarrayD smoothseries(const TarrayD& vec, Smoother kind, int points, double alpha) {
    const int n = sizeOf(vec);
    TarrayD out(vec.size(), missing);
    if (n < 1) return out;
    if (kind == Smoother::Exponential) {
        bool started = false;
        double p = 0;
        for (int i = 1; i <= n; ++i) {
            const double x = vec[std::size_t(i)];
            if (isMissing(x)) continue;
            // With alpha 0.5, the values 2, missing, 6 give 2, missing, 4: a gap leaves p as it
            // was.
            p = started ? (1 - alpha) * x + alpha * p : x;
            started = true;
            out[std::size_t(i)] = p;
        }
        return out;
    }
    // 5 points give h = 2 and sigma 0.6; 1 or fewer give h = 0, which returns the known values
    // unchanged.
    const int h = std::max(points, 1) / 2;
    const double sigma = (h + 1) / 5.0;
    TarrayD window(std::size_t(2 * h) + 2, 0.0);  // the known values of one window, from 1
    for (int i = 1; i <= n; ++i) {
        if (isMissing(vec[std::size_t(i)])) continue;
        double sum = 0, weights = 0;
        int k = 0;
        for (int j = std::max(1, i - h); j <= std::min(n, i + h); ++j) {
            const double x = vec[std::size_t(j)];
            if (isMissing(x)) continue;
            const double w = kind == Smoother::Gaussian
                                 ? std::exp(-double(j - i) * (j - i) / (2 * sigma * sigma))
                                 : 1.0;
            sum += w * x;
            weights += w;
            window[std::size_t(++k)] = x;
        }
        // vec[i] is known and lies in its own window with weight 1, so k is at least 1 and weights
        // is not zero.
        out[std::size_t(i)] = kind == Smoother::MovingMedian ? medianOf(window, k) : sum / weights;
    }
    return out;
}

}  // namespace smooth
