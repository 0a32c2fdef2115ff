#include "analyses/univariate/multiplePropCalc.h"

#include <cmath>

#include "core/distributions.h"

namespace multipleprop {

namespace {

// Exact 95 % interval of d successes in n trials from the F distribution, in doubles, so that
// sample sizes beyond the int range keep their interval.
void exactInterval(double d, double n, double& lower, double& upper) {
    if (d == 0) {
        lower = 0;
    } else {
        const double F = fdtri(2 * d, 2 * (n - d + 1), 0.975);
        lower = 1 / (1 + (n - d + 1) / (F * d));
    }
    if (d == n) {
        upper = 1;
    } else {
        const double F = fdtri(2 * (d + 1), 2 * (n - d), 0.025);
        upper = 1 / (1 + (n - d) / (F * (d + 1)));
    }
}

}  // namespace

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
        if (n != missing && n < 2) {
            r.error = "Illegal value for sample size N (must be >1)";
            return r;
        }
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
        if (pc == missing || n == missing) continue;
        // The count of successes, a half to the even neighbour (the default rounding mode).
        const double d = std::nearbyint(pc * 0.01 * r.nvec[j]);
        exactInterval(d, r.nvec[j], r.lovec[j], r.hivec[j]);
    }
    return r;
}

}  // namespace multipleprop
