// The Box-Cox transform: the exponent lambda that maximises the normal log-likelihood of the
// transformed sample, found by bracketing and Brent's method (core/minimize1d.h), and the
// transform itself.
#pragma once

#include "core/arrays.h"

namespace boxcox {

// Box-Cox transform of v > 0: ln v for lambda = 0, else (v^lambda - 1)/lambda.
double transform(double v, double lambda);

// Negative log-likelihood of x[1..N] at lambda, with the transformed values t in work:
// -( -(N/2) ln s^2 + (lambda - 1) sum ln x ), s^2 = sum (t - mean t)^2 / (N - 1).
// 1e100 for lambda <= -4 or >= 4. work must hold N + 1 elements.
double func(const TarrayD& x, double lambda, TarrayD& work);

struct LambdaFit {
    double lambda = 0;
    double loglik = 0;  // the maximum log-likelihood
    bool iterationLimit = false;
};
// The lambda of maximum likelihood for x[1..N] (all > 0): bracketed from -4 towards 0, then
// Brent's method with tolerance 1e-6. iterationLimit: Brent's method stopped at 100 iterations.
LambdaFit optimizelambda(const TarrayD& x);

}  // namespace boxcox
