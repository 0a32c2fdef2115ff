// Two-sample circular tests against R (circtwo_reference.R) on Fisher (1993) data set B.10,
// directions of desert ants, sets 1 (11 ants) and 2 (32 ants). The uncorrected Watson-Williams F
// equals watson.williams.test's statistic divided by its own factor 1 + 3/(8 kappa); the
// correction by R/N and the Mardia-Watson-Wheeler W are applied by hand in the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/geometry/circtwoCalc.h"
#include "analyses/geometry/circtwoReport.h"
#include "support/numkit.h"

using circtwo::CirctwoResult;

namespace {

TarrayD antsSet1() {
    return numkit::vec({11, 3, -22, -1, -7, 27, -2, 15, 14, -13, 0});
}

TarrayD antsSet2() {
    return numkit::vec({-46, 10, -3,  -9,   19,  -5,  49, 24, 14, 14,  4,   -14, -4, 30, 4,  -172,
                        24,  -6, -32, -128, -68, -12, 8,  21, 10, -11, -12, 25,  24, -7, 18, -3});
}

}  // namespace

TEST(CircularTwoSample, DesertAnts) {
    const struct {
        bool axial;
        double mean1, mean2, R1, R2, kappa, R, F, p, W, pW;
    } cases[] = {
        {false, 2.26957174821, 0.886864960976, 10.7092240555, 26.0832876641, 3.80633740453,
         36.790300979, 0.0160403439801, 0.899836126762, 2.18603049769, 0.335204244171},
        {true, 2.25951129989, 5.7123590827, 9.87454614365, 23.3043269606, 2.56224693024,
         33.1285189218, 0.240978091261, 0.626117917959, 1.56896743068, 0.456355250192},
    };
    const std::vector<double> wPlain = {1.8061487789, 1.9962004740, 2.0013069671,
                                        2.1860304977, 2.2004405647, 2.3985135777};
    const std::vector<double> wAxial = {1.2361451144, 1.3981226489, 1.4000005149,
                                        1.5689674307, 1.5717053002, 1.7497541185};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axial);
        const CirctwoResult r = circtwo::circtwo(antsSet1(), antsSet2(), c.axial);
        EXPECT_EQ(r.n1, 11);
        EXPECT_EQ(r.n2, 32);
        EXPECT_NEAR(r.mean1, c.mean1, 1e-9);
        EXPECT_NEAR(r.mean2, c.mean2, 1e-9);
        EXPECT_NEAR(r.R1, c.R1, 1e-9);
        EXPECT_NEAR(r.R2, c.R2, 1e-9);
        EXPECT_NEAR(r.kappa, c.kappa, 2e-4);  // bisection to 0.0001
        EXPECT_NEAR(r.R, c.R, 1e-9);
        EXPECT_NEAR(r.F, c.F, 1e-4 * c.F);
        EXPECT_NEAR(r.p, c.p, 1e-5);
        // Tied angles across the samples (14 and -7): W is one of the values the order of the
        // tied angles allows (all listed by the script; c.W is that of R's order()).
        const std::vector<double>& allowed = c.axial ? wAxial : wPlain;
        EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(), [&](double w) {
            return std::fabs(w - r.W) < 1e-9;
        })) << r.W;
        EXPECT_NEAR(r.pW, std::exp(-r.W / 2), 1e-7);  // chi-square, 2 df (GAMMQ to 1e-8)
    }
}

TEST(CircularTwoSample, MardiaWatsonWheelerWithoutTies) {
    // Fisher's B.12 pigeons against B.10 ants set 1: no angle in common.
    const CirctwoResult r = circtwo::circtwo(
        numkit::vec({85, 135, 135, 140, 145, 150, 150, 150, 160, 285, 200, 210, 220, 225, 270}),
        antsSet1(), false);
    EXPECT_NEAR(r.W, 20.4487779552, 1e-9);
    EXPECT_NEAR(r.pW, 3.62747381534e-05, 1e-11);
}

