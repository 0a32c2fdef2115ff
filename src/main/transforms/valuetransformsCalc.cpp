/*
 * Computes new values for a selected block: logarithms, centred columns, trend residuals, ranks
 * and row percentages. Each function leaves its input unchanged and returns a list of row, column
 * and value, 1-based within the array, or an error text without cells. Cells absent from the list
 * have no new value.
 */
#include "main/transforms/valuetransformsCalc.h"

#include <cmath>

#include "core/abundance.h"
#include "core/descriptive.h"
#include "core/tests.h"

namespace valuetransforms {

namespace {
bool known(double v) {
    return !isMissing(v);
}
}  // namespace

ValueEdits logTransform(const Tmyarray& a) {
    ValueEdits e;
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j) {
            const double v = a.arr[i][j];
            if (!known(v)) continue;
            if (!(v > 0)) {
                // Discards the edits gathered so far, so a refused transform does not change part
                // of the block. The negated test also catches a value that is not a number.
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
        double sum = 0;
        int n = 0;
        for (int i = 1; i <= a.numrows; ++i)
            if (known(a.arr[i][j])) {
                sum += a.arr[i][j];
                ++n;
            }
        if (n == 0) continue;
        // Missing cells count neither in the sum nor in n: 1, 2, 6 and a missing cell have mean 3
        // and become -2, -1 and 3.
        const double m = sum / n;
        for (int i = 1; i <= a.numrows; ++i)
            if (known(a.arr[i][j])) e.cells.push_back({i, j, a.arr[i][j] - m});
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
    // With two columns the first is X and the second is detrended. A single column is Y, with the
    // row index 1 to n as X.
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
    for (int i = 1; i <= n; ++i) {
        const bool both = known(x[i]) && known(y[i]);
        // A row lacking x or y gets missing, even where its y is known, as it has no residual.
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
                // Remembers the source row, because the sort reorders the values. rows is carried
                // along, so each rank finds its way back to its cell.
                rows[k] = i;
            }
        if (k == 0) continue;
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
        double sum = 0;
        for (int j = 1; j <= a.numcolumns; ++j)
            if (known(a.arr[i][j])) sum += a.arr[i][j];
        // A row that sums to zero would divide by zero, so it gets no edits. A row of 1 and 3
        // becomes 25 and 75.
        if (sum == 0) continue;
        for (int j = 1; j <= a.numcolumns; ++j)
            if (known(a.arr[i][j])) e.cells.push_back({i, j, 100 * a.arr[i][j] / sum});
    }
    return e;
}

}  // namespace valuetransforms
