/*
 * Turns rows of percentage and sample size into exact confidence bounds in two passes. The first
 * returns at the first bad row, before the vectors are sized; the second fills them, leaving the
 * missing code where a bound can't be computed.
 */
#include "analyses/univariate/multiplePropCalc.h"

#include <cmath>

#include "analyses/univariate/proportionCalc.h"

namespace multipleprop {

MultipleProps multipleprops(const TarrayDD& arr, int M, int N) {
    MultipleProps r;
    r.M = M;
    if (N != 2) {
        r.error = "Two columns (proportions and N) must be selected";
        return r;
    }
    for (int j = 1; j <= M; ++j) {
        const double pc = arr[j][1], n = arr[j][2];
        if (pc != missing && (pc < 0 || pc > 100)) {
            r.error = "Illegal proportion (percentage) value";
            return r;
        }
        // Tested before truncation: 1.9 is refused, while 2.7 passes and counts as 2.
        if (n != missing && n < 2) {
            r.error = "Illegal value for sample size N (must be >1)";
            return r;
        }
        // The + 1 admits fractions that truncate to the limit, such as 4294967296.5.
        if (n != missing && n >= maxSampleSize + 1) {
            r.error = "Illegal value for sample size N (must be at most 4294967296)";
            return r;
        }
    }
    r.propvec.assign(M + 1, missing);
    r.lovec.assign(M + 1, missing);
    r.hivec.assign(M + 1, missing);
    r.nvec.assign(M + 1, 0.0);
    for (int j = 1; j <= M; ++j) {
        const double pc = arr[j][1], n = arr[j][2];
        r.propvec[j] = pc;
        if (n != missing) r.nvec[j] = std::trunc(n);
        // A percentage without a size keeps its entry but gets no bounds.
        if (pc == missing || n == missing) continue;
        const double d = proportion::roundedCount(pc * 0.01, r.nvec[j]);
        proportion::clopperPearson(d, r.nvec[j], r.lovec[j], r.hivec[j]);
    }
    return r;
}

}  // namespace multipleprop