TEST(CircularTwoSample, IdenticalSamplesAndWrapping) {
    const CirctwoResult same = circtwo::circtwo(antsSet1(), antsSet1(), false);
    EXPECT_NEAR(same.F, 0, 1e-12);
    EXPECT_NEAR(same.p, 1, 1e-12);
    // -30 ranks with 330 and 360 with 0: the same samples after wrapping.
    const CirctwoResult a = circtwo::circtwo(numkit::vec({-30, 360, 20, 40}),
                                             numkit::vec({10, 300, 50, 100, 200}), false);
    const CirctwoResult b = circtwo::circtwo(numkit::vec({330, 0, 20, 40}),
                                             numkit::vec({10, 300, 50, 100, 200}), false);
    EXPECT_NEAR(a.W, b.W, 1e-12);
    EXPECT_NEAR(a.F, b.F, 1e-9);
}

TEST(CircularTwoSample, SmallSampleCorrectionOfKappaUpToFifteenPairs) {
    // Two samples tightly about 0: kappa >= 2. N = 30 is corrected by (N/2 - 1)^3/((N/2)^3 + 1),
    // N = 32 is not; the uncorrected kappa solves A(kappa) = (R1 + R2)/N.
    for (int half : {15, 16}) {
        SCOPED_TRACE(half);
        const TarrayD x = numkit::vecOf(half, [](int i) { return (i % 2 ? 1.0 : -1.0) * i; });
        const CirctwoResult r = circtwo::circtwo(x, x, false);
        const double Rw = (r.R1 + r.R2) / (2 * half);
        const double raw = circtwo::rtbis(0.0001, 2000, 0.0001, Rw, half);
        ASSERT_GE(raw, 2);
        const double h = half;
        EXPECT_DOUBLE_EQ(r.kappa,
                         half <= 15 ? raw * (h - 1) * (h - 1) * (h - 1) / (h * h * h + 1) : raw);
    }
}

TEST(CircularTwoSample, AllAnglesEqualLeaveFUndefined) {
    const CirctwoResult r = circtwo::circtwo(numkit::vec({10, 10}), numkit::vec({50, 50}), false);
    EXPECT_TRUE(std::isnan(r.F));
    EXPECT_TRUE(circtwo::circtwoReport("a", "b", r).contains("<b><i>U</i> :</b><ind x=\"100\">?"));
}

TEST(CircularTwoSample, Report) {
    const QString s =
        circtwo::circtwoReport("Set <1>", "Set 2", circtwo::circtwo(antsSet1(), antsSet2(), false));
    EXPECT_TRUE(
        s.startsWith("<i><b>Set &lt;1></b></i><ind x=\"200\"><i><b>Set 2</b></i>"
                     "<br><br><b><i>N</i>:</b><ind x=\"100\">11<ind x=\"200\">"));
    EXPECT_TRUE(s.contains("<b>Overall <i>R</i> :</b><ind x=\"100\">36.79<br>"));
}

TEST(CircularTwoSample, FarAnglesAreReducedAtOnce) {
    // 2^40 whole turns away from 20 and 40 degrees: the ranks, and so W, are those of the near
    // angles (the reduction's rounding, about 2^40 * 2 pi * 2^-52 rad, is far below the gaps).
    const double turns = 360.0 * 1099511627776.0;
    const TarrayD near2 = numkit::vec({10, 300, 50, 100, 200});
    const CirctwoResult nearR = circtwo::circtwo(numkit::vec({330, 0, 20, 40}), near2, false);
    const CirctwoResult farR =
        circtwo::circtwo(numkit::vec({330 - turns, turns, 20 + turns, 40 - turns}), near2, false);
    EXPECT_DOUBLE_EQ(farR.W, nearR.W);
    // Angles of +-1e308 end too, with every statistic finite or undefined, never endless.
    const CirctwoResult huge =
        circtwo::circtwo(numkit::vec({1e308, -1e308, 20}), numkit::vec({-1e308, 50, 1e308}), true);
    EXPECT_EQ(huge.n1 + huge.n2, 6);
    EXPECT_GE(huge.W, 0);
}
