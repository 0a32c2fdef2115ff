// The one-sample computations against R (onesample_reference.R beside this file): t.test(mu =),
// wilcox.test(mu =, exact = FALSE, correct = FALSE) with psignrank for the exact p, and the
// single-case test of Crawford and Howell by its formula.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/onesampleCalc.h"

namespace onesample {

namespace {

// Control group of R's PlantGrowth data.
const TarrayD ctrl{0, 4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14};

void expectRel(double actual, double expected, double rel = 1e-9) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected) + 1e-14);
}

// The core's t quantile is good to about 2e-5 (Cornish-Fisher above 6 degrees of freedom).
constexpr double tQuantileRel = 3e-5;

}  // namespace

TEST(OneSampleTests, TTestAgainstR) {
    const TTestResult r = ttest(ctrl, 4.8);
    EXPECT_FALSE(r.zeroVariance);
    expectRel(r.mean, 5.032);
    expectRel(r.confLo, 4.61488155565504, tQuantileRel);
    expectRel(r.confHi, 5.44911844434496, tQuantileRel);
    expectRel(r.diff, 0.232);
    EXPECT_NEAR(r.diffLo, -0.185118444344961, 3e-5);
    EXPECT_NEAR(r.diffHi, 0.649118444344961, 3e-5);
    expectRel(r.t, 1.25820487893638);
    expectRel(r.p, 0.239978228658082, 1e-7);

    EXPECT_TRUE(ttest({0, 2, 2, 2}, 1).zeroVariance);
}

TEST(OneSampleTests, WilcoxonAgainstR) {
    struct Case {
        TarrayD x;
        double m0;
        int n;
        double median, W, z, p, exact;
    } cases[] = {
        // One value equals the given median and is left out.
        {ctrl, 5.17, 9, 5.155, 29, 0.77005354108682, 0.44126813332893, 0.49609375},
        {ctrl, 4, 10, 5.155, 55, 2.80305955290694, 0.00506203212626787, 0.001953125},
        // Seven values, two of them equal to m0: the exact p over 2^5 patterns.
        {{0, 3, 1.5, 3, 4.2, 5.1, 2.4, 6.3},
         3,
         5,
         3,
         11,
         0.943879807448539,
         0.34523107177184,
         0.4375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m0);
        const WilcoxonResult r = wilcoxontest(c.x, c.m0);
        EXPECT_EQ(r.n, c.n);
        expectRel(r.median, c.median);
        EXPECT_DOUBLE_EQ(r.W, c.W);
        expectRel(r.z, c.z, 1e-7);
        expectRel(r.p, c.p, 1e-6);
        ASSERT_TRUE(r.exact);
        EXPECT_DOUBLE_EQ(r.exactP, c.exact);
    }
}

TEST(OneSampleTests, WilcoxonExactLimitAndNoDifference) {
    TarrayD twelve{0.0}, thirteen{0.0};
    for (int i = 1; i <= 13; ++i) {
        if (i <= 12) twelve.push_back(i * 1.5 - 4);
        thirteen.push_back(i * 1.5 - 4);
    }
    EXPECT_TRUE(wilcoxontest(twelve, 0.7).exact);
    EXPECT_FALSE(wilcoxontest(thirteen, 0.7).exact);
    EXPECT_TRUE(std::isnan(wilcoxontest(thirteen, 0.7).exactP));

    const WilcoxonResult none = wilcoxontest({0, 2, 2, 2}, 2);
    EXPECT_EQ(none.n, 0);
    EXPECT_DOUBLE_EQ(none.median, 2.0);
    EXPECT_TRUE(std::isnan(none.z));
}

TEST(OneSampleTests, SingleCaseAgainstFormula) {
    const SingleCaseResult r = singletest(ctrl, 3.5);
    expectRel(r.mean, 5.032);
    expectRel(r.z, -2.62737549682822);
    expectRel(r.pz, 0.00860463236662226, 1e-6);
    expectRel(r.t, -2.50510424412626);
    expectRel(r.pt, 0.0335794179884591, 1e-7);

    EXPECT_TRUE(singletest({0, 7, 7}, 3).zeroVariance);
}

}  // namespace onesample
