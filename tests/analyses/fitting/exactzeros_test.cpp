// Quantities that are 0 in exact arithmetic come out 0, not as the rounding residue of the
// scaled sums and anchored local fits that keep offsets and magnitudes safe.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/linmultivarCalc.h"
#include "analyses/fitting/loessCalc.h"

namespace exactzeros_test {

// Dune meadow vegetation (R's vegan::dune): Achimill and Airaprae of the 20 sites. By exact
// integer arithmetic Sxy = sum xy - 20 (0.8)(0.25) = 4 - 4 = 0.
const double achimill[] = {1, 3, 0, 0, 2, 2, 2, 0, 0, 4, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
const double airaprae[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0};

TarrayDD duneTable(double scale, double offset, double changeLast) {
    TarrayDD a(21, TarrayD(3, 0.0));
    for (int i = 1; i <= 20; ++i) {
        a[i][1] = achimill[i - 1] * scale + offset;
        a[i][2] = airaprae[i - 1] * scale + offset;
    }
    a[20][2] += changeLast * scale;
    return a;
}

// In every written form r and the slope are 0 and p is 1. Moving one count (Airaprae of site 20
// from 0 to 1, Achimill 0 there) gives by hand Sxy = 4 - 20 (0.8)(0.3) = -0.8, Sxx = 42 - 12.8 =
// 29.2 and Syy = 14 - 1.8 = 12.2: r = -0.8/sqrt(29.2 * 12.2) = -0.042386, which no zero test may
// take away.
TEST(ExactZeros, MultivariateRegressionOfCountsWithoutCovariation) {
    const struct {
        const char* form;
        double scale, offset;
    } forms[] = {{"integers", 1, 0},
                 {"tenths", 0.1, 0},
                 {"tenths + 1E6", 0.1, 1e6},
                 {"x 1E-7", 1e-7, 0},
                 {"x 1E-300", 1e-300, 0}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        const linmultivar::Result r = linmultivar::compute(duneTable(f.scale, f.offset, 0), 20, 2);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.variates[0].r, 0.0);
        EXPECT_EQ(r.variates[0].slope, 0.0);
        EXPECT_EQ(r.variates[0].p, 1.0);
        const linmultivar::Result moved =
            linmultivar::compute(duneTable(f.scale, f.offset, 1), 20, 2);
        EXPECT_NEAR(moved.variates[0].r, -0.8 / std::sqrt(29.2 * 12.2), 1e-7);
    }
}

// Student's sleep data (R's datasets::sleep, the two drugs side by side), sorted by drug 1. With
// f = 0.2 each neighbourhood holds two points and the farther one has weight 0, so every local
// fit rests on its own point: R's lowess gives every residual exactly 0.
TEST(ExactZeros, LoessFitsRestingOnOnePointGiveItsValue) {
    const TarrayD x{0, -1.6, -1.2, -0.2, -0.1, 0, 0.7, 0.8, 2, 3.4, 3.7};
    const TarrayD y{0, 0.8, 0.1, 1.1, -0.1, 4.6, 1.9, 1.6, 3.4, 4.4, 5.5};
    TarrayD ys, rw, res;
    loess::lowess(x, y, 10, 0.2, 2, 0, ys, rw, res);
    for (int j = 1; j <= 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(res[j], 0.0);
        EXPECT_EQ(ys[j], y[j]);
    }
    const loess::Smooth s = loess::smooth(x, y, 10, 0.2, false);
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(s.res[j], 0.0);
}

}  // namespace exactzeros_test
