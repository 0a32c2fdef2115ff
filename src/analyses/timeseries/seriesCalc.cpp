/*
 * Prepares column data for the time-series calculations. timeValuePairs and detrendedColumn turn a
 * selection into 1-based vectors and hand back a refusal in the error field; detrendedColumn also
 * asks onlyRoundingLeft whether its residuals are more than noise. sortByTime and removeMean
 * change their arguments in place. RotatingPhasors needs start before advance, which relies on the
 * step rotations stored there.
 */
#include "analyses/timeseries/seriesCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/fourier.h"
#include "core/pairs.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace series {

TimeSeries timeValuePairs(const Tcolumns& columns) {
    TimeSeries s;
    if (columns.numcolumns < 1 || columns.numcolumns > 2) {
        s.error = "One or two columns must be selected";
        return s;
    }
    if (columns.numcolumns == 2) {
        const Tcolumn& ct = *columns.columnlist[0];
        const Tcolumn& cy = *columns.columnlist[1];
        // Rows are paired by index up to nall, so the lengths must agree before knownPairs goes
        // through both vectors.
        if (ct.nall != cy.nall) {
            s.error = "Equal number of values in the two columns required";
            return s;
        }
        KnownPairs known = knownPairs(ct.vec, cy.vec, ct.nall);
        s.t = std::move(known.x);
        s.y = std::move(known.y);
    } else {
        const Tcolumn& c = *columns.columnlist[0];
        for (int i = 1; i <= c.nall; ++i) {
            if (isMissing(c.vec[std::size_t(i)])) continue;
            // Both vectors begin with their unused element 0, so the first push lands on index 1.
            // Cells 5, missing, 7 give the pairs (1, 5) and (3, 7).
            s.t.push_back(i);
            s.y.push_back(c.vec[std::size_t(i)]);
        }
    }
    s.n = sizeOf(s.t);
    return s;
}

EvenSeries detrendedColumn(const Tcolumns& columns) {
    EvenSeries s;
    if (columns.numcolumns != 1 || columns.columnlist.empty()) {
        s.error = "One column must be selected";
        return s;
    }
    s.vec = knownValues(*columns.columnlist.front());
    s.n = sizeOf(s.vec);
    if (s.n < 32) {
        s.error = "At least 32 values must be given";
        return s;
    }
    // Taken before detrend overwrites s.vec with the residuals, as the rounding bound needs the
    // size of the values as written.
    double scale = 0.0;
    for (int i = 1; i <= s.n; ++i) scale = std::max(scale, std::fabs(s.vec[std::size_t(i)]));
    TarrayD pos(std::size_t(s.n) + 1, 0.0);
    for (int i = 1; i <= s.n; ++i) pos[std::size_t(i)] = i;
    const double slope = detrend(pos, s.vec, s.n);
    // vec and n stay filled when this error is set, so callers must test error and not n.
    if (onlyRoundingLeft(pos, s.vec, s.n, scale, slope))
        s.error = "No variance left after removing the linear trend";
    return s;
}

bool onlyRoundingLeft(const TarrayD& t, const TarrayD& res, int n, double valueMagnitude,
                      double slope) {
    double largest = 0.0, tmax = 0.0;
    for (int i = 1; i <= n; ++i) {
        largest = std::max(largest, std::fabs(res[std::size_t(i)]));
        tmax = std::max(tmax, std::fabs(t[std::size_t(i)]));
    }
    // A residual of the least-squares line moves by at most a few times the rounding of the
    // values and times it was formed from (the line's hat matrix has rows of absolute sum below
    // 3), and the extended sums of detrend add n units of their last place.
    const double magnitude = std::fabs(valueMagnitude) + std::fabs(slope) * tmax;
    // Dividing by machineEpsilon puts the n extended last-place units on the same scale as
    // boundUnits.
    const double units = boundUnits + double(n) * 0x1p-63 / machineEpsilon;
    return largest <= roundingOf(magnitude, units).slack;
}

void sortByTime(TimeSeries& s) {
    if (s.n >= 1) heapsort2(s.n, s.t, s.y);
}

void removeMean(TarrayD& y, int n) {
    // An empty series leaves here, before the division by n.
    if (n < 1) return;
    // In extended precision: values near 1E308 do not overflow their sum.
    long double sum = 0.0L;
    for (int i = 1; i <= n; ++i) sum += y[std::size_t(i)];
    const double m = double(sum / n);
    for (int i = 1; i <= n; ++i) y[std::size_t(i)] -= m;
}

void RotatingPhasors::start(const TarrayD& d) {
    n_ = sizeOf(d);
    c_.assign(d.size(), 0.0);
    s_.assign(d.size(), 0.0);
    dc_.assign(d.size(), 0.0);
    ds_.assign(d.size(), 0.0);
    for (int i = 1; i <= n_; ++i) {
        // At k = 1 each phasor equals its own step, so one cosine and one sine fill both pairs of
        // arrays.
        dc_[std::size_t(i)] = c_[std::size_t(i)] = std::cos(d[std::size_t(i)]);
        ds_[std::size_t(i)] = s_[std::size_t(i)] = std::sin(d[std::size_t(i)]);
    }
}

void RotatingPhasors::advance() {
    for (int i = 1; i <= n_; ++i) {
        // Both old values are copied first, because the sine line still needs the cosine that the
        // line before it overwrites. For a step of 90 degrees, (0, 1) becomes (-1, 0), the cosine
        // and sine of 180.
        const double c = c_[std::size_t(i)], s = s_[std::size_t(i)];
        c_[std::size_t(i)] = c * dc_[std::size_t(i)] - s * ds_[std::size_t(i)];
        s_[std::size_t(i)] = s * dc_[std::size_t(i)] + c * ds_[std::size_t(i)];
    }
}

}  // namespace series
