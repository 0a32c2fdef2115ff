#include "analyses/transforms/boxcoxCalc.h"

#include <cmath>

#include "core/minimize1d.h"

namespace boxcox {

double transform(double v, double lambda) {
    return lambda == 0 ? std::log(v) : (std::pow(v, lambda) - 1) / lambda;
}

double func(const TarrayD& x, double lambda, TarrayD& work) {
    if (lambda <= -4 || lambda >= 4) return 1e100;
    const int N = int(x.size()) - 1;
    double sumt = 0, sumlog = 0;
    for (int i = 1; i <= N; ++i) {
        work[std::size_t(i)] = transform(x[std::size_t(i)], lambda);
        sumt += work[std::size_t(i)];
        sumlog += std::log(x[std::size_t(i)]);
    }
    const double m = sumt / N;
    double ss = 0;
    for (int i = 1; i <= N; ++i) ss += (work[std::size_t(i)] - m) * (work[std::size_t(i)] - m);
    const double s2 = ss / (N - 1);
    const double L = -(N / 2.0) * std::log(s2) + (lambda - 1) * sumlog;
    return -L;
}

LambdaFit optimizelambda(const TarrayD& x) {
    TarrayD work(x.size(), 0.0);
    const minimize1d::Objective f = [&](double lambda) { return func(x, lambda, work); };
    // Zero steps count as negative. The bracketing goes on over equal values, at most 10000
    // steps, so that an objective without a minimum (not a number, or falling for ever)
    // cannot hold the search.
    minimize1d::BracketOptions bracketing;
    bracketing.expandWhileEqual = true;
    bracketing.maxSteps = 10000;
    bracketing.zeroSign = minimize1d::ZeroSign::Minus;
    const minimize1d::Bracket k = minimize1d::bracket(-4, 0, f, bracketing);
    minimize1d::BrentOptions search;
    search.zeroSign = minimize1d::ZeroSign::Minus;
    const minimize1d::Minimum m = minimize1d::brent(k.ax, k.bx, k.cx, f, search);
    LambdaFit fit;
    fit.lambda = m.x;
    fit.loglik = -m.f;
    fit.iterationLimit = !m.converged;
    return fit;
}

}  // namespace boxcox
