#include "core/roots.h"

#include <cmath>
#include <limits>

#include "support/testkit.h"

// Hand computations: the search starts at the end where f < 0 and adds the halved step
// (x2 - x1)/2, /4, ... towards the other end, moving only to midpoints on the negative side.

namespace {

using roots::BisectOptions;
using roots::BisectStatus;

TEST(Rtbis, FindsAKnownRootFromBelowWithinTheAccuracy) {
    // x^2 - 2 on [0, 2] and 2 - x^2 on [2, 0]: sqrt(2), approached from the negative side.
    struct Case {
        roots::Function f;
        double x1, x2;
    };
    const Case cases[] = {{[](double x) { return x * x - 2; }, 0, 2},
                          {[](double x) { return x * x - 2; }, 2, 0},
                          {[](double x) { return 2 - x * x; }, 0, 2}};
    for (const Case& c : cases) {
        BisectStatus status = BisectStatus::NoSignChange;
        const double r = roots::rtbis(c.f, c.x1, c.x2, 1e-6, BisectOptions(), &status);
        EXPECT_EQ(status, BisectStatus::Converged);
        EXPECT_NEAR(r, std::sqrt(2.0), 1e-6);
        EXPECT_LE(c.f(r), 0);  // the end of the bracket on the negative side
    }
}

TEST(Rtbis, StopsAtTheHalvingLimitOnTheLastNegativeEnd) {
    // x - 0.3 on [0, 1]: midpoints 0.5 (+), 0.25 (-), 0.375 (+) -> 0.25.
    // 0.3 - x on [0, 1]: from 1 by -0.5, -0.25, -0.125: 0.5 (-), 0.25 (+), 0.375 (-) -> 0.375.
    BisectOptions options;
    options.maxHalvings = 3;
    BisectStatus status = BisectStatus::Converged;
    EXPECT_EQ(roots::rtbis([](double x) { return x - 0.3; }, 0, 1, 1e-9, options, &status), 0.25);
    EXPECT_EQ(status, BisectStatus::HalvingLimit);
    EXPECT_EQ(roots::rtbis([](double x) { return 0.3 - x; }, 0, 1, 1e-9, options, &status), 0.375);
    EXPECT_EQ(status, BisectStatus::HalvingLimit);
    // The accuracy ends it first: the step 0.125 < 0.2 after three halvings.
    options.maxHalvings = 100;
    EXPECT_EQ(roots::rtbis([](double x) { return x - 0.3; }, 0, 1, 0.2, options, &status), 0.25);
    EXPECT_EQ(status, BisectStatus::Converged);
}

TEST(Rtbis, NoSignChangeGivesTheChosenValue) {
    const auto positive = [](double x) { return x * x + 1; };
    BisectOptions options;
    BisectStatus status = BisectStatus::Converged;
    EXPECT_EQ(roots::rtbis(positive, -1, 1, 1e-6, options, &status), 0);
    EXPECT_EQ(status, BisectStatus::NoSignChange);
    options.noSignChange = NAN;
    EXPECT_TRUE(std::isnan(roots::rtbis(positive, -1, 1, 1e-6, options)));
}

TEST(Rtbis, NotANumberAtAnEndCountsAsNoSignChangeOnlyWhenAsked) {
    // NaN at x1: f1 f2 >= 0 is false, so by default the halvings run from x2 (f1 < 0 false).
    const auto nanAtZero = [](double x) {
        return x == 0 ? std::numeric_limits<double>::quiet_NaN() : x - 0.5;
    };
    BisectOptions options;
    BisectStatus status = BisectStatus::NoSignChange;
    roots::rtbis(nanAtZero, 0, 1, 1e-6, options, &status);
    EXPECT_NE(status, BisectStatus::NoSignChange);
    options.nanIsNoSignChange = true;
    EXPECT_EQ(roots::rtbis(nanAtZero, 0, 1, 1e-6, options, &status), 0);
    EXPECT_EQ(status, BisectStatus::NoSignChange);
}

TEST(Rtbis, RootAtAnEndOrAMidpoint) {
    // A root exactly at an end makes f1 f2 = 0: no sign change, as in the original routine.
    BisectStatus status = BisectStatus::Converged;
    EXPECT_EQ(roots::rtbis([](double x) { return x; }, 0, 1, 1e-6, BisectOptions(), &status), 0);
    EXPECT_EQ(status, BisectStatus::NoSignChange);
    roots::rtbis([](double x) { return x - 1; }, 0, 1, 1e-6, BisectOptions(), &status);
    EXPECT_EQ(status, BisectStatus::NoSignChange);
    // x - 0.5 on [0, 1] is zero at the first midpoint: the search stops there and keeps the
    // lower end 0 unless zero midpoints are taken.
    const auto half = [](double x) { return x - 0.5; };
    BisectOptions options;
    EXPECT_EQ(roots::rtbis(half, 0, 1, 1e-6, options, &status), 0);
    EXPECT_EQ(status, BisectStatus::Converged);
    options.keepZeroMidpoint = true;
    EXPECT_EQ(roots::rtbis(half, 0, 1, 1e-6, options, &status), 0.5);
    EXPECT_EQ(status, BisectStatus::Converged);
}

}  // namespace
