// The smoothing spline routines: the interpolating limit against R's natural spline, the
// straight-line limit against the weighted least-squares line, the defining condition
// sum(((y - f) / dy)^2) ~ S in between, and the evaluation and monotonicity helpers
// (deboor_reference.R beside this file).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/deboorCalc.h"

namespace deboor_calc_test {

using namespace deboor;

TarrayD oneBased(std::initializer_list<double> v) {
    TarrayD a{0.0};
    a.insert(a.end(), v);
    return a;
}

const TarrayD xs = oneBased({0, 1, 2.5, 3, 4.5, 6, 7});
const TarrayD ys = oneBased({1, 2.7, 2.2, 4.1, 3.9, 6.3, 5.8});
const TarrayD dys = oneBased({0.5, 0.5, 1, 1, 0.5, 0.5, 1});
constexpr int n = 7;

// coef[k][i] = a[i][k], as the callers pass it to ppvalu.
TarrayDD transposed(const TarrayDD& a, int npoint) {
    TarrayDD coef(5, TarrayD(std::size_t(npoint) + 1, 0.0));
    for (int i = 1; i <= npoint; ++i)
        for (int k = 1; k <= 4; ++k) coef[k][i] = a[i][k];
    return coef;
}

double weightedSum(const TarrayDD& a) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += std::pow((ys[i] - a[i][1]) / dys[i], 2);
    return sum;
}

TEST(SmoothingSpline, ZeroBoundInterpolatesAsTheNaturalSpline) {
    SplineState st;
    TarrayDD a;
    EXPECT_EQ(smooth(xs, ys, dys, n, 0, a, st), 0);
    EXPECT_EQ(st.err, 0);
    const TarrayD slopes =
        oneBased({2.5703391661265935, -0.040678332253186067, 2.9978829120760415, 3.0858716785482811,
                  0.11937783538561275, 0.83661697990926687, -1.1683084899546339});
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i][1], ys[i], 1e-12);
        if (i < n) {
            EXPECT_NEAR(a[i][2], slopes[i], 1e-10) << i;
        }
    }
    const TarrayDD coef = transposed(a, n);
    const double at[] = {0.5, 2, 2.75, 5, 6.9};
    const double want[] = {2.1763771872974726, 1.6589136122512667, 3.1445007020954847,
                           4.4557931878735504, 5.9161625405055078};
    st.ilo = 1;
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(ppvalu(xs, coef, n - 1, 4, at[j], 0, st), want[j], 1e-10);
}

TEST(SmoothingSpline, LargeBoundGivesTheWeightedLine) {
    SplineState st;
    TarrayDD a;
    const double f = smooth(xs, ys, dys, n, 7.2, a, st);  // above the line's 7.1637
    EXPECT_NEAR(f, 7.1637043498488033, 1e-9);
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i][1], 1.3272505233775285 + 0.72619213770644353 * xs[i], 1e-10);
        EXPECT_NEAR(a[i][3], 0, 1e-12);
    }
}

TEST(SmoothingSpline, MeetsItsBoundInBetween) {
    for (double s : {0.5, 2.0, 5.0, 7.0}) {
        SCOPED_TRACE(s);
        SplineState st;
        TarrayDD a;
        const double f = smooth(xs, ys, dys, n, s, a, st);
        EXPECT_EQ(st.err, 0);
        EXPECT_LE(std::fabs(f - s), 0.01 * s);
        EXPECT_NEAR(weightedSum(a), f, 1e-8 * s);
        // Second derivatives vanish at both ends (a natural spline).
        EXPECT_NEAR(a[1][3], 0, 1e-12);
        EXPECT_NEAR(a[n][3], 0, 1e-12);
    }
}

TEST(SmoothingSpline, TwoAndThreePoints) {
    SplineState st;
    TarrayDD a;
    smooth(oneBased({1, 3}), oneBased({2, 6}), oneBased({1, 1}), 2, 1, a, st);
    EXPECT_EQ(a[1][1], 2);
    EXPECT_EQ(a[2][1], 6);
    EXPECT_EQ(a[1][2], 2);
    // Three points, S = 0: the interpolating spline through a straight line is the line.
    smooth(oneBased({0, 1, 3}), oneBased({1, 2, 4}), oneBased({1, 1, 1}), 3, 0, a, st);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(a[i][1], 1 + (i == 1 ? 0 : i == 2 ? 1 : 3), 1e-12);
    EXPECT_NEAR(a[1][2], 1, 1e-12);
    EXPECT_NEAR(a[2][3], 0, 1e-12);
}

TEST(SplineHelpers, IntervalSearch) {
    const TarrayD xt = oneBased({0, 1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        double x;
        int left, mflag;
    };
    const Case cases[] = {{-1, 1, -1},  {0, 1, 0}, {0.5, 1, 0}, {3, 4, 0},
                          {7.99, 8, 0}, {8, 8, 0}, {9, 8, 1},   {1.5, 2, 0}};
    for (int start : {1, 5, 8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.x);
            SplineState st;
            st.ilo = start;
            int left = 0, mflag = 0;
            interv(xt, 9, c.x, left, mflag, st);
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(mflag, c.mflag);
        }
    }
}

TEST(SplineHelpers, Monotone) {
    const TarrayD brk = oneBased({0, 1, 2});
    // coef[k][i]: c1..c4 of two pieces.
    TarrayDD rising(5, TarrayD(3, 0.0));
    rising[2][1] = 1;
    rising[2][2] = 1;
    EXPECT_TRUE(monotone(brk, rising, 2));
    TarrayDD turning = rising;
    turning[2][2] = -1;
    EXPECT_FALSE(monotone(brk, turning, 2));
    // The derivative 1 - t on the first piece is zero at its right end, the second piece's left
    // end: not monotone.
    TarrayDD touching(5, TarrayD(3, 0.0));
    touching[2][1] = 1;
    touching[3][1] = -1;
    touching[2][2] = 0;
    touching[3][2] = 1;
    EXPECT_FALSE(monotone(brk, touching, 2));
}

}  // namespace deboor_calc_test
