// Combination of errors by hand: the inverse-variance weighted mean and its standard error, the
// histogram area and the summed error curves.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/combineerrorsCalc.h"
#include "core/constants.h"
#include "support/numkit.h"

namespace combineerrors_calc_test {

using numkit::vec;

TEST(CombineErrors, InverseVarianceMean) {
    // 10 and 12 with errors 1 and 2: weights 1 and 1/4, mean (10 + 3)/1.25 = 10.4,
    // se sqrt(1/1.25) = 0.894427.
    const combineerrors::Combined c = combineerrors::combine(vec({10, 12}), vec({1, 2}), 2);
    EXPECT_NEAR(c.mean, 10.4, 1e-14);
    EXPECT_NEAR(c.se, std::sqrt(0.8), 1e-15);
    // Equal errors: the plain mean with se s/sqrt(n).
    const combineerrors::Combined e = combineerrors::combine(vec({1, 2, 6}), vec({3, 3, 3}), 3);
    EXPECT_NEAR(e.mean, 3, 1e-14);
    EXPECT_NEAR(e.se, std::sqrt(3.0), 1e-14);
}

TEST(CombineErrors, AreaAndCurve) {
    const TarrayD v = vec({10, 12, 11, 20}), s = vec({1, 2, 1, 1});
    // Bins of width 1 from 10 to 12: 10, 11 and 12 counted, 20 outside.
    EXPECT_NEAR(combineerrors::histogramArea(v, 4, 2, 10, 12), 3, 1e-14);
    EXPECT_EQ(combineerrors::histogramArea(v, 4, 2, 12, 12), 0);
    TarrayD x, y;
    combineerrors::errorCurve(v, s, 4, 3, 10, 12, x, y);
    ASSERT_EQ(x.size(), 102u);
    EXPECT_NEAR(x[1], 9.8, 1e-14);
    EXPECT_NEAR(x[101], 12.2, 1e-14);
    // At x[51] = 11: (3/4) (phi(1) + phi(0.5)/2 + phi(0) + phi(9)).
    auto phi = [](double z) { return std::exp(-z * z / 2) / std::sqrt(2 * pi); };
    EXPECT_NEAR(x[51], 11, 1e-14);
    EXPECT_NEAR(y[51], 0.75 * (phi(1) + phi(0.5) / 2 + phi(0) + phi(9)), 1e-15);
}

}  // namespace combineerrors_calc_test
