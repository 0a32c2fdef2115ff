// The generalized linear model's start and stop: the family's own start kept wherever the link
// has a value for it, and no fit refused that the designed steps reach. References: R's glm
// (glim_startstop_reference.R beside this file) and the designed steps in 40 to 60 digits
// (glim_startstop_reference.py, mpmath).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/glimCalc.h"

namespace glim_startstop_test {

using namespace glim;

namespace {

TarrayD vec(std::initializer_list<double> v) {
    TarrayD x{0.0};
    x.insert(x.end(), v);
    return x;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

const TarrayD x10 = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
const double v10[] = {1, 3, 2, 4, 3, 6, 5, 8, 6, 9};

}  // namespace

// Responses v c near 0 under the logit link: logit(mu) = ln(mu) + mu + ..., so from c = 1e-50
// on the fit is the log-link fit of v with ln c added to the intercept (R's glm of v, log link).
// The normal and gamma fits are scale-free; the Poisson deviance is of the size of the data, so
// its G is c times that of v and its standard errors 1/sqrt(c) times. A start inside (1/4, 3/4)
// leaves these fits short of their linear predictor near -115 after 100 steps, and squares of
// the weights' factors near 1e-300 leave the double range.
TEST(GlimStartStop, LogitFitsOfResponsesNearZeroAtAnyMagnitude) {
    const struct {
        int distribution;
        double b, a, seb, sea, G;
    } refs[] = {
        {Normal, 0.547352735937, 0.163347808824, 0.248717795846, 0.0305839733979, 37.9712655719},
        {Gamma, 0.366080980751, 0.190529469234, 0.21026135584, 0.0338866857967, 28.1984335798},
        {Poisson, 0.463795109216, 0.174715680256, 0.403067664547, 0.0546754804981, 10.9921938922},
    };
    for (const auto& e : refs)
        for (double c : {1e-50, 1e-100, 1e-200, 1e-300}) {
            SCOPED_TRACE(distributionNames[e.distribution]);
            SCOPED_TRACE(c);
            TarrayD y = x10;
            for (int i = 1; i <= 10; ++i) y[i] = c * v10[i - 1];
            const Result r = fit(x10, y, 10, e.distribution, Logit);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const double f = e.distribution == Poisson ? 1 / std::sqrt(c) : 1.0;
            expectRel(r.a, e.a, 1e-6);
            expectRel(r.b, e.b + std::log(c), 1e-8);
            expectRel(r.sea, e.sea * f, 1e-5);
            expectRel(r.seb, e.seb * f, 1e-5);
            expectRel(r.G, e.G * (e.distribution == Poisson ? c : 1.0), 1e-5);
        }
}

// Proportions 1 - 1e-14 v under binomial errors: a mean that close to 1 holds 1 - mu to two
// digits, and the iteration stopped on that rounding with the slope -0.16614. The fit of the
// doubles as given, by the designed steps run to a change of 1e-40 in 60 digits.
TEST(GlimStartStop, ProportionsNearOneRunToTheirFit) {
    TarrayD y = x10;
    for (int i = 1; i <= 10; ++i) y[i] = 1 - 1e-14 * v10[i - 1];
    const Result r = fit(x10, y, 10, Binomial, Logit);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    expectRel(r.a, -0.1748569728, 1e-8);
    expectRel(r.b, 31.77369417, 1e-8);
    expectRel(r.sea, 546906.784, 1e-6);
    expectRel(r.seb, 4032249.255, 1e-6);
    expectRel(r.deviance, 2.503481818e-14, 1e-6);
    expectRel(r.G, 1.100511622e-13, 1e-6);
}

// A Poisson fit under the identity link whose means cross 0: the guard value's weights of those
// points (1e9) make the iteration jump about until, at its 14th step, the deviance changes by
// 4.9e-8, where the designed steps stop; relative to its size it never settles, and the fit was
// refused (the jumps end in an ill-conditioned system). The designed steps in 40 digits.
TEST(GlimStartStop, ChaoticIterationTakesTheDesignedStop) {
    const TarrayD x = vec({17, 8, 42, 31, 46, 27, 25, 16, 2, 41, 36});
    const TarrayD y = vec({1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1});
    const Result r = fit(x, y, 11, Poisson, Identity);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.iterations, 14);
    expectRel(r.a, -0.02325581332, 1e-7);
    expectRel(r.b, 1.069767425, 1e-7);
    expectRel(r.sea, 0.01040029521, 1e-6);
    expectRel(r.seb, 0.4784142774, 1e-6);
    expectRel(r.G, 2.544930729, 1e-6);
}

// A Poisson fit under the reciprocal link of y = 2 + x/10 with one outlier, 1000 at x = 11. The
// iteration's linear predictor crosses 0: the designed steps stop at a slope near 1E16, where
// every mean is negative or infinite and the guard value holds each deviance term fixed. R's glm
// gives "no valid set of coefficients has been found: please supply starting values", and from
// a start near the fit (c(0.02, -1e-4)) creeps to intercept 0.020590, slope -0.00015642 in some
// 140 steps (glim_startstop_reference.R). A diverged iterate is no fit: the window refuses.
TEST(GlimStartStop, DivergedIterateIsRefused) {
    TarrayD x{0.0}, y{0.0};
    for (int i = 1; i <= 20; ++i) {
        x.push_back(i);
        y.push_back(i == 11 ? 1000 : 2 + 0.1 * i);
    }
    const Result r = fit(x, y, 20, Poisson, Reciprocal);
    EXPECT_EQ(r.error.toStdString(), "IRLS did not converge within maximum number of iterations");
}

// x times 1E+-200 and 1E+-300: the fit of x as written, the slope and its standard error divided
// by the scale, the rest unchanged (at 1E300 the first fit met "Error in Gauss" and the window
// closed). R: glm(v ~ x, poisson) as in the tests above; glm(v ~ x) gives the line
// 0.4 + 0.781818181818 x with standard errors 0.751160721541 and 0.121060511528.
TEST(GlimStartStop, PredictorsBeyond1E154AreScaleFree) {
    const struct {
        int distribution, link;
        double b, a, seb, sea;
    } refs[] = {
        {Poisson, Log, 0.463795109216, 0.174715680256, 0.403067664547, 0.0546754804981},
        {Normal, Identity, 0.4, 0.781818181818, 0.751160721541, 0.121060511528},
    };
    TarrayD y = x10;
    for (int i = 1; i <= 10; ++i) y[i] = v10[i - 1];
    for (const auto& e : refs)
        for (double k : {1e200, 1e-200, 1e300, 1e-300}) {
            SCOPED_TRACE(distributionNames[e.distribution]);
            SCOPED_TRACE(k);
            TarrayD x = x10;
            for (int i = 1; i <= 10; ++i) x[i] *= k;
            const Result r = fit(x, y, 10, e.distribution, e.link);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            expectRel(r.a * k, e.a, 1e-9);
            expectRel(r.b, e.b, 1e-9);
            expectRel(r.sea * k, e.sea, 1e-8);
            expectRel(r.seb, e.seb, 1e-8);
        }
}

// Separated data (dune: B:C, every y > 0 at x = 0; C:D, y = 0 wherever x > 0) under the log
// link have no finite slope. The fit stops where the designed steps stop (a change of the
// deviance of at most 1e-6) and goes no further: past that stop the slope grows by the same
// amount every step, which the iteration does not follow to its limit (slope -36 at 100
// iterations, s.e. 1E46, with no message). glim_separated_reference.py beside this file runs the
// designed steps. R's glm(y ~ x, poisson) stops at its own relative test (B:C slope -5.4173 with
// "fitted rates numerically 0 occurred", C:D -8.3188). Where the iterations run out before any
// stop (a normal logit fit of separated 0/1 data), the fit says so.
TEST(GlimStartStop, SeparatedDataStopWhereTheDesignedStepsStop) {
    const TarrayD B = vec({0, 0, 4, 8, 0, 0, 0, 4, 3, 0, 0, 4, 5, 4, 4, 7, 0, 0, 0, 5});
    const TarrayD C = vec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0});
    const TarrayD D = vec({0, 2, 7, 2, 0, 0, 0, 5, 3, 0, 0, 8, 5, 0, 0, 4, 0, 0, 0, 0});
    const struct {
        const char* name;
        const TarrayD &x, &y;
        int distribution;
        double a, b;
    } cases[] = {
        {"B:C", B, C, Normal, -5.444650629606868, -0.6931471805599242},
        {"B:C", B, C, Poisson, -5.553333542375525, -0.6931471806049547},
        {"C:D", C, D, Normal, -9.813280375848551, 0.6931471805675826},
        {"C:D", C, D, Poisson, -10.631128671566175, 0.6931471805600739},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(distributionNames[c.distribution]);
        const Result r = fit(c.x, c.y, 20, c.distribution, Log);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_LT(r.iterations, 20);
        expectRel(r.a, c.a, 1e-6);
        expectRel(r.b, c.b, 1e-9);
    }
    const Result r = fit(x10, vec({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}), 10, Normal, Logit);
    EXPECT_EQ(r.error.toStdString(), "IRLS did not converge within maximum number of iterations");
}

}  // namespace glim_startstop_test
