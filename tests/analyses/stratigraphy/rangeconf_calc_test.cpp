// Range confidence intervals against the closed forms of Strauss and Sadler (1989); the values
// come from tests/analyses/stratigraphy/rangeconf_reference.R (R's uniroot for the total range).
#include <gtest/gtest.h>

#include "analyses/stratigraphy/rangeconfCalc.h"
#include "analyses/stratigraphy/rangeconfReport.h"
#include "support/testkit.h"

namespace {

struct RangeCase {
    int H;
    double x1, x2;
    double oldest[3], youngest[3], totalAlpha[3];
};

// R: (1 - C)^(-1/(H-1)) - 1 and uniroot of 1 - 2(1+a)^-(H-1) + (1+2a)^-(H-1) - C.
const RangeCase rangeCases[] = {
    {5,
     0,
     1,
     {-0.495348781221, -1.11474252688, -2.16227766017},
     {1.49534878122, 2.11474252688, 3.16227766017},
     {0.720691729496, 1.46472729959, 2.70701926871}},
    // H = 2: the total-range roots lie close below the ends of all three brackets.
    {2, 0, 1, {-4, -19, -99}, {5, 20, 100}, {6.31662479036, 28.8295233118, 148.832588451}},
    {8,
     10,
     25,
     {6.12251574037, 1.98808893048, -3.96046593325},
     {28.8774842596, 33.0119110695, 38.9604659332},
     {0.370087957268, 0.682426964036, 1.12378787527}},
};

}  // namespace

using RangeconfCalc = VornTest;

TEST_F(RangeconfCalc, IntervalsMatchTheClosedForms) {
    for (const RangeCase& c : rangeCases) {
        // H differs in each row, so it is enough to identify the failing case.
        SCOPED_TRACE(c.H);
        const rangeconf::Result r = rangeconf::compute(c.H, c.x1, c.x2);
        ASSERT_TRUE(r.error.isEmpty());
        const double range = c.x2 - c.x1;
        for (int k = 0; k < 3; ++k) {
            // The limits scale with the observed range, so the tolerance does too. The inner ends
            // must be x1 and x2 themselves.
            EXPECT_NEAR(r.oldest[k].lo, c.oldest[k], 1e-9 * range);
            EXPECT_DOUBLE_EQ(r.oldest[k].hi, c.x1);
            EXPECT_DOUBLE_EQ(r.youngest[k].lo, c.x2);
            EXPECT_NEAR(r.youngest[k].hi, c.youngest[k], 1e-9 * range);
            // Bisection stops within its tolerance of 0.00005 on the factor.
            EXPECT_NEAR(r.total[k].lo, c.x1 - range * c.totalAlpha[k], 5e-5 * range);
            EXPECT_NEAR(r.total[k].hi, c.x2 + range * c.totalAlpha[k], 5e-5 * range);
        }
    }
}

// At a = 0 the function is 1 - 2 + 1 - 0.8 = -0.8 and at 0.5 about -0.13, so there is no sign
// change and the result is 0. At 7 it is about 0.2, which brackets the root.
TEST_F(RangeconfCalc, BisectionWithoutSignChangeGivesZero) {
    // At H = 5 the 80 % root (0.72) lies outside [0, 0.5].
    EXPECT_EQ(rangeconf::rtbis(0, 0.5, 0.00005, 5, 0.8), 0);
    EXPECT_NEAR(rangeconf::rtbis(0, 7, 0.00005, 5, 0.8), 0.720691729496, 5e-5);
}

TEST_F(RangeconfCalc, ReportOfTheDefaults) {
    const QString s = rangeconf::rangeconfReport(rangeconf::compute("5", "0", "1"));
    EXPECT_TRUE(
        s.startsWith("<b>Oldest occurrence</b><br>80% conf: (-0.49535, 0)<br>95% conf: "
                     "(-1.1147, 0)<br>99% conf: (-2.1623, 0)<br><br>"))
        << s.toStdString();
    EXPECT_TRUE(s.contains("<b>Youngest occurrence</b><br>80% conf: (1, 1.4953)<br>"));
    // Only three decimals are compared, because the bisection tolerance can shift the fourth.
    EXPECT_TRUE(s.contains("<b>Total range:</b><br>80% conf: (-0.720"));
    EXPECT_TRUE(s.endsWith(")<br>") && !s.endsWith("<br><br>"));
}

// The fields are checked in the order H, x1, x2 and the first bad one alone is reported. One
// horizon is refused, since the exponent -1/(H-1) needs H above 1.
TEST_F(RangeconfCalc, InvalidTextsReplaceTheReport) {
    const struct {
        const char *H, *x1, *x2, *message;
    } cases[] = {
        {"1", "0", "1", "Invalid value for number of horizons<br>"},
        {"4.5", "0", "1", "Invalid value for number of horizons<br>"},
        {"abc", "x", "1", "Invalid value for number of horizons<br>"},
        {"5", "x", "y", "Invalid value for oldest occurrence date<br>"},
        {"5", "0", "", "Invalid value for youngest occurrence date<br>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rangeconf::rangeconfReport(rangeconf::compute(c.H, c.x1, c.x2)), c.message)
            << c.H << " " << c.x1 << " " << c.x2;
    }
}

TEST_F(RangeconfCalc, DataAreReadInTheUsersLocaleAndAReversedRangeIsKept) {
    // Must precede compute, which reads the decimal commas by this locale.
    testkit::setLocale("de_DE");
    const rangeconf::Result r = rangeconf::compute("5", "2,5", "1,5");
    ASSERT_TRUE(r.error.isEmpty());
    // range = -1: the oldest-occurrence interval runs above x1.
    EXPECT_NEAR(r.oldest[0].lo, 2.5 + 0.495348781221, 1e-9);
    // Likewise the youngest limit falls below x2, to 1.0047; the ends are not swapped.
    EXPECT_NEAR(r.youngest[0].hi, 1.5 - 0.495348781221, 1e-9);
}
