/*
 * Computes the points, reference line and correlation of a normal probability plot from a sorted
 * copy of the sample.
 */
#include "analyses/plots/normprobCalc.h"

#include "core/descriptive.h"
#include "core/plotstats.h"

NormProbPlot normalprobplot(const TarrayD& values) {
    NormProbPlot p;
    const int n = int(values.size()) - 1;
    if (n < 1) return p;
    p.y = values;
    heapsort(n, p.y);
    p.x = normalordermedians(n);
    const double sx = stdev(p.x), sy = stdev(p.y);
    // Both deviations are divisors below, so a zero has to leave first, with slope, intercept and
    // r still NaN.
    if (sx == 0) {
        p.error = "Zero standard deviation on X";
        return p;
    }
    if (sy == 0) {
        p.error = "Zero standard deviation on Y";
        return p;
    }
    p.slope = sy / sx;
    p.intercept = mean(p.y) - p.slope * mean(p.x);
    p.r = covariance(p.x, p.y, n) / (sx * sy);
    return p;
}
