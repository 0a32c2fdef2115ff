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

}  // namespace kerneldens2D
