/*
 * Turns a selected block into a list of new cell values, or an error, and never alters the block
 * itself. Each transform walks the record by rows and columns counted from 1 and queues one edit
 * for each cell to change; a cell without an edit keeps its content. The scaling helpers serve
 * subtractMean and rowPercentage where plain arithmetic would overflow.
 */
#include "analyses/transforms/valuetransformsCalc.h"

#include <algorithm>
#include <cmath>

#include "core/abundance.h"
#include "core/descriptive.h"
#include "core/tests.h"

namespace valuetransforms {

namespace {
bool known(double v) {
    return !isMissing(v);
}

// The power of two e that brings the largest |value| below 1, so that a sum of the values
// scaled by 2^-e (an exact scaling) cannot overflow where their plain sum does.
int scaleExponent(const std::vector<double>& values) {
    double big = 0;
    for (double v : values) big = std::max(big, std::fabs(v));
    // For a largest value of 6, ilogb gives 2 and e is 3, so 6 scales to 6 / 8 = 0.75. Zero has no
    // usable exponent, so an empty or all-zero list gets 0.
    return big > 0 ? std::ilogb(big) + 1 : 0;
}

double scaledSum(const std::vector<double>& values, int e) {
    double s = 0;
    for (double v : values) s += std::ldexp(v, -e);
    return s;
}

// Builds a fresh result, so edits already queued by the caller are dropped with the refusal.
ValueEdits refuseTooLarge() {
    ValueEdits e;
    e.error = tooLargeResult;
    return e;
}
}  // namespace

ValueEdits logTransform(const Tmyarray& a) {
    ValueEdits e;
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j) {
            const double v = a.arr[i][j];
            if (!known(v)) continue;
            if (!(v > 0)) {
                // Cells before this one may have queued their logarithms already; clearing them
                // keeps a refusal free of partial results.
                e.cells.clear();
                e.error = "Can not log-transform zero or negative values";
                return e;
            }
            e.cells.push_back({i, j, std::log10(v)});
        }
    return e;
}

ValueEdits subtractMean(const Tmyarray& a) {
    ValueEdits e;
    for (int j = 1; j <= a.numcolumns; ++j) {
        std::vector<double> x;
        double sum = 0;
        for (int i = 1; i <= a.numrows; ++i)
            if (known(a.arr[i][j])) {
                sum += a.arr[i][j];
                x.push_back(a.arr[i][j]);
            }
        const int n = int(x.size());
        if (n == 0) continue;
        // An infinite sum makes this mean useless, and the block below replaces it. For 1.2E308
        // and 1.6E308 the sum overflows although the mean, 1.4E308, fits.
        double m = sum / n;
        if (!std::isfinite(sum)) {
            // A column of values near the largest Double: the mean of the scaled values, taken
            // about the first one so that a constant column has exactly its value as mean.
            const int k = scaleExponent(x);
            const double first = std::ldexp(x[0], -k);
            double shift = 0;
            for (double v : x) shift += std::ldexp(v, -k) - first;
            m = std::ldexp(first + shift / n, k);
        }
        for (int i = 1; i <= a.numrows; ++i)
            if (known(a.arr[i][j])) {
                const double d = a.arr[i][j] - m;
                // A value and a mean of opposite sign can lie further apart than a Double holds,
                // such as -1.7E308 and 1E308.
                if (!std::isfinite(d)) return refuseTooLarge();
                e.cells.push_back({i, j, d});
            }
    }
    return e;
}

