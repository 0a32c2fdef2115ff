// A root of a function of one variable by bisection of a bracket (Press et al., Numerical
// Recipes, "rtbis"). The options hold the few points on which the program's searches differ,
// so that each keeps its results.
#pragma once

#include <functional>

namespace roots {

using Function = std::function<double(double)>;

struct BisectOptions {
    // The most halvings of the bracket; the search also stops once the step falls below the
    // accuracy or the function is exactly zero at a midpoint.
    int maxHalvings = 100;
    // Move to a midpoint where the function is exactly zero as well as to one where it is
    // negative (the root is then the point itself rather than the end below it).
    bool keepZeroMidpoint = false;
    // Returned when f(x1) and f(x2) do not have opposite signs (the bracket holds no root).
    double noSignChange = 0;
    // Treat a not-a-number at either end as no sign change. Without it only a product
    // f(x1) f(x2) >= 0 counts, and a not-a-number end leads into the halvings.
    bool nanIsNoSignChange = false;
};

enum class BisectStatus {
    Converged,     // the step fell below the accuracy or the function was zero at a midpoint
    HalvingLimit,  // maxHalvings halvings without either
    NoSignChange   // the bracket holds no sign change; the result is options.noSignChange
};

// The root of f in [x1, x2] (either order) to xacc. The search keeps the end of the bracket on
// the negative side of f, so the result lies within xacc of the root on that side; after the
// halving limit it is the last such end.
double rtbis(const Function& f, double x1, double x2, double xacc, const BisectOptions& options,
             BisectStatus* status = nullptr);

}  // namespace roots
