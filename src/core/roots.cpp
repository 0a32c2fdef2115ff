/*
 * Bisects by holding one end of the bracket and a signed step that halves, so each round costs one
 * evaluation of the function.
 */
#include "core/roots.h"

#include <cmath>

namespace roots {

double rtbis(const Function& f, double x1, double x2, double xacc, const BisectOptions& options,
             BisectStatus* status) {
    const double f1 = f(x1);
    const double f2 = f(x2);
    const bool noSignChange = options.nanIsNoSignChange ? !(f1 * f2 < 0) : f1 * f2 >= 0;
    if (noSignChange) {
        if (status) *status = BisectStatus::NoSignChange;
        return options.noSignChange;
    }
    // The step points from the negative end to the other: with f(1) = 2 and f(2) = -1 the search
    // starts at 2 with step -1, and the first midpoint is 1.5.
    double rtb = f1 < 0 ? x1 : x2;
    double dx = f1 < 0 ? x2 - x1 : x1 - x2;
    for (int j = 0; j < options.maxHalvings; ++j) {
        dx *= 0.5;
        const double xmid = rtb + dx;
        const double fmid = f(xmid);
        if (fmid < 0 || (options.keepZeroMidpoint && fmid == 0)) rtb = xmid;
        if (std::fabs(dx) < xacc || fmid == 0) {
            if (status) *status = BisectStatus::Converged;
            return rtb;
        }
    }
    if (status) *status = BisectStatus::HalvingLimit;
    return rtb;
}

}  // namespace roots
