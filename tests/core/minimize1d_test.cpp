#include "core/minimize1d.h"

#include <cmath>
#include <limits>

#include "core/constants.h"
#include "support/testkit.h"

// Hand computations: the golden step is c = b + 1.618034 (b - a), the parabolic limit
// b + 100 (c - b), and Brent's golden-section step 0.381966 of the larger side. Brent's method
// with tolerance 1e-6 ends with x within 4 (1e-6 |x| + 1e-10) of the minimum.

namespace {

using minimize1d::ZeroSign;

// Expects the bracket (a, b, c), to the 6 decimals of the hand computations, and whether the
// bracketing ended by itself (found) or at its step bound.
void expectBracket(const minimize1d::Bracket& k, double a, double b, double c, bool found) {
    EXPECT_EQ(k.found, found);
    EXPECT_NEAR(k.ax, a, 1e-6);
    EXPECT_NEAR(k.bx, b, 1e-6);
    EXPECT_NEAR(k.cx, c, 1e-6);
}

TEST(Minimize1d, SignOfZeroFollowsTheConvention) {
    struct Case {
        double a, b;
        double plus, minus, followBit;
    };
    const Case cases[] = {
        {2, 3, 2, 2, 2},    {-2, 3, 2, 2, 2},      {2, -3, -2, -2, -2},
        {2, 0.0, 2, -2, 2}, {-2, -0.0, 2, -2, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(minimize1d::signOf(c.a, c.b, ZeroSign::Plus), c.plus) << c.a << " " << c.b;
        EXPECT_EQ(minimize1d::signOf(c.a, c.b, ZeroSign::Minus), c.minus) << c.a << " " << c.b;
        EXPECT_EQ(minimize1d::signOf(c.a, c.b, ZeroSign::FollowBit), c.followBit)
            << c.a << " " << c.b;
    }
}

TEST(Minimize1d, FindsKnownMinimaFromABracket) {
    const double wall = 1e100;
    struct Case {
        const char* name;
        minimize1d::Objective f;
        double ax, bx;
        double xmin, fmin;
    };
    const Case cases[] = {
        {"parabola", [](double x) { return (x - 2) * (x - 2) + 1; }, 0, 1, 2, 1},
        // f' = x^2 (4x - 9): minimum at 9/4, f = (9/4)^3 (9/4 - 3) + 2 = -6.54296875
        {"quartic", [](double x) { return x * x * x * (x - 3) + 2; }, 0, 1, 2.25, -6.54296875},
        // x ln x, a wall at x <= 0: minimum at 1/e, f = -1/e
        {"x ln x", [=](double x) { return x <= 0 ? wall : x * std::log(x); }, 0.1, 0.2,
         std::exp(-1.0), -std::exp(-1.0)},
        // started uphill (f(b) > f(a)): the bracket turns round
        {"cosine", [](double x) { return std::cos(x); }, 3, 2.5, pi, -1},
    };
    for (const Case& c : cases) {
        const minimize1d::Bracket k = minimize1d::bracket(c.ax, c.bx, c.f);
        ASSERT_TRUE(k.found) << c.name;
        EXPECT_LE(k.fb, k.fa) << c.name;
        EXPECT_LE(k.fb, k.fc) << c.name;
        EXPECT_GT((k.bx - k.ax) * (k.cx - k.bx), 0) << c.name;
        const minimize1d::Minimum m = minimize1d::brent(k.ax, k.bx, k.cx, c.f);
        EXPECT_TRUE(m.converged) << c.name;
        EXPECT_NEAR(m.x, c.xmin, 4 * (1e-6 * std::fabs(c.xmin) + 1e-10)) << c.name;
        EXPECT_NEAR(m.f, c.fmin, 1e-9) << c.name;
    }
}

TEST(Minimize1d, EqualValuesAtTheBracketPoints) {
    // f(a) = f(b) = 1: no turn, the golden step to c = 2 + 1.618034 * 2, and the minimum at 1
    // lies between a and b.
    const minimize1d::Objective parabola = [](double x) { return (x - 1) * (x - 1); };
    const minimize1d::Bracket k = minimize1d::bracket(0, 2, parabola);
    expectBracket(k, 0, 2, 5.236068, true);
    EXPECT_NEAR(minimize1d::brent(k.ax, k.bx, k.cx, parabola).x, 1, 1e-5);

    // Flat from 1 on: f(b) = f(c) = 0 at b = 1, c = 2.618034 ends the bracketing at once, or,
    // going on over equal values, walks the flat tail by golden steps until the bound:
    // 5.236068, 9.472136, 16.326238 after three steps.
    const minimize1d::Objective tail = [](double x) { return x < 1 ? 1 - x : 0.0; };
    const minimize1d::Bracket strict = minimize1d::bracket(0, 1, tail);
    expectBracket(strict, 0, 1, 2.618034, true);
    EXPECT_EQ(strict.fc, 0);

    minimize1d::BracketOptions walk;
    walk.expandWhileEqual = true;
    walk.maxSteps = 3;
    const minimize1d::Bracket walked = minimize1d::bracket(0, 1, tail, walk);
    expectBracket(walked, 5.236068, 9.472136, 16.326238, false);
}

TEST(Minimize1d, ZeroSignSteersTheBracketingOnALine) {
    // f = -x from 0 and 1: a, b, c on one line, so the parabola's denominator q - r is +0.
    // Taken as +1e-20 the vertex lies far beyond the limit, which holds it at
    // 1 + 100 * 1.618034; taken as -1e-20 it lies behind, and a golden step goes to
    // 2.618034 + 1.618034^2.
    const minimize1d::Objective line = [](double x) { return -x; };
    struct Case {
        ZeroSign zeroSign;
        double cx;
    };
    const Case cases[] = {
        {ZeroSign::Plus, 162.8034}, {ZeroSign::FollowBit, 162.8034}, {ZeroSign::Minus, 5.236068}};
    for (const Case& c : cases) {
        minimize1d::BracketOptions one;
        one.maxSteps = 1;
        one.zeroSign = c.zeroSign;
        SCOPED_TRACE(int(c.zeroSign));
        expectBracket(minimize1d::bracket(0, 1, line, one), 1, 2.618034, c.cx, false);
    }
}

TEST(Minimize1d, DegenerateStartsEndWithoutHanging) {
    const minimize1d::Objective parabola = [](double x) { return (x - 3) * (x - 3); };
    // A zero step gives no direction: the start point three times, and Brent's method on that
    // empty interval stays there.
    const minimize1d::Bracket k = minimize1d::bracket(1, 1, parabola);
    expectBracket(k, 1, 1, 1, true);
    const minimize1d::Minimum m = minimize1d::brent(k.ax, k.bx, k.cx, parabola);
    EXPECT_TRUE(m.converged);
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.f, 4);

    // Going on over equal values, a zero step and a constant function would never end but
    // for the bound.
    minimize1d::BracketOptions onEqual;
    onEqual.expandWhileEqual = true;
    onEqual.maxSteps = 10000;
    EXPECT_FALSE(minimize1d::bracket(1, 1, parabola, onEqual).found);
    const minimize1d::Objective flat = [](double) { return 7.0; };
    EXPECT_FALSE(minimize1d::bracket(0, 1, flat, onEqual).found);
    // Without it a constant is bracketed at once, and any point is a minimum.
    const minimize1d::Bracket f = minimize1d::bracket(0, 1, flat);
    EXPECT_TRUE(f.found);
    const minimize1d::Minimum mf = minimize1d::brent(f.ax, f.bx, f.cx, flat);
    EXPECT_TRUE(mf.converged);
    EXPECT_EQ(mf.f, 7);
    EXPECT_GE(mf.x, 0);
    EXPECT_LE(mf.x, f.cx);

    // A function falling for ever, stopped by the bound.
    minimize1d::BracketOptions bounded;
    bounded.maxSteps = 20;
    EXPECT_FALSE(minimize1d::bracket(
                     0, 1, [](double x) { return -std::cbrt(x); }, bounded)
                     .found);
}

TEST(Minimize1d, MinimumAtABracketEnd) {
    // f = x behind a wall at -1 (as a correlation's likelihood): bracketed from -1 and 0 as
    // (-1, 0, 1.618034), and the search ends at the wall.
    const minimize1d::Objective f = [](double x) { return x <= -1 || x >= 1 ? 1e100 : x; };
    const minimize1d::Bracket k = minimize1d::bracket(-1, 0, f);
    expectBracket(k, -1, 0, 1.618034, true);
    const minimize1d::Minimum m = minimize1d::brent(k.ax, k.bx, k.cx, f);
    EXPECT_TRUE(m.converged);
    EXPECT_GT(m.x, -1);
    EXPECT_NEAR(m.x, -1, 4 * (1e-6 + 1e-10));
    // At zero the absolute tolerance alone holds the end.
    const minimize1d::Minimum atZero = minimize1d::brent(0, 0.5, 1, [](double x) { return x; });
    EXPECT_TRUE(atZero.converged);
    EXPECT_GE(atZero.x, 0);
    EXPECT_LT(atZero.x, 1e-9);
}

TEST(Minimize1d, IterationLimitKeepsTheBestPoint) {
    // (x - 2)^2 on (0, 1, 4): the first step is golden, 1 + 0.381966 * 3 = 2.145898; the second
    // fits no parabola (v = w) and steps golden towards 4, to a worse point. Two iterations
    // leave x = 2.145898, f = 0.145898^2.
    const minimize1d::Objective f = [](double x) { return (x - 2) * (x - 2); };
    minimize1d::BrentOptions two;
    two.maxIterations = 2;
    const minimize1d::Minimum m = minimize1d::brent(0, 1, 4, f, two);
    EXPECT_FALSE(m.converged);
    EXPECT_NEAR(m.x, 2.145898, 1e-12);
    EXPECT_NEAR(m.f, 0.021286226404, 1e-12);
}

}  // namespace
