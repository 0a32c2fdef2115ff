// Polynomial regression against lm(weight ~ poly(height, k, raw = TRUE), data = women) in R 4.2
// for every order (women: average heights and weights of American women aged 30-39, R's
// datasets::women). Akaike values from R's residual sum of squares: RSS + 2k and RSS + 2k +
// 2k(k + 1)/(n - k - 1), k = order + 1. Script: polynomial_reference.R beside this file.
#include <gtest/gtest.h>

#include "analyses/fitting/polynomialCalc.h"

namespace polynomial_calc_test {

using namespace polynomial;

namespace {

TarrayD womenHeight() {
    TarrayD x{0.0};
    for (int h = 58; h <= 72; ++h) x.push_back(h);
    return x;
}
TarrayD womenWeight() {
    return {0, 115, 117, 120, 123, 126, 129, 132, 135, 139, 142, 146, 150, 154, 159, 164};
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

}  // namespace

TEST(PolynomialCalc, WomenEveryOrderAgreesWithR) {
    struct Case {
        int order;
        std::vector<double> a;
        double R2, F, p, rss, aic, aicc;
    } cases[] = {
        {1,
         {-87.5166666667, 3.45},
         0.991009832686,
         1433.024255788285,
         1.0909729586e-14,
         30.2333333333,
         34.2333333333,
         35.2333333333},
        {2,
         {261.8781835811025, -7.3483193277304, 0.0830639948287},
         9.99473652633e-01,
         1.13933160720e+04,
         2.12634988745e-20,
         1.77007110537,
         7.77007110537,
         9.95188928719},
        {3,
         {-8.96747633411e+02, 4.64107891019e+01, -7.46184371183e-01, 4.25255572314e-03},
         9.99781693998e-01,
         1.67923290091e+04,
         2.06723192814e-20,
         0.734148531208,
         8.734148531208,
         12.734148531208},
        {4,
         {8.82417961281e+03, -5.55176727480e+02, 1.31886874520e+01, -1.38936298765e-01,
          5.50726363416e-04},
         9.99850250156e-01,
         1.66920082626e+04,
         4.51782013867e-19,
         0.503598740442,
         10.503598740442,
         17.170265407109},
        {5,
         {9.14448554310e+04, -6.94737487228e+03, 2.10723173179e+02, -3.18667738354e+00,
          2.40285385412e-02, -7.22394220855e-05},
         9.99865143702e-01,
         1.33457412061e+04,
         3.97363712813e-17,
         0.453512741149,
         12.453512741149,
         22.953512741149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const Result r = fit(womenHeight(), womenWeight(), 15, c.order);
        ASSERT_TRUE(r.error.isEmpty());
        ASSERT_EQ(r.a.size(), std::size_t(c.order + 2));
        // The high orders lose digits to the conditioning of raw powers of 58..72.
        const double rel = c.order <= 3 ? 1e-8 : 1e-5;
        for (int j = 0; j <= c.order; ++j) expectRel(double(r.a[std::size_t(j + 1)]), c.a[j], rel);
        expectRel(r.R2, c.R2, 1e-9);
        expectRel(r.F, c.F, 1e-6);
        expectRel(r.p, c.p, 1e-4);
        expectRel(r.chisq, c.rss, 1e-6);
        EXPECT_NEAR(r.aic, c.aic, 1e-6);
        EXPECT_NEAR(r.aicc, c.aicc, 1e-6);
        EXPECT_EQ(r.df1, c.order);
        EXPECT_EQ(r.df2, 15 - c.order - 1);
    }
}

TEST(PolynomialCalc, FewPairsLeaveTheCriteriaOrTheFTestUndefined) {
    // N = order + 2: no Akaike values, F with one degree of freedom; N = order + 1: no F either.
    const TarrayD x{0, 1, 2, 3, 4}, y{0, 1, 3, 2, 5};
    const Result four = fit(x, y, 4, 2);
    ASSERT_TRUE(four.error.isEmpty());
    EXPECT_TRUE(std::isnan(four.aic));
    EXPECT_TRUE(std::isnan(four.aicc));
    EXPECT_EQ(four.df2, 1);
    EXPECT_TRUE(std::isfinite(four.F));
    EXPECT_TRUE(std::isfinite(four.p));
    const Result three = fit(x, y, 3, 2);
    ASSERT_TRUE(three.error.isEmpty());
    EXPECT_TRUE(std::isnan(three.F));
    EXPECT_TRUE(std::isnan(three.p));
    EXPECT_NEAR(value(three, 2.0), 3.0, 1e-9);  // through the three points
}

TEST(PolynomialCalc, EquationHighestPowerFirst) {
    // A power is followed by "+" when the next lower coefficient is not negative (an exact 0
    // too); a negative coefficient brings its own sign.
    struct Case {
        std::vector<long double> a;
        const char* text;
    } cases[] = {
        {{0, -3, 0, 2}, "2x2+0x-3"},
        {{0, 1, -4, 1}, "1x2-4x+1"},
        {{0, 0.5, 1.23456, -2, 0, 0, 7}, "7x5+0x4+0x3-2x2+1.235x+0.5"},
    };
    for (const Case& c : cases) {
        Result r;
        r.order = int(c.a.size()) - 2;
        r.a.assign(c.a.begin(), c.a.end());
        EXPECT_EQ(equation(r), c.text);
    }
}

}  // namespace polynomial_calc_test
