// Spiral fits against R 4.x (logspiral_reference.R beside this file): 13 points along
// r = 2 exp(0.15 theta) about (3, -1) with fixed perturbations of the radii; the centre that
// minimises the rms radial misfit found by optim (Nelder-Mead to 1e-14), a and b from lm there.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/logspiralCalc.h"

namespace logspiral_calc_test {

using namespace logspiral;

namespace {

const TarrayD px{0,      5.0400, 4.5433, 3.0000, 0.9057, -0.1399, 0.4512,
                 3.0000, 6.0970, 8.2353, 7.0423, 3.0000, -2.0646, -5.3046};
const TarrayD py{0,       -1.0000, 0.5433,  1.5567, 1.0943, -1.0000, -3.5488,
                 -5.1769, -4.0970, -1.0000, 3.0423, 5.6913, 4.0646,  -1.0000};

}  // namespace

TEST(LogspiralFit, BothSpiralTypesAgainstR) {
    const struct {
        int type;
        double x, y, rms, a, b, angle;
    } cases[] = {
        {Logarithmic, 2.993311, -0.98279932, 0.10664356, 2.0061818, 0.14979078, 540.60028},
        {Archimedean, 2.9753357, -0.7986677, 0.36163498, 1.4306521, 0.63926076, 546.96241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Fit f = fit(c.type, px, py, 13);
        EXPECT_FALSE(f.limitReached);
        EXPECT_NEAR(f.xfit, c.x, 1e-4);
        EXPECT_NEAR(f.yfit, c.y, 1e-4);
        EXPECT_NEAR(f.rms, c.rms, 1e-7);
        EXPECT_NEAR(f.afit, c.a, 1e-4);
        EXPECT_NEAR(f.bfit, c.b, 1e-5);
        EXPECT_NEAR((f.th_max - f.th_min) * 180 / M_PI, c.angle, 1e-2);
    }
}

TEST(LogspiralFit, ReportsTheSpiralOfTheFittedCentre) {
    // a and b belong to the reported centre, not to whichever vertex the search tried last.
    for (int type : {Logarithmic, Archimedean}) {
        const Fit f = fit(type, px, py, 13);
        const Misfit m = misfit(type, f.xfit, f.yfit, px, py, 13);
        EXPECT_EQ(f.afit, m.a);
        EXPECT_EQ(f.bfit, m.b);
        EXPECT_EQ(f.rms, m.rms);
    }
}

TEST(LogspiralFit, ExactSpiralAndThreePoints) {
    // Points exactly on r = 1.5 exp(0.2 theta) about (-2, 4): the centre is found to the
    // search's tolerance.
    TarrayD x{0.0}, y{0.0};
    for (int i = 0; i <= 15; ++i) {
        const double th = i * 0.5;
        x.push_back(-2 + 1.5 * std::exp(0.2 * th) * std::cos(th));
        y.push_back(4 + 1.5 * std::exp(0.2 * th) * std::sin(th));
    }
    const Fit f = fit(Logarithmic, x, y, 16);
    EXPECT_NEAR(f.xfit, -2, 1e-4);
    EXPECT_NEAR(f.yfit, 4, 1e-4);
    EXPECT_NEAR(f.afit, 1.5, 1e-4);
    EXPECT_NEAR(f.bfit, 0.2, 1e-5);
    // Three points: one curvature candidate. A right-angle turn gives rho = tan(0) s = 0, so
    // the candidate and the start centre are the first point, with y = 0 (a degenerate simplex
    // whose first and third vertices coincide); the search still ends.
    const TarrayD x3{0, 1, 0, -1}, y3{0, 0, 1, 0};
    double xc = 0, yc = 0;
    startCentre(x3, y3, 3, xc, yc);
    EXPECT_NEAR(xc, 1, 1e-12);
    EXPECT_NEAR(yc, 0, 1e-12);
    const Fit g = fit(Logarithmic, x3, y3, 3);
    EXPECT_LE(g.nfunk, maxEvaluations + 3);
}

TEST(LogspiralFit, MirroredSpiralHasNegativeB) {
    // y mirrored: the radius falls as the angle grows (clockwise growth); centre mirrored too.
    TarrayD y{0.0};
    for (int i = 1; i <= 13; ++i) y.push_back(-py[std::size_t(i)]);
    const Fit f = fit(Logarithmic, px, y, 13);
    EXPECT_NEAR(f.bfit, -0.14979078, 1e-5);
    EXPECT_NEAR(f.xfit, 2.993311, 1e-4);
    EXPECT_NEAR(f.yfit, 0.98279932, 1e-4);
    EXPECT_NEAR(f.rms, 0.10664356, 1e-7);
}

}  // namespace logspiral_calc_test
