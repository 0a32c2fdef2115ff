// Sums about the means on scaled columns: the same statistics at any offset and magnitude.
#include <gtest/gtest.h>

#include <cmath>

#include "core/centredsums.h"
#include "support/offsetforms.h"

namespace {

using offsetforms::Form;

// x = 1..6, y = 2, 1, 4, 3, 6, 5 (hand): mean x 3.5, mean y 3.5, Sxx 17.5, Syy 17.5, Sxy 14.5,
// so cov = 2.9, r = 14.5/17.5 = 0.828571..., slope 0.828571...
TEST(CentredSums, ShiftAndScaleFree) {
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6}, y{0, 2, 1, 4, 3, 6, 5};
    for (Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        const auto xs = offsetforms::apply(x, f), ys = offsetforms::apply(y, f);
        const CentredSums s = centredSums(xs, ys, 6);
        const double tol = std::max(1e-14, offsetforms::digitsKept(f, 5.0, 6.0));
        const double scale = f == Form::Times1e_150 ? 1e-150 : f == Form::Times1e150 ? 1e150 : 1;
        EXPECT_NEAR(s.r(), 14.5 / 17.5, tol);
        EXPECT_NEAR(s.slope(), 14.5 / 17.5, tol);
        if (f == Form::AsIs || f == Form::Offset1e6 || f == Form::Offset1e9) {
            EXPECT_NEAR(s.covariance() / 2.9, 1.0, tol);
            EXPECT_NEAR(s.varianceX() / 3.5, 1.0, tol);
        } else {
            // cov = 2.9E-300 and 2.9E300 are doubles; their squares' scale is not.
            EXPECT_NEAR(s.covariance() / (2.9 * scale * scale), 1.0, tol);
        }
        EXPECT_NEAR(s.meanX() / offsetforms::apply(3.5, f), 1.0, 1e-15);
    }
}

TEST(CentredSums, NoVariationAndRange) {
    const std::vector<double> c{0, 1e9 + 0.1, 1e9 + 0.1, 1e9 + 0.1}, y{0, 1, 2, 3};
    const CentredSums s = centredSums(c, y, 3);
    EXPECT_FALSE(s.xVaries);
    EXPECT_EQ(s.r(), 0.0);
    EXPECT_TRUE(std::isnan(s.slope()));
    // A covariance beyond the double range reads as undefined, not as inf.
    const std::vector<double> big{0, -1e300, 1e300}, big2{0, -1e300, 1e300};
    EXPECT_TRUE(std::isnan(centredSums(big, big2, 2).covariance()));
    EXPECT_EQ(centredSums(big, big2, 2).r(), 1.0);
}

}  // namespace
