/*
 * Averages chosen rows of a column, and rescales whole columns in place by powers of two,
 * returning the exponents so that a caller can undo the scaling with ldexp.
 */
#include "analyses/multivariate/scaledcolumns.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/descriptive.h"

namespace multivariate {

double columnMean(const TarrayDD& x, int j, const std::vector<int>& rows) {
    if (rows.empty()) return 0.0;
    std::vector<double> v;
    v.reserve(rows.size());
    for (int i : rows) v.push_back(x[std::size_t(i)][std::size_t(j)]);
    const ScaledColumn c = scaledColumn(v.data(), int(v.size()));
    return std::ldexp(c.mean, c.e);
}

TarrayI scaleColumns(TarrayDD& d, int n, int p) {
    TarrayI e(std::size_t(std::max(p, 0)) + 1, 0);
    for (int j = 1; j <= p; ++j) {
        // Infinities and NaNs stay out of the maximum, so one such cell cannot decide the scale of
        // its column.
        double big = 0.0;
        for (int i = 1; i <= n; ++i)
            if (std::isfinite(d[i][j])) big = std::max(big, std::fabs(d[i][j]));
        e[j] = scaleExponent(big);
        if (e[j] != 0)
            for (int i = 1; i <= n; ++i) d[i][j] = std::ldexp(d[i][j], -e[j]);
    }
    return e;
}

}  // namespace multivariate
