// Helpers of numerical tests: 1-based vectors written as lists, and the check of a Monte Carlo
// p value against the exact one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/arrays.h"

namespace testkit {

// A 1-based vector (element 0 unused) holding values from index 1.
inline TarrayD vec(std::initializer_list<double> values) {
    TarrayD v{0.0};
    v.insert(v.end(), values);
    return v;
}

// Within four standard errors of a Monte Carlo p from count shuffles around the exact p (the
// variance floored at 1e-4 so that an exact p of 0 or 1 still leaves room).
inline void expectWithinMonteCarloError(double pMonteCarlo, double pExact, int count) {
    const double se = std::sqrt(std::max(pExact * (1 - pExact), 1e-4) / count);
    EXPECT_NEAR(pMonteCarlo, pExact, 4 * se);
}

}  // namespace testkit
