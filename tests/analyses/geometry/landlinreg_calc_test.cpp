// The landmark regression on the Procrustes-fitted gorilla skulls against lm and
// summary(manova(...)) (landlinreg_reference.R beside this file); the MANOVA's refusals, the
// filling of a missing independent value and the step of the score box.
#include "analyses/geometry/landlinregCalc.h"

#include <cmath>

#include "analyses/geometry/landlinregReport.h"
#include "gorillatestdata.h"
#include "support/numkit.h"
#include "support/reportvalues.h"
#include "support/testkit.h"

namespace {

// Centroid size, then the first ncoords coordinates.
TarrayDD gorillaMatrix(const gorilla::Data& g, int ncoords) {
    TarrayDD a = newMatrix(g.M, ncoords + 1);
    for (int i = 1; i <= g.M; ++i) {
        a[i][1] = g.size[std::size_t(i)];
        for (int j = 1; j <= ncoords; ++j) a[i][j + 1] = g.coords[std::size_t(i)][std::size_t(j)];
    }
    return a;
}

}  // namespace

using LandLinregCalc = VornTest;

TEST_F(LandLinregCalc, GorillaShapeOnSizeAgainstLm) {
    const gorilla::Data g = gorilla::load();
    ASSERT_EQ(g.M, 59);
    const landlinreg::Result r = landlinreg::compute(gorillaMatrix(g, 16), 59, 17);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.p, 16);
    const struct {
        int j;
        double slope, errslope, intercept, errintercept, p;
    } fits[] = {{1, 0.0876393130240802, 0.0216606038885401, -18.4295114399723, 5.62611549174112,
                 0.000158566291537273},
                {2, 0.0323794799254067, 0.0124503655590448, 120.835846197144, 3.2338523390219,
                 0.011830117684598},
                {16, 0.0168761139849051, 0.0224875006207355, -65.5257814115644, 5.84089327628554,
                 0.456060696370733}};
    for (const auto& f : fits) {
        SCOPED_TRACE(f.j);
        EXPECT_NEAR(r.slopes[f.j], f.slope, 1e-12);
        EXPECT_NEAR(r.errslopes[f.j], f.errslope, 1e-12);
        EXPECT_NEAR(r.intercepts[f.j], f.intercept, 1e-9);
        EXPECT_NEAR(r.errintercepts[f.j], f.errintercept, 1e-9);
        EXPECT_NEAR(r.ps[f.j], f.p, 1e-9);
    }
    EXPECT_NEAR(r.rs[1], 0.4723546965169, 1e-12);
    EXPECT_NEAR(r.R2, 0.268646258411802, 1e-12);
    EXPECT_NEAR(r.MSE, 9.75038360716753, 1e-10);
    // The reference shape is the prediction at the middle of the size range.
    EXPECT_NEAR(r.meanshape[1], landlinreg::predict(r, 1, (r.minsco + r.maxsco) / 2), 1e-12);
}

TEST_F(LandLinregCalc, WilksLambdaAgainstManova) {
    const gorilla::Data g = gorilla::load();
    const landlinreg::Result r = landlinreg::compute(gorillaMatrix(g, 6), 59, 7);
    ASSERT_TRUE(r.manovaOk);
    EXPECT_TRUE(r.manovaMessage.isEmpty());
    EXPECT_NEAR(r.wilks, 0.225782763721207, 1e-12);
    EXPECT_NEAR(r.F, 29.7183124337226, 1e-9);
    EXPECT_EQ(r.df1, 6);
    EXPECT_EQ(r.df2, 52);
    EXPECT_NEAR(r.pManova, 3.63542550569854e-15, 1e-20);
    const testkit::ReportValues v(landlinreg::report(r));
    EXPECT_EQ(v.text("Wilks´ lambda"), "0.2258");
    EXPECT_EQ(v.text("df2"), "52");
}

TEST_F(LandLinregCalc, RefusalsAndMissingValues) {
    // Four rows, three dependents: one case too few for the MANOVA, whose report says FAILED.
    TarrayDD a = {TarrayD(), numkit::vec({1, 2, 0, 5}), numkit::vec({2, 3, 1, 4}),
                  numkit::vec({3, 5, 1, 2}), numkit::vec({missing, 4, 3, 1})};
    landlinreg::Result r = landlinreg::compute(a, 4, 4);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.manovaOk);
    EXPECT_EQ(r.manovaMessage, "Need two more cases than variables for MANOVA");
    EXPECT_TRUE(landlinreg::report(r).endsWith("<b>FAILED</b>"));
    // The missing size counts as the mean of the others, 2.
    EXPECT_TRUE(r.xMissing[4]);
    EXPECT_DOUBLE_EQ(r.arr[4][1], 2);
    // A constant dependent: no MANOVA.
    for (int i = 1; i <= 4; ++i) a[i][3] = 7;
    r = landlinreg::compute(a, 4, 4);
    EXPECT_EQ(r.manovaMessage, "Zero stdev on a dependent variable, can not run MANOVA");
    // A constant independent variable stops everything.
    for (int i = 1; i <= 4; ++i) a[i][1] = 1;
    r = landlinreg::compute(a, 4, 4);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.error, "Zero standard deviation on X");
    EXPECT_EQ(landlinreg::checkSelection(2, 5), "At least 3 rows and 2 columns required");
    EXPECT_EQ(landlinreg::checkSelection(5, 1), "At least 3 rows and 2 columns required");
}