ValueEdits removeTrend(const Tmyarray& a) {
    ValueEdits e;
    if (a.numcolumns > 2) {
        e.error = "Must select one or two columns";
        return e;
    }
    const int n = a.numrows;
    if (n < 3) {
        e.error = "More than two values must be given";
        return e;
    }
    TarrayD x = newVector(n), y = newVector(n);
    // With one column, x is the row number, so rows count as equally spaced. With two, the first
    // is x and only the second is rewritten.
    const int ycol = a.numcolumns == 2 ? 2 : 1;
    for (int i = 1; i <= n; ++i) {
        x[i] = a.numcolumns == 2 ? a.arr[i][1] : i;
        y[i] = a.arr[i][ycol];
    }
    if (stdev(x) == 0) {
        e.error = "Zero standard deviation on X";
        return e;
    }
    if (stdev(y) == 0) {
        e.error = "Zero standard deviation on Y";
        return e;
    }
    double intercept = 0, slope = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool failed = false;
    linfit(x, y, n, TarrayD(), 0, intercept, slope, siga, sigb, chi2, q, false, failed);
    if (failed) return e;
    // Every row gets an edit: a known y whose x is missing has no place on the line and is
    // overwritten as missing. With intercept 1 and slope 2, the point (3, 8) leaves 8 - 7 = 1.
    for (int i = 1; i <= n; ++i) {
        const bool both = known(x[i]) && known(y[i]);
        e.cells.push_back({i, ycol, both ? y[i] - (intercept + slope * x[i]) : missing});
    }
    return e;
}

ValueEdits ranks(const Tmyarray& a) {
    ValueEdits e;
    TarrayD values = newVector(a.numrows), rows = newVector(a.numrows);
    for (int j = 1; j <= a.numcolumns; ++j) {
        int k = 0;
        for (int i = 1; i <= a.numrows; ++i)
            if (known(a.arr[i][j])) {
                ++k;
                values[k] = a.arr[i][j];
                rows[k] = i;
            }
        if (k == 0) continue;
        // crank needs ascending values, and rows is carried along so that each rank finds its way
        // back. The values 5, 2, 5 sort to 2, 5, 5 and rank 1, 2.5, 2.5, so rows 1 and 3 get 2.5.
        // The buffers are reused between columns, and k marks how much of them is current.
        heapsort2(k, values, rows);
        double s = 0;
        crank(k, values, s);
        for (int m = 1; m <= k; ++m) e.cells.push_back({int(rows[m]), j, values[m]});
    }
    return e;
}

ValueEdits rowPercentage(const Tmyarray& a) {
    ValueEdits e;
    // Parts of a whole: a negative part has no percentage.
    if (anyNegative(a.arr, a.numrows, a.numcolumns)) {
        e.error = negativeValuesMessage;
        return e;
    }
    for (int i = 1; i <= a.numrows; ++i) {
        std::vector<double> x;
        double sum = 0;
        bool fits = true;
        for (int j = 1; j <= a.numcolumns; ++j)
            if (known(a.arr[i][j])) {
                sum += a.arr[i][j];
                x.push_back(a.arr[i][j]);
                // This is tested apart from the sum: a row of 1E307 and 0 has a finite sum, yet
                // 100 * 1E307 overflows.
                fits = fits && std::isfinite(100 * a.arr[i][j]);
            }
        // With negatives refused, a zero sum means that the row has no known value or only zeros,
        // and so no shares.
        if (sum == 0) continue;
        // Values near the largest Double: their shares of the scaled sum.
        const int k = fits && std::isfinite(sum) ? 0 : scaleExponent(x);
        // k = 0 selects the plain formula. For 1.2E308 and 0.4E308 the factor 100 overflows, so k
        // is 1024 and the scaled shares give 75 and 25.
        const double total = k == 0 ? sum : scaledSum(x, k);
        if (total == 0) continue;
        for (int j = 1; j <= a.numcolumns; ++j)
            if (known(a.arr[i][j])) {
                const double p =
                    k == 0 ? 100 * a.arr[i][j] / sum : 100 * std::ldexp(a.arr[i][j], -k) / total;
                if (!std::isfinite(p)) return refuseTooLarge();
                e.cells.push_back({i, j, p});
            }
    }
    return e;
}

}  // namespace valuetransforms
