// The smoothing spline divides its points by powers of two; the balance of fit against
// smoothness must come through that exactly. References: the written steps in 50 digits on the
// data's own units (deboor_balance_reference.py beside this file, mpmath).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/fitting/deboorCalc.h"

namespace deboor_balance_test {

using namespace deboor;

struct Points {
    TarrayD x, y, dy;
    int n = 0;
};

// A wide range of x with few points, and 2000 points unevenly spread over 21 (the regime,
// some neighbours 1e-4 apart): q is far above 1 in the data's units and 2^(3 ex - 2 ey) times
// that scaled, where 1 - p taken from p keeps a few digits, and the fitted values of the dense
// points moved from their 5th digit on.
Points sparse() {
    Points p;
    p.n = 60;
    p.x.assign(61, 0.0);
    p.y.assign(61, 0.0);
    p.dy.assign(61, 0.5);
    for (int i = 1; i <= p.n; ++i) {
        p.x[i] = 93.0 * i + (i * 37 % 11);
        p.y[i] = double(i * 7919 % 13);
    }
    return p;
}

Points dense() {
    Points p;
    p.n = 2000;
    p.x.assign(2001, 0.0);
    p.y.assign(2001, 0.0);
    p.dy.assign(2001, 0.25);
    for (int i = 1; i <= p.n; ++i) {
        p.x[i] = -10.5 + 21 * std::fmod(i * 0.6180339887498949, 1.0);
        p.y[i] = (i * 7919 % 23 - 11) * 0.3 + 0.3 * p.x[i];
    }
    return p;
}

Points scaled(const Points& p, double c) {
    Points s = p;
    for (int i = 1; i <= p.n; ++i) {
        s.x[i] = p.x[i] * c;
        s.y[i] = p.y[i] * c;
        s.dy[i] = p.dy[i] * c;
    }
    return s;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

struct Expected {
    double f;
    int rows[4];
    double values[4];
    double mid;  // between the sorted points n/2 and n/2 + 1
};

void expectFit(const Points& p, const Expected& e, double c, double rel) {
    const Merged m = sortAndMerge(p.x, p.y, p.dy, p.n);
    const TarrayD mid{0.0, (m.x[p.n / 2] + m.x[p.n / 2 + 1]) / 2};
    const Fit f = fit(m, 1.0, p.x, p.n, mid, 1);
    ASSERT_TRUE(f.error.isEmpty());
    expectRel(f.f, e.f, rel);
    for (int k = 0; k < 4; ++k) expectRel(f.expy[e.rows[k]] / c, e.values[k], rel);
    expectRel(f.interpy[1] / c, e.mid, rel);
}

const Expected sparseRef{60.0245578667998,
                         {1, 15, 30, 60},
                         {1.99522328378704, 4.03016982718094, 7.96827131378821, 2.759329045714},
                         8.97947274802094};
const Expected denseRef{
    2016.89792433722,
    {1, 500, 1000, 2000},
    {-0.285301879122672, -4.96432367902826, -3.26295980719378, -1.39282573044336},
    0.294158611402748};

TEST(SmoothingSplineBalance, ScaledFitStopsAtTheDataSpline) {
    {
        SCOPED_TRACE("sparse");
        expectFit(sparse(), sparseRef, 1, 1e-9);
    }
    {
        SCOPED_TRACE("dense");
        // The band solve of 2000 points, some 1e-4 apart, carries some 1e-8 of its own.
        expectFit(dense(), denseRef, 1, 2e-7);
    }
}

// The table times 1E+-155, 1E+-160 and 1E+-300 gives what the table gives: the third derivative
// y/x^3 of these points lies beyond the double range (1E310 at 1E-155) or below it (1E-320 at
// 1E160), so the coefficients stay in the scaled units; the weights of merged ties and the
// cross-validation's squared errors likewise.
TEST(SmoothingSplineBalance, TableAtExtremeMagnitudesGivesTheTable) {
    const Points base = sparse();
    // A tie: the first two points at one x, merged with weights 1/s(y)^2.
    Points tied = base;
    tied.x[2] = tied.x[1];
    tied.dy[2] = 0.25;
    CrossvalWork wk;
    const Merged m0 = sortAndMerge(tied.x, tied.y, tied.dy, tied.n);
    const double sf0 = crossvalidate(m0.x, m0.y, m0.dy, m0.n, false, wk, 1);
    const TarrayD at{0.0, 500.5, 2790.25, 5560};
    const Fit f0 = fit(m0, 1.0, tied.x, tied.n, at, 3);
    ASSERT_TRUE(f0.error.isEmpty());
    for (double c : {1e-155, 1e155, 1e-160, 1e160, 1e-300, 1e300}) {
        SCOPED_TRACE(c);
        expectFit(scaled(base, c), sparseRef, c, 1e-9);
        const Points t = scaled(tied, c);
        const Merged m = sortAndMerge(t.x, t.y, t.dy, t.n);
        ASSERT_EQ(m.n, m0.n);
        expectRel(m.dy[1] / c, m0.dy[1], 1e-15);
        EXPECT_EQ(crossvalidate(m.x, m.y, m.dy, m.n, false, wk, 1), sf0);
        TarrayD atc(at);
        for (double& v : atc) v *= c;
        const Fit f = fit(m, 1.0, t.x, t.n, atc, 3);
        ASSERT_TRUE(f.error.isEmpty());
        for (int k = 1; k <= 3; ++k) expectRel(f.interpy[k] / c, f0.interpy[k], 1e-12);
        for (int j = 1; j <= t.n; ++j) expectRel(f.expy[j] / c, f0.expy[j], 1e-12);
    }
}

}  // namespace deboor_balance_test