TEST_F(LandLinregCalc, ScoreBoxForARangeOf0To10) {
    TarrayDD a = {TarrayD(), numkit::vec({0, 1}), numkit::vec({10, 3}), numkit::vec({4, 2})};
    const landlinreg::Result r = landlinreg::compute(a, 3, 2);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_DOUBLE_EQ(r.score, 5);
    EXPECT_DOUBLE_EQ(r.spinMin, -15);
    EXPECT_DOUBLE_EQ(r.spinMax, 25);
    EXPECT_DOUBLE_EQ(r.spinStep, 0.5);
    const struct {
        double A, step;
    } steps[] = {{20000, 500}, {10000, 100},  {600, 10},    {60, 1},
                 {2, 0.1},     {0.06, 0.005}, {0.01, 0.001}};
    for (const auto& s : steps) EXPECT_DOUBLE_EQ(landlinreg::scoreStep(s.A), s.step) << s.A;
}

// The regression of y1 = (2, 4, 5, 4, 5) and y2 = (3, 1, 4, 1, 5) on x = 1..5 by hand:
// y1 = 2.2 + 0.6 x (standard errors sqrt(0.88) and sqrt(0.08), r = 6 / sqrt(60), two-tailed
// p = 0.124027 from Student's t = 2.12132 with 3 df in closed form), y2 = 1.6 + 0.4 x; traces
// 5.2 (hypothesis) and 13.6 (residual): R^2 = 5.2 / 18.8, MSE = 13.6 / 6; Wilks' lambda
// 26.52 / 67.8, F = (1 - lambda) / lambda. The same data scaled towards either end of the
// Double range (x by cx, both dependents by cy) give the same r, p, R^2 and MANOVA, and slopes
// and errors scaled by cy / cx; a value beyond the range (or below its normal numbers) reads
// NaN, never a wrong number.
TEST_F(LandLinregCalc, DataAtTheEndsOfTheDoubleRange) {
    const double x0[] = {1, 2, 3, 4, 5}, y1[] = {2, 4, 5, 4, 5}, y2[] = {3, 1, 4, 1, 5};
    const struct {
        double cx, cy;
        bool centred;  // x = cx (x0 - 3): -2cx .. 2cx, so that it spans -1e308 .. 1e308
    } cases[] = {{1, 1, false},         {1e300, 1e300, false}, {1e-300, 1e-300, false},
                 {1e-300, 1, false},    {2e307, 3e307, false}, {5e307, 3e307, true},
                 {1e-300, 1e300, false}};
    for (const auto& c : cases) {
        TarrayDD a = newMatrix(5, 3);
        for (int i = 1; i <= 5; ++i) {
            a[i][1] = c.cx * (c.centred ? x0[i - 1] - 3 : x0[i - 1]);
            a[i][2] = c.cy * y1[i - 1];
            a[i][3] = c.cy * y2[i - 1];
        }
        const landlinreg::Result r = landlinreg::compute(a, 5, 3);
        ASSERT_TRUE(r.error.isEmpty()) << c.cx << " " << c.cy;
        const double ratio = c.cy / c.cx;  // infinite in the last case
        auto expectScaled = [&](double got, double want, double scale, const char* what) {
            if (std::isnormal(want * scale))
                EXPECT_NEAR(got / scale, want, 1e-12 * std::fabs(want)) << what << " " << c.cx;
            else
                EXPECT_TRUE(std::isnan(got)) << what << " " << c.cx;
        };
        expectScaled(r.slopes[1], 0.6, ratio, "slope");
        expectScaled(r.slopes[2], 0.4, ratio, "slope 2");
        expectScaled(r.errslopes[1], std::sqrt(0.08), ratio, "error of slope");
        expectScaled(r.intercepts[1], c.centred ? 4.0 : 2.2, c.cy, "intercept");
        expectScaled(r.errintercepts[2],
                     c.centred ? std::sqrt(11.2 / 3 / 5) : std::sqrt(11.2 / 3 * 1.1), c.cy,
                     "error of intercept");
        EXPECT_NEAR(r.rs[1], 6 / std::sqrt(60.0), 1e-12) << c.cx;
        EXPECT_NEAR(r.ps[1], 0.12402706265755459, 1e-6) << c.cx;
        EXPECT_NEAR(r.R2, 5.2 / 18.8, 1e-12) << c.cx;
        expectScaled(r.MSE, 13.6 / 6, c.cy * c.cy, "MSE");
        ASSERT_TRUE(r.manovaOk) << c.cx;
        EXPECT_NEAR(r.wilks, 26.52 / 67.8, 1e-12) << c.cx;
        EXPECT_NEAR(r.F, 1.5565610859728507, 1e-10) << c.cx;
        EXPECT_TRUE(std::isfinite(r.score) && std::isfinite(r.spinMin) && std::isfinite(r.spinMax));
    }
    EXPECT_EQ(dialogs().errors(), QStringList());
}
