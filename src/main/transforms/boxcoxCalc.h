// The Box-Cox transform: the exponent lambda that maximises the normal log-likelihood of the
// transformed sample, found by bracketing (mnbrak) and Brent's method (brent), and the
// transform itself.
#pragma once

#include <functional>

#include "core/arrays.h"

namespace boxcox {

// Box-Cox transform of v > 0: ln v for lambda = 0, else (v^lambda - 1)/lambda.
double transform(double v, double lambda);

// Negative log-likelihood of x[1..N] at lambda, with the transformed values t in work:
// -( -(N/2) ln s^2 + (lambda - 1) sum ln x ), s^2 = sum (t - mean t)^2 / (N - 1).
// 1e100 for lambda <= -4 or >= 4. work must hold N + 1 elements.
double func(const TarrayD& x, double lambda, TarrayD& work);

using Objective = std::function<double(double)>;

// Brackets a minimum of f downhill from ax to bx (golden-ratio steps with parabolic
// extrapolation; Press et al., Numerical Recipes, "mnbrak"): on return bx lies between ax and
// cx with f(bx) below f(ax) and f(cx).
void mnbrak(double& ax, double& bx, double& cx, double& fa, double& fb, double& fc,
            const Objective& f);

// Brent's method inside the bracket (ax, bx, cx) to fractional tolerance tol (Numerical
// Recipes, "brent"): returns the minimum value and sets xmin. After 100 iterations without
// convergence it returns the best point found and sets iterationLimit.
double brent(double ax, double bx, double cx, const Objective& f, double tol, double& xmin,
             bool& iterationLimit);

struct LambdaFit {
    double lambda = 0;
    double loglik = 0;  // the maximum log-likelihood
    bool iterationLimit = false;
};
// The lambda of maximum likelihood for x[1..N] (all > 0): mnbrak from -4 and 0, then brent
// with tolerance 1e-6.
LambdaFit optimizelambda(const TarrayD& x);

}  // namespace boxcox
