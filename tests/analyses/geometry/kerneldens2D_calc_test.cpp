// Kernel density map: the square region and the density of the four kernels at nodes of a
// 10 x 10 matrix over the Japanese pines against R (kerneldens2D_reference.R), and a hand-made
// case for the kernels' support.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/kerneldens2DCalc.h"
#include "pointpatterndata.h"
#include "support/numkit.h"

namespace kerneldens2D {

TEST(Kerneldens2DCalc, PinesAgainstR) {
    TarrayD x, y;
    pointpatterndata::pines(x, y);
    const Region g = boundgridding(x, y);
    EXPECT_NEAR(g.minx, -0.004, 1e-12);
    EXPECT_NEAR(g.maxx, 1.004, 1e-12);
    EXPECT_NEAR(g.miny, -0.009, 1e-12);
    EXPECT_NEAR(g.maxy, 0.999, 1e-12);
    const struct {
        int i, j;
        double gauss, parab, tri, unif;
    } cases[] = {
        {1, 1, 31.6273479278265, 5.68053465032584, 4.08138969713726, 14.1471060526129},
        {5, 6, 116.671778911981, 38.2358550985986, 33.0800445332948, 99.0297423682904},
        {10, 3, 43.571542015831, 15.8060900223827, 14.0019780673976, 14.1471060526129},
        {7, 9, 55.4564062681534, 12.342878460703, 9.99339945166765, 14.1471060526129},
    };
    const TarrayDD gauss = kerneldens(x, y, Kernel::Gaussian, 0.15, g, 10, 10);
    const TarrayDD parab = kerneldens(x, y, Kernel::Paraboloid, 0.15, g, 10, 10);
    const TarrayDD tri = kerneldens(x, y, Kernel::Triangular, 0.15, g, 10, 10);
    const TarrayDD unif = kerneldens(x, y, Kernel::Uniform, 0.15, g, 10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i * 100 + c.j);
        EXPECT_NEAR(gauss[c.i][c.j], c.gauss, 1e-10);
        EXPECT_NEAR(parab[c.i][c.j], c.parab, 1e-10);
        EXPECT_NEAR(tri[c.i][c.j], c.tri, 1e-10);
        EXPECT_NEAR(unif[c.i][c.j], c.unif, 1e-10);
    }
}

TEST(Kerneldens2DCalc, SupportEndsAtTheRadius) {
    // Region 0..2 with 3 x 3 nodes at 0, 1, 2; points (1, 0) and (1, 2). Node (2, 2) = (1, 1)
    // is exactly r = 1 from both, node (1, 2) = (1, 2) is on a point and 2 from the other.
    const Region g{0, 2, 0, 2};
    EXPECT_DOUBLE_EQ(nodex(g, 2, 3), 1);
    EXPECT_DOUBLE_EQ(nodey(g, 1, 3), 2);
    EXPECT_DOUBLE_EQ(cellx(g, 1, 4), 0.25);
    EXPECT_DOUBLE_EQ(celly(g, 1, 4), 1.75);
    const TarrayD x = numkit::vec({1, 1}), y = numkit::vec({0, 2});
    const struct {
        Kernel k;
        double atRadius, onPoint;
    } cases[] = {
        {Kernel::Gaussian, 2 * std::exp(-0.5) / M_PI, (1 + std::exp(-2)) / M_PI},
        {Kernel::Paraboloid, 0, 1.5 / M_PI},
        {Kernel::Triangular, 0, 2 / M_PI},
        {Kernel::Uniform, 0, 1 / M_PI},
    };
    for (const auto& c : cases) {
        const TarrayDD d = kerneldens(x, y, c.k, 1, g, 3, 3);
        EXPECT_NEAR(d[2][2], c.atRadius, 1e-15) << int(c.k);
        EXPECT_NEAR(d[1][2], c.onPoint, 1e-15) << int(c.k);
    }
}

// A radius must give pi r^2 as a normal double: DBL_MIN is 2.2E-308 and DBL_MAX 1.8E308, so
// 1E-154 (pi r^2 = 3.1E-308) and 1E153 (3.1E306) are the last usable powers of ten.
TEST(Kerneldens2DCalc, RadiusOutsideTheDoubleRangeIsRefused) {
    for (double r : {1e-154, 1e-3, 0.15, 1e153}) EXPECT_EQ(radiusError(r), "") << r;
    for (double r : {0.0, -1.0, 1e-300, 1e-155, 1e154, double(NAN), double(INFINITY)})
        EXPECT_EQ(radiusError(r), "Invalid radius value") << r;
}

// Densities that cannot be shown: every one 0 or below the normal range, or one beyond it.
TEST(Kerneldens2DCalc, DensitiesThatCannotBeShownAreRefused) {
    const struct {
        double a, b;
        bool shown;
    } cases[] = {{0, 0, false},  {0, 1e-310, false},     {0, 1e-300, true},
                 {2.5, 0, true}, {2.5, INFINITY, false}, {NAN, 2.5, false}};
    for (const auto& c : cases) {
        TarrayDD g = newMatrix(1, 2);
        g[1][1] = c.a;
        g[1][2] = c.b;
        EXPECT_EQ(densityError(g, 1, 2, Kernel::Gaussian).isEmpty(), c.shown) << c.a << " " << c.b;
        // A compact kernel's zeros are exact: only a density beyond the double range is refused.
        EXPECT_EQ(densityError(g, 1, 2, Kernel::Uniform).isEmpty(), std::isfinite(c.a + c.b))
            << c.a << " " << c.b;
    }
    // The smallest radius leaves the Gaussian of points 0.5 from the nodes at exp(-1.25E307),
    // 0; six points on a node give 6/(pi 1E-308) = 1.9E308, beyond the double range.
    const Region g{0, 1, 0, 1};
    const TarrayD half = numkit::vec({0.5, 0.5}), six = TarrayD(7, 0.0);
    EXPECT_EQ(densityError(kerneldens(half, half, Kernel::Gaussian, 1e-154, g, 2, 2), 2, 2,
                           Kernel::Gaussian),
              "Invalid radius value");
    EXPECT_EQ(densityError(kerneldens(six, six, Kernel::Gaussian, 1e-154, g, 2, 2), 2, 2,
                           Kernel::Gaussian),
              "Invalid radius value");
    EXPECT_EQ(densityError(kerneldens(half, half, Kernel::Gaussian, 0.5, g, 2, 2), 2, 2,
                           Kernel::Gaussian),
              "");
}

// The side of the square region is 1.05 times the wider span: up to 1E150 the squared
// distances of its places (at most 2 (1.05E150)^2 = 2.2E300) stay in the double range.
TEST(Kerneldens2DCalc, PointsSpanningTooWideARangeAreRefused) {
    const struct {
        double lo, hi;
        bool refused;
    } cases[] = {{-5e149, 5e149, false}, {0, 1e150, false},         {-1e300, 1e300, true},
                 {0, 2e150, true},       {-1.7e308, 1.7e308, true}, {1.7e308, 1.7e308, false},
                 {1e149, 1.5e149, false}};
    for (const auto& c : cases) {
        const TarrayD x = numkit::vec({c.lo, c.hi}), y = numkit::vec({0, 1});
        EXPECT_EQ(regionError(boundgridding(x, y)).isEmpty(), !c.refused) << c.lo << " " << c.hi;
        EXPECT_EQ(regionError(boundgridding(y, x)).isEmpty(), !c.refused) << c.lo << " " << c.hi;
    }
}

}  // namespace kerneldens2D
