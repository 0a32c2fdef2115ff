// One-sample circular statistics against R's circular package and hand computations in R
// (circone_reference.R): Fisher (1993) data set B.12 (vanishing directions of 15 homing
// pigeons) and B.13 set 1 (orientations of 100 termite mounds, axial).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/circoneCalc.h"
#include "analyses/geometry/circoneReport.h"
#include "core/random.h"
#include "support/numkit.h"

namespace circone {

namespace {

TarrayD pigeons() {
    return numkit::vec({85, 135, 135, 140, 145, 150, 150, 150, 160, 285, 200, 210, 220, 225, 270});
}

TarrayD termites() {
    return numkit::vec({161, 182, 179, 193, 164, 166, 144, 175, 163, 187, 177, 161, 170, 169, 144,
                        179, 175, 185, 211, 176, 184, 149, 166, 173, 144, 174, 202, 170, 164, 160,
                        163, 218, 181, 161, 180, 218, 18,  202, 152, 140, 244, 187, 203, 187, 180,
                        230, 190, 200, 194, 181, 192, 168, 164, 171, 179, 166, 174, 164, 166, 257,
                        215, 208, 187, 212, 177, 186, 171, 196, 188, 188, 163, 201, 204, 184, 218,
                        220, 178, 316, 161, 182, 180, 200, 211, 228, 168, 197, 202, 273, 158, 150,
                        157, 182, 189, 174, 136, 202, 202, 167, 181, 193});
}

}  // namespace

TEST(CircularOneSample, PigeonsMatchCircularPackage) {
    const CirconeResult r = circone::circone(pigeons(), {});
    EXPECT_NEAR(r.theta, 172.118575326, 1e-8);          // mean.circular
    EXPECT_NEAR(r.Rbar, 0.637358732065, 1e-10);         // rho.circular
    EXPECT_NEAR(r.rayleighP, 0.00131804385014, 1e-12);  // rayleigh.test
    EXPECT_NEAR(r.conflow, 141.156340672, 1e-7);
    EXPECT_NEAR(r.confhigh, 203.08080998, 1e-7);
    // kappa: root of A1 = R-bar (1.67894692862), then k - 2/(n k) since k < 2 and n <= 15.
    EXPECT_NEAR(r.kappa, 1.59953206978, 2e-4);
    EXPECT_DOUBLE_EQ(r.raoU, 199);  // rao.spacing.test
    // U^2 with the 1000-step Riemann sum of the cdf (0.111561792447 with the exact cdf).
    EXPECT_NEAR(r.U2, 0.111684989777, 1e-5);  // kappa to 0.0001
    // At kappa 1.6 the 0.025 value is 0.108 + 0.2 * 0.011 = 0.1102, the 0.01 value 0.1308.
    EXPECT_EQ(r.U2p, "0.01&lt;p&lt;0.025");
    EXPECT_EQ(r.chiDf, 3);
    EXPECT_NEAR(r.chi2, 9.26666666667, 1e-9);
    EXPECT_NEAR(r.chiP, 0.025947684062, 1e-9);
    // Bootstrap percentiles of 200000 resamples in R: 146.84 and 206.07; the 125th and 4875th
    // of 5000 spread by 0.42 and 0.71 degrees.
    EXPECT_NEAR(r.bconflow, 146.84, 4 * 0.42);
    EXPECT_NEAR(r.bconfhigh, 206.07, 4 * 0.71);
}

TEST(CircularOneSample, AxialTermitesAverageDoubledAngles) {
    CirconeOptions o;
    o.axial = true;
    const CirconeResult r = circone::circone(termites(), o);
    EXPECT_NEAR(r.theta, 0.644311171508, 1e-8);
    EXPECT_NEAR(r.Rbar, 0.720800468355, 1e-10);
    // The series for every n (rayleigh.test uses it only below n = 50: 2.7295e-23).
    EXPECT_NEAR(r.rayleighP, 3.74056906151e-22, 1e-31);
    EXPECT_NEAR(r.kappa, 2.14909825916, 2e-4);  // no correction for n > 15
    EXPECT_NEAR(r.raoU, 207.6, 1e-9);
    EXPECT_NEAR(r.U2, 0.0465904605348, 1e-6);  // Riemann sum; exact cdf: 0.0460138785323
    EXPECT_EQ(r.chiDf, 7);
    EXPECT_NEAR(r.chi2, 140.16, 1e-9);  // the four axes of 180 in the last bin
    EXPECT_NEAR(r.conflow, -3.84819166293, 1e-7);
    EXPECT_NEAR(r.confhigh, 5.13681400595, 1e-7);
    // Each axis twice, in opposite directions, for the rose.
    ASSERT_EQ(r.vecd.size(), 201u);
    EXPECT_DOUBLE_EQ(r.vecd[1], 161);
    EXPECT_DOUBLE_EQ(r.vecd[101], 341);
}

TEST(CircularOneSample, AxesTenAndOneNinetyAreTheSame) {
    CirconeOptions o;
    o.axial = true;
    const CirconeResult a = circone::circone(numkit::vec({10, 190, 30, 40}), o);
    const CirconeResult b = circone::circone(numkit::vec({10, 10, 30, 40}), o);
    EXPECT_NEAR(a.theta, b.theta, 1e-9);
    EXPECT_NEAR(a.Rbar, b.Rbar, 1e-12);
    EXPECT_DOUBLE_EQ(a.vec[2], 10);
}

TEST(CircularOneSample, GeographicConventionLeavesTheTestsAlone) {
    CirconeOptions geo;
    geo.geo = true;
    const CirconeResult plain = circone::circone(pigeons(), {});
    const CirconeResult g = circone::circone(pigeons(), geo);
    EXPECT_DOUBLE_EQ(g.theta, plain.theta);
    EXPECT_DOUBLE_EQ(g.U2, plain.U2);
    EXPECT_DOUBLE_EQ(g.raoU, plain.raoU);
    EXPECT_DOUBLE_EQ(g.vec[1], 5);  // 90 - 85 for the plot
}

TEST(CircularOneSample, SingleAngle) {
    const CirconeResult r = circone::circone(numkit::vec({42}), {});
    EXPECT_DOUBLE_EQ(r.Rbar, 1);
    EXPECT_NEAR(r.conflow, 42, 1e-5);  // 1 - rho2 is a rounding error
    EXPECT_NEAR(r.confhigh, 42, 1e-5);
    EXPECT_NEAR(r.bconflow, 42, 1e-9);
    EXPECT_NEAR(r.bconfhigh, 42, 1e-9);
    EXPECT_EQ(r.kappa, 0);  // 10000 corrected by (n - 1)^3
    EXPECT_EQ(r.raoU, 0);
    EXPECT_EQ(r.raoP, 1);
    EXPECT_NEAR(r.U2, 1.0 / 12, 1e-12);
}

TEST(CircularOneSample, ChiSquareBinsBySampleSize) {
    for (int n : {39, 40}) {
        SCOPED_TRACE(n);
        const TarrayD x = numkit::vecOf(n, [](int i) { return 9.0 * i; });
        EXPECT_EQ(circone::circone(x, {}).chiDf, n < 40 ? 3 : 7);
    }
    // 0 in the first bin and 360 in the last: counts 1, 0, 0, 1 against 0.5 each.
    const CirconeResult r = circone::circone(numkit::vec({0, 360}), {});
    EXPECT_NEAR(r.chi2, 2.0, 1e-12);
}

TEST(CircularOneSample, ConcentrationEstimate) {
    // Root of A1 = R-bar found by uniroot in R: R-bar 0.5 -> 1.15931992075, 0.9 -> 5.30468906296
    struct Case {
        double rbar;
        int n;
        double kappa;
    } cases[] = {
        {0.5, 100, 1.15931992075},
        {0.9, 100, 5.30468906296},
        {0.9, 10, 5.30468906296 * 729 / 1001},  // (n - 1)^3 k/(n^3 + 1)
        {0.5, 10, 1.15931992075 - 2 / (10 * 1.15931992075)},
        {0.1, 10, 0},  // k - 2/(n k) < 0
        {0.99995, 100, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rbar);
        EXPECT_NEAR(kappaestimate(c.rbar, c.n), c.kappa, 2e-4 * std::max(1.0, c.kappa));
    }
    EXPECT_EQ(rtbis(0.0001, 10000, 0.0001, 1.5, 10), 0);  // no sign change
}

TEST(CircularOneSample, VonMisesCdfCoversTheCircle) {
    EXPECT_NEAR(vonmises_cdf(2 * 3.14159265358979, 1.0, 2.0), 1, 1e-8);
    EXPECT_NEAR(vonmises_cdf(3.14159265358979, 0, 0), 0.5, 1e-12);
}

TEST(CircularOneSample, WatsonTableInterpolatesBetweenKappaRows) {
    struct Case {
        double u2, kappa;
        const char* text;
    } cases[] = {
        {0.094, 0.25, "0.005&lt;p&lt;0.01"},  // 0.005 value (0.090 + 0.100)/2 = 0.095
        {0.096, 0.25, "&lt;0.005"},
        {0.044, 3, "&gt;0.5"},  // 0.5 value (0.043 + 0.047)/2 = 0.045
        {0.046, 3, "0.25&lt;p&lt;0.5"},
        {0.2, 50, "&lt;0.005"},  // towards the row 9999
        {0.0, 0, "&gt;0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u2);
        EXPECT_EQ(watsonU2pText(c.u2, c.kappa), c.text);
    }
}

TEST(CircularOneSample, RaoTableLookup) {
    struct Case {
        double u;
        int n;
        double p;
    } cases[] = {
        {45, 4, 0.961},                      // published row of n = 4
        {47.5, 4, (0.961 + 0.946) / 2},      // halfway between the 45 and 50 columns
        {40, 4, 0.961},                      // below the table: the first column
        {250, 4, 0.011},                     // the 220 column, no interpolation
        {130, 3, 0.345},                     // n = 2, 3 read the row of 4
        {130, 1000, 0.804},                  // published row of n = 1000
        {132.5, 5000, (0.804 + 0.171) / 2},  // beyond 1000: the row of 1000
        {150, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_NEAR(raoProbability(c.u, c.n), c.p, 1e-12);
    }
    EXPECT_EQ(raoProbability(0, 1), 1);
}

TEST(CircularOneSample, ChsoneRefusesEmptyExpectation) {
    const ChiSquare r = chsone(numkit::vec({1, 2}), numkit::vec({1.5, 0}), 2, 1);
    EXPECT_EQ(r.error, "error in CHSONE - bad expected number");
    EXPECT_TRUE(std::isnan(r.chsq));
}

TEST(CircularOneSample, BootstrapRepeatsFromTheSameSeed) {
    setseed(-2);
    const CirconeResult a = circone::circone(pigeons(), {});
    setseed(-2);
    const CirconeResult b = circone::circone(pigeons(), {});
    EXPECT_EQ(a.bconflow, b.bconflow);
    EXPECT_EQ(a.bconfhigh, b.bconfhigh);
}

TEST(CircularOneSample, ReportLines) {
    const QString s = circoneReport(circone::circone(pigeons(), {}));
    EXPECT_TRUE(s.startsWith("<b>Circular mean:</b><ind x=\"130\">172.12<br>"));
    EXPECT_TRUE(s.contains("<b>Rao´s <i>U</i>:</b><ind x=\"90\">199<ind x=\"160\">"));
    EXPECT_TRUE(s.contains("<b><i>chi</i><sup>2</sup> (df=3):</b><ind x=\"90\">9.267"));
}

TEST(CircularOneSample, FarAnglesAreReducedAtOnce) {
    // 2^40 whole turns away from 20 degrees, and +-1e308: the plot angles come back in [0, 360]
    // without subtracting turn after turn.
    const double turns = 360.0 * 1099511627776.0;
    const CirconeResult r =
        circone::circone(numkit::vec({20 + turns, 40 - turns, 1e308, -1e308}), {});
    EXPECT_NEAR(r.vec[1], 20, 1e-2);
    EXPECT_NEAR(r.vec[2], 40, 1e-2);
    for (int i = 3; i <= 4; ++i) {
        EXPECT_GE(r.vec[std::size_t(i)], 0);
        EXPECT_LE(r.vec[std::size_t(i)], 360);
    }
}

// Far in the tail of a small sample the series turns negative (-2.5621e-5 for n = 9 and the
// directions 60 75 82 88 90 92 98 105 120, R-bar 0.96036); the p shown must stay a probability.
// Zar's approximation exp(sqrt(1 + 4n + 4(n^2 - R^2)) - (1 + 2n)), R = n R-bar, by hand in
// Python: 1.48928e-5. It errs on the safe side: 4e8 samples of 9 uniform directions (a C++ loop
// on std::mt19937_64) gave P(R-bar >= 0.96036) = 1.43e-6 +- 0.06e-6. The series is kept wherever
// it is a probability.
TEST(CircularOneSample, RayleighPStaysAProbabilityInTheFarTail) {
    const CirconeResult r =
        circone::circone(numkit::vec({60, 75, 82, 88, 90, 92, 98, 105, 120}), {});
    EXPECT_NEAR(r.Rbar, 0.960357805741, 1e-10);
    EXPECT_NEAR(r.rayleighP, 1.489275939850e-05, 1e-15);
    const struct {
        double r;
        int n;
        double p;  // the series, by hand in Python
    } series[] = {{0.5, 9, 0.103658}, {0.9, 9, 3.37311e-05}, {0.7, 20, 1.39837e-05}};
    for (const auto& c : series) EXPECT_NEAR(circone::rayleigh(c.r, c.n), c.p, c.p * 1e-5);
    for (int n = 1; n <= 60; ++n)
        for (double rb = 0; rb <= 1.0; rb += 0.01) {
            const double p = circone::rayleigh(rb, n);
            EXPECT_TRUE(p > 0 && p <= 1) << n << " " << rb << " " << p;
        }
}

}  // namespace circone
