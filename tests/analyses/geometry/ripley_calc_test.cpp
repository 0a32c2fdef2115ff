// Ripley's K with the isotropic edge correction on the Japanese pines against R (spatstat's
// Kest, correction "isotropic", in the same rectangle, times (N - 1)/N; script
// ripley_reference.R), the area scaling, a hand-counted pattern and the simulation envelope.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/ripleyCalc.h"
#include "core/constants.h"
#include "core/random.h"
#include "pointpatterndata.h"
#include "support/numkit.h"

namespace ripley {

TEST(RipleyCalc, PinesAgainstSpatstat) {
    TarrayD x, y;
    pointpatterndata::pines(x, y);
    const RipleySetup s = ripleysetup(x, y);
    ASSERT_FALSE(s.zeroArea);
    EXPECT_NEAR(s.area, 0.913824912, 1e-12);
    EXPECT_NEAR(s.dist[100], 0.475475, 1e-12);
    EXPECT_NEAR(s.dist[1], 0.00475475, 1e-14);
    TarrayD kd(101, 0.0);
    RipleyWork work(65);
    computeripley(x, y, 65, s.area, s, kd, work);
    const struct {
        int l;
        double K;
    } cases[] = {{1, 0},
                 {10, 0.00836310200004},
                 {25, 0.0452536714909},
                 {50, 0.173609611853},
                 {75, 0.388181139493},
                 {100, 0.663755735178}};
    for (const auto& c : cases) EXPECT_NEAR(kd[c.l], c.K, 1e-10) << c.l;

    // Twice the area doubles K everywhere.
    TarrayD kd2(101, 0.0);
    computeripley(x, y, 65, 2 * s.area, s, kd2, work);
    for (int l = 1; l <= 100; ++l) EXPECT_NEAR(kd2[l], 2 * kd[l], 1e-12) << l;
}

TEST(RipleyCalc, CountsPairsStrictlyBelowWithWeights) {
    // A 20 x 20 box (corners) with a close pair in the middle: its circles stay inside, so
    // each ordered pair has weight 1 and K = A/N^2 * 2 from d > 1 on, 0 at d <= 1.
    const TarrayD x = numkit::vec({0, 20, 10, 11, 0, 20});
    const TarrayD y = numkit::vec({0, 20, 10, 10, 20, 0});
    const RipleySetup s = ripleysetup(x, y);
    const double A = s.area;
    EXPECT_NEAR(A, 20.02 * 20.02, 1e-9);
    TarrayD kd(101, 0.0);
    RipleyWork work(6);
    computeripley(x, y, 6, A, s, kd, work);
    // dist[l] = l * 10.01/100: l = 9 (0.9009) is below 1, l = 10 (1.001) above.
    EXPECT_DOUBLE_EQ(kd[9], 0);
    EXPECT_NEAR(kd[10], A / 36 * 2, 1e-12);
    EXPECT_NEAR(kd[100], A / 36 * 2, 1e-12);
}

TEST(RipleyCalc, LAndLMinusDFromK) {
    // The Poisson expectation K = pi d^2 gives L(d) = d and L(d) - d = 0. At l = 50 the pines'
    // K from spatstat (above) at d = 0.2377375: L = 0.23507797810373585 (Python:
    // math.sqrt(0.173609611853 / math.pi)), L - d = -0.00265952189626415.
    TarrayD dist(101, 0.0), k(101, 0.0);
    for (int l = 1; l <= 100; ++l) {
        dist[l] = l * 0.01;
        k[l] = pi * dist[l] * dist[l];
    }
    dist[50] = 0.2377375;
    k[50] = 0.173609611853;
    const TarrayD K = ripleyCurve(k, dist, Curve::K);
    const TarrayD L = ripleyCurve(k, dist, Curve::L);
    const TarrayD LD = ripleyCurve(k, dist, Curve::LMinusD);
    ASSERT_EQ(L.size(), 101u);
    EXPECT_EQ(L[0], 0.0);
    for (int l = 1; l <= 100; ++l) {
        EXPECT_EQ(K[l], k[l]) << l;
        if (l == 50) continue;
        EXPECT_NEAR(L[l], dist[l], 1e-15) << l;
        EXPECT_NEAR(LD[l], 0.0, 1e-15) << l;
    }
    EXPECT_NEAR(L[50], 0.23507797810373585, 1e-15);
    EXPECT_NEAR(LD[50], -0.00265952189626415, 1e-15);
    EXPECT_NEAR(ripleyL(4.0), 1.1283791670955126, 1e-15);  // 2 / sqrt(pi)
    EXPECT_STREQ(curveNames[int(Curve::LMinusD)], "L(d) - d");
}

TEST(RipleyCalc, EnvelopeHoldsPoissonExpectation) {
    TarrayD x, y;
    pointpatterndata::pines(x, y);
    const RipleySetup s = ripleysetup(x, y);
    setseed(-2);
    const RipleyResult r = ripley::ripley(x, y, s.area, s);
    for (int l = 10; l <= 100; l += 10) {
        const double d = s.dist[l];
        EXPECT_LE(r.kdlo[l], r.kdhi[l]);
        // The envelope of Poisson patterns contains pi d^2 (up to the edge-correction bias).
        EXPECT_LT(r.kdlo[l], M_PI * d * d) << l;
        EXPECT_GT(r.kdhi[l], M_PI * d * d) << l;
    }
    EXPECT_NEAR(r.kd[50], 0.173609611853, 1e-10);
}

}  // namespace ripley
