// The nonlinear fit window's computations: each equation fitted to a published data set from its
// linearised start values, the data checks, the corrected Akaike value, the equation titles and
// the bootstrap.
//
// References (nonlinear_reference.R prints them): lm for the line and the quadratic; for the
// others nlsLM (minpack.lm) from the same start values, confirmed by nls; the logistic also
// against NIST's certified Rat42 values; the bootstrap percentiles of the line against 200 000
// resamples in R (the R lines stand beside the test).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/fitting/nonlinearCalc.h"
#include "analyses/fitting/nonlinearReport.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/testkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace nonlinear_test {

using namespace nonlinear;

namespace {

using numkit::vec;

double maxOf(const TarrayD& v) {
    return *std::max_element(v.begin() + 1, v.end());
}

// datasets::trees (Ryan, Joiner and Ryan 1976): black cherry girth and volume.
const TarrayD girth = vec({8.3,  8.6,  8.8,  10.5, 10.7, 10.8, 11.0, 11.0, 11.1, 11.2, 11.3,
                           11.4, 11.4, 11.7, 12.0, 12.9, 12.9, 13.3, 13.7, 13.8, 14.0, 14.2,
                           14.5, 16.0, 16.3, 17.3, 17.5, 17.9, 18.0, 18.0, 20.6});
const TarrayD volume = vec({10.3, 10.3, 10.2, 16.4, 18.8, 19.7, 15.6, 18.2, 22.6, 19.9, 24.2,
                            21.0, 21.4, 21.3, 19.1, 22.2, 33.8, 27.4, 25.7, 24.9, 34.5, 31.7,
                            36.3, 38.3, 42.6, 55.4, 55.7, 58.3, 51.5, 51.0, 77.0});
// datasets::Indometh, subject 1: plasma concentration after an injection.
const TarrayD indT = vec({0.25, 0.50, 0.75, 1.00, 1.25, 2.00, 3.00, 4.00, 5.00, 6.00, 8.00});
const TarrayD indC = vec({1.50, 0.94, 0.78, 0.48, 0.37, 0.19, 0.12, 0.11, 0.08, 0.07, 0.05});
// datasets::Loblolly, seed source 301: height against age.
const TarrayD lobA = vec({3, 5, 10, 15, 20, 25});
const TarrayD lobH = vec({4.51, 10.89, 28.72, 41.74, 52.70, 60.92});
// datasets::Puromycin, treated cells: reaction rate against substrate concentration.
const TarrayD purC = vec({0.02, 0.02, 0.06, 0.06, 0.11, 0.11, 0.22, 0.22, 0.56, 0.56, 1.10, 1.10});
const TarrayD purR = vec({76, 47, 97, 107, 123, 139, 159, 152, 191, 201, 207, 200});
// NIST StRD Rat42: pasture yield against growing time.
const TarrayD ratX = vec({9, 14, 21, 28, 42, 57, 63, 70, 79});
const TarrayD ratY = vec({8.930, 10.800, 18.590, 22.330, 39.350, 56.110, 61.730, 64.620, 67.080});
// datasets::Orange, tree 1: trunk circumference against age.
const TarrayD orA = vec({118, 484, 664, 1004, 1231, 1372, 1582});
const TarrayD orC = vec({30, 58, 87, 115, 120, 142, 145});
// vegan's varechem and varespec: cover of Pleurozium schreberi against humus depth.
const TarrayD hum = vec({2.2, 2.2, 2.0, 2.9, 3.0, 3.8, 2.8, 2.0, 3.0, 2.2, 2.7, 2.5,
                         2.6, 1.7, 1.0, 1.9, 1.8, 1.8, 1.5, 2.2, 2.2, 1.2, 1.1, 2.5});
const TarrayD pleu =
    vec({4.67,  37.75, 32.92, 58.07, 19.42, 21.03, 26.38, 18.98, 70.03, 5.52, 7.75,  13.73,
         28.77, 0.10,  0.03,  0.05,  0.05,  1.53,  0.75,  4.07,  6.00,  0.67, 17.70, 2.00});

struct Reference {
    int eq;
    const TarrayD& x;
    const TarrayD& y;
    double a, b, c;
};

}  // namespace

TEST(NonlinearFit, EachEquationMatchesItsReference) {
    const Reference cases[] = {
        {eqLinear, girth, volume, 5.065856423, -36.94345912, 0},
        {eqQuadratic, girth, volume, 0.254537568, -2.092139554, 10.78626546},
        {eqPower, girth, volume, 0.04020110193, 2.48082157618, 3.25045623176},
        {eqExponential, indT, indC, 2.0662963965, -1.5900171005, 0.0844464411},
        {eqBertalanffy, lobA, lobH, 95.66696499870, 1.09489407001, 0.04431719599},
        {eqMichaelis, purC, purR, 212.68374307751, 0.06412128154, 0},
        // NIST certified: b1, exp(b2), b3.
        {eqLogistic, ratX, ratY, 7.2462237576E+01, 13.70933298, 6.7359200066E-02},
        {eqGompertz, orA, orC, 172.133642626771, -2.184193444397, -0.001627835258},
        {eqGaussian, hum, pleu, 43.433492121125, 3.213769599458, 0.577794423591},
    };
    for (const Reference& r : cases) {
        SCOPED_TRACE(equation(r.eq).caption);
        const int N = int(r.x.size()) - 1;
        const Fit f = fitequation(r.eq, r.x, r.y, N, maxOf(r.x), maxOf(r.y));
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.a, r.a, 1e-6 * std::fabs(r.a));
        EXPECT_NEAR(f.b, r.b, 1e-6 * std::fabs(r.b));
        EXPECT_NEAR(f.c, r.c, 1e-6 * std::fabs(r.c));
    }
}

// The Gaussian with x times 1E+-200 and 1E+-300: the height as it is, the centre and the width
// scaled (the squares of both leave the double range; their ratio does not).
TEST(NonlinearFit, GaussianAtExtremeScalesOfX) {
    const double a = 43.433492121125, b = 3.213769599458, c = 0.577794423591;
    const Fit plain = fitequation(eqGaussian, hum, pleu, int(hum.size()) - 1, maxOf(hum), maxOf(pleu));
    ASSERT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    for (const double k : {1e200, 1e-200, 1e300, 1e-300}) {
        SCOPED_TRACE(k);
        TarrayD x = hum;
        for (std::size_t i = 1; i < x.size(); ++i) x[i] *= k;
        const Fit f = fitequation(eqGaussian, x, pleu, int(x.size()) - 1, maxOf(x), maxOf(pleu));
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.a, a, 1e-6 * a);
        EXPECT_NEAR(f.b / k, b, 1e-6 * b);
        EXPECT_NEAR(f.c / k, c, 1e-6 * c);
        EXPECT_NEAR(f.rss, plain.rss, 1e-6 * plain.rss);
    }
}

// The quadratic on x in the units scientists record: the same 30 values y against calendar
// years, seconds up to 7.25E5, daily time stamps, pressures in Pa and concentrations in mol/L,
// x = x0 + h k (k = 0..29). Least squares on each (nonlinear_quadratic_units_reference.R: lm of y
// on k and k^2, the coefficients carried to x by hand), where the raw basis 1, x, x^2 loses a
// singular value to the cut-off.
TEST(NonlinearFit, QuadraticInTheUnitsOfTheData) {
    const double y[30] = {112, 118, 121, 119, 127, 133, 131, 140, 146, 149,
                          158, 161, 170, 176, 183, 190, 196, 209, 214, 226,
                          232, 245, 251, 266, 273, 289, 297, 312, 320, 338};
    struct Units {
        const char* name;
        double x0, h;
        double a, b, c;
    };
    const Units units[] = {
        {"years", 1990, 1, 0.181426783727952, -719.699486532655, 713847.604620213},
        {"seconds", 0, 25000, 2.90282853964723e-10, 9.51645081836962e-05, 113.832661290323},
        {"time stamps", 1577836800, 86400, 2.43037851144483e-11, -0.0766672770390638,
         60462615.6885706},
        {"pascal", 101325, 7.5, 0.00322536504405247, -653.303011149955, 33082006.7287264},
        {"mol/L", 1.5e-3, 2e-5, 453566959.319879, -1241745.24273002, 955.92486691562},
    };
    TarrayD ys = newVector(30), xs = newVector(30);
    for (int k = 1; k <= 30; ++k) ys[k] = y[k - 1];
    for (const Units& u : units) {
        SCOPED_TRACE(u.name);
        for (int k = 1; k <= 30; ++k) xs[k] = u.x0 + u.h * (k - 1);
        const Fit f = fitequation(eqQuadratic, xs, ys, 30, maxOf(xs), maxOf(ys));
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.a, u.a, 1e-9 * std::fabs(u.a));
        EXPECT_NEAR(f.b, u.b, 1e-9 * std::fabs(u.b));
        EXPECT_NEAR(f.c, u.c, 1e-9 * std::fabs(u.c));
    }
}

// x / maxx is not defined when the largest x is 0: the linearisation then scales by the largest
// |x|. Rat42 shifted to end at x = 0 gives the same a and c, and b exp(-79 c) for b.
TEST(NonlinearFit, LinearisationWhenTheLargestXIsZero) {
    TarrayD shifted = ratX;
    for (std::size_t i = 1; i < shifted.size(); ++i) shifted[i] -= 79;
    const Fit f = fitequation(eqLogistic, shifted, ratY, 9, 0.0, maxOf(ratY));
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.a, 7.2462237576E+01, 1e-6 * 72.5);
    EXPECT_NEAR(f.b, 13.70933298 * std::exp(-79 * 6.7359200066E-02), 1e-5 * f.b);
    EXPECT_NEAR(f.c, 6.7359200066E-02, 1e-6 * 0.067);
}

TEST(NonlinearFit, DataChecksAndUndefinedStarts) {
    const TarrayD x = vec({0, 1, 2, 3});
    const TarrayD xpos = vec({1, 2, 3, 4});
    const TarrayD y = vec({2, 1, -1, 3});
    const TarrayD ypos = vec({2, 1, 4, 3});
    const TarrayD zeros = vec({0, 0, 0, 0});
    const TarrayD negative = vec({-2, -1, -4, -3});
    const TarrayD onePositive = vec({0, 5, 0, 0});
    const TarrayD flat = vec({2, 2, 2, 2});
    struct Case {
        int eq;
        const TarrayD& x;
        const TarrayD& y;
        QString message;
    };
    const Case cases[] = {
        {eqPower, x, ypos, msgNonPositive},  // x = 0
        {eqPower, xpos, y, msgNonPositive},
        {eqExponential, xpos, y, msgNonPositiveY},
        {eqLogistic, xpos, y, msgNonPositiveY},
        {eqGompertz, xpos, zeros, msgNonPositiveY},
        {eqMichaelis, x, ypos, msgZeroX},
        {eqLinear, x, y, ""},
        {eqQuadratic, x, y, ""},
        {eqBertalanffy, x, y, ""},
        {eqGaussian, x, y, ""},
        // No start values: every y zero or negative (the Gaussian's moments, von Bertalanffy's
        // logarithm), a single positive y (no spread), y = 0 for Michaelis-Menten.
        {eqGaussian, x, zeros, msgNoStart},
        {eqGaussian, x, onePositive, msgNoStart},
        {eqBertalanffy, x, negative, msgNoStart},
        {eqMichaelis, xpos, zeros, msgNoStart},
        {eqMichaelis, xpos, flat, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(equation(c.eq).caption) + " " + std::to_string(c.y[3]));
        const Fit f = fitequation(c.eq, c.x, c.y, 4, maxOf(c.x), maxOf(c.y));
        EXPECT_EQ(f.error, c.message);
        if (f.error.isEmpty()) {
            EXPECT_TRUE(std::isfinite(f.a) && std::isfinite(f.b) && std::isfinite(f.c));
        }
    }
}

// AICc = 2k + RSS + 2k(k + 1)/(N - k - 1), from R's residual sums of squares of the trees and
// Puromycin fits (nonlinear_reference.R: deviance 524.3025387, 311.3821078, 307.9243681 and
// 1195.448815).
TEST(NonlinearFit, CorrectedAkaike) {
    struct Case {
        int eq;
        const TarrayD& x;
        const TarrayD& y;
        double aicc;
    };
    const Case cases[] = {{eqLinear, girth, volume, 528.7311101},
                          {eqQuadratic, girth, volume, 318.2709966},
                          {eqPower, girth, volume, 314.813257},
                          {eqMichaelis, purC, purR, 1200.782148}};
    for (const Case& c : cases) {
        SCOPED_TRACE(equation(c.eq).caption);
        const int N = int(c.x.size()) - 1;
        const Fit f = fitequation(c.eq, c.x, c.y, N, maxOf(c.x), maxOf(c.y));
        const double s = rss(c.eq, f.a, f.b, f.c, c.x, c.y, N);
        EXPECT_NEAR(akaike(s, N, equation(c.eq).k), c.aicc, 1e-7 * c.aicc);
    }
    // Not defined with N - k - 1 <= 0; a perfect fit has the penalty alone (by hand: 4 + 12/7).
    EXPECT_TRUE(std::isnan(akaike(1.0, 3, 2)));
    EXPECT_TRUE(std::isnan(akaike(1.0, 4, 3)));
    EXPECT_NEAR(akaike(0.0, 10, 2), 4.0 + 12.0 / 7.0, 1e-12);
    EXPECT_EQ(akaikeText(NAN), "NA");
}

TEST(NonlinearFit, FuncsOfTheEquations) {
    EXPECT_EQ(funcs(eqMichaelis, 2, -1, 0, 1), missing);  // b + x = 0
    EXPECT_DOUBLE_EQ(funcs(eqMichaelis, 2, 1, 0, 1), 1.0);
    EXPECT_EQ(funcs(9, 1, 2, 3, 4), 0.0);
    // Gompertz is not capped here: exp(exp(100)) overflows.
    EXPECT_TRUE(std::isinf(funcs(eqGompertz, 1, 1, 1, 100)));
}

TEST(NonlinearReport, EquationTitles) {
    testkit::setLocale("en_US");
    struct Case {
        int eq;
        double a, b, c;
        const char* title;
    };
    const Case cases[] = {
        {eqLinear, 2, 3.5, 0, "y = 2x + 3.5"},
        {eqLinear, 2, -3.5, 0, "y = 2x - 3.5"},
        {eqLinear, 2, 0, 0, "y = 2x"},
        {eqQuadratic, 1.5, -2, 0.25, "y = 1.5x^2 - 2x + 0.25"},
        {eqQuadratic, 1.5, 0, 0, "y = 1.5x^2 - 0"},
        {eqPower, 0.040201, 2.4808, 3.2505, "y = 0.040201x^2.4808 + 3.2505"},
        {eqExponential, 2.0663, -1.59, -0.084446, "y = 2.0663*exp(-1.59x) - 0.084446"},
        {eqBertalanffy, 95.667, 1.0949, 0.044317, "y = 95.667*(1 - 1.0949*exp(-0.044317x))"},
        {eqBertalanffy, 95.667, -1.0949, 0.044317, "y = 95.667*(1 + 1.0949*exp(-0.044317x))"},
        {eqMichaelis, 212.68374, 0.064121, 0, "y = 212.68x / (0.064121 + x)"},
        {eqLogistic, 72.462, 13.709, 0.067359, "y = 72.462 / (1 + 13.709*exp(-0.067359x))"},
        {eqLogistic, 72.462, -13.709, -0.067359, "y = 72.462 / (1 - 13.709*exp(+0.067359x))"},
        {eqGompertz, 172.13, -2.1842, -0.0016278, "y = 172.13*exp(-2.1842*exp(-0.0016278x))"},
        {eqGaussian, 43.433, 3.2138, 0.5, "y = 43.433*exp(-(x - 3.2138)^2 / (2*0.25))"},
        {eqGaussian, 43.433, -3.2138, 0.5, "y = 43.433*exp(-(x + 3.2138)^2 / (2*0.25))"},
        {eqGaussian, 1, 0, 1e-3, "y = 1*exp(-(x + 0)^2 / (2*1E-6))"},
    };
    for (const Case& c : cases) EXPECT_EQ(equationTitle(c.eq, c.a, c.b, c.c), c.title);
    EXPECT_EQ(intervalText(5, 4.5, 5.25), "(4.75, 5.5)");
}

// ---- The fitted curve ----

// The curve of a fit spans the range of x in 100 steps. The line against R:
//   x <- 1:5; y <- c(2.1, 3.9, 6.2, 7.8, 10.1); m <- lm(y ~ x)
//   predict(m, data.frame(x = 1 + 4 * (0:99) / 99))[c(1, 50, 100)]   # 2.04 5.97979797979798 10
// and the exponential a exp(b x) + c against nls from the same start:
//   x <- 0:5; y <- c(1, 2.8, 7.4, 20, 55, 148)
//   m <- nls(y ~ a * exp(b * x) + c, start = list(a = 1, b = 1, c = 0))
//   predict(m, data.frame(x = 5 * (0:99) / 99))[c(1, 37, 100)]
//   # 0.942493208224908 6.204579501184178 148.033490557457242
TEST(NonlinearCurve, FittedCurveOverTheRangeOfX) {
    struct Case {
        int eq;
        TarrayD x, y;
        double lo, hi;
        double at1, at37, at50, at100;
        double tolerance;
    };
    const Case cases[] = {
        {eqLinear, vec({3, 1, 5, 2, 4}), vec({6.2, 2.1, 10.1, 3.9, 7.8}), 1, 5, 2.04, NAN,
         5.97979797979798, 10.0, 1e-12},
        {eqExponential, vec({0, 1, 2, 3, 4, 5}), vec({1, 2.8, 7.4, 20, 55, 148}), 0, 5,
         0.942493208224908, 6.204579501184178, NAN, 148.033490557457242, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(equation(c.eq).caption);
        const int N = sizeOf(c.x);
        const Fit f = fitequation(c.eq, c.x, c.y, N, maxOf(c.x), maxOf(c.y));
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        ASSERT_EQ(f.curve.x.size(), 101u);
        ASSERT_EQ(f.curve.y.size(), 101u);
        EXPECT_DOUBLE_EQ(f.curve.x[1], c.lo);
        EXPECT_DOUBLE_EQ(f.curve.x[100], c.hi);
        EXPECT_DOUBLE_EQ(f.curve.x[50], c.lo + (c.hi - c.lo) * 49 / 99);
        for (auto [i, expected] :
             {std::pair{1, c.at1}, {37, c.at37}, {50, c.at50}, {100, c.at100}}) {
            if (std::isnan(expected)) continue;
            EXPECT_NEAR(f.curve.y[i], expected, c.tolerance * std::fabs(expected)) << i;
        }
    }
    // A refused fit has no curve.
    const Fit refused = fitequation(eqPower, vec({0, 1, 2}), vec({1, 2, 3}), 3, 2, 3);
    EXPECT_EQ(refused.error, msgNonPositive);
    EXPECT_TRUE(refused.curve.x.empty());
}

// A curve value that overflows is missing: 1 exp(x) over 0..1000 overflows beyond
// ln(DBL_MAX) = 709.78, that is from x = 1000 * 71/99 = 717.2 (i = 72) on; i = 71 is
// x = 1000 * 70/99 = 707.07, exp(707.07) = 1.19373e307.
TEST(NonlinearCurve, OverflowedValuesAreMissing) {
    const Curve k = curve(eqExponential, 1, 1, 0, 0, 1000);
    EXPECT_EQ(k.y[1], 1.0);
    EXPECT_NEAR(k.y[71] / 1.19373e307, 1, 1e-5);
    for (int i = 72; i <= 100; ++i) EXPECT_EQ(k.y[i], missing) << i;
    // Michaelis-Menten is missing where b + x = 0 (x = -2 at i = 1).
    EXPECT_EQ(curve(eqMichaelis, 5, 2, 0, -2, 97).y[1], missing);
}

// ---- Bootstrap ----

// Points exactly on the curve: every resample refits the same curve, so the intervals close on
// the parameters and the band on the curve.
TEST(NonlinearBootstrap, ExactDataGiveClosedIntervals) {
    rtlRandSeed(7);
    TarrayD x = vec({0.5, 1, 2, 3, 4, 6, 8, 10}), y(x.size(), 0.0);
    for (std::size_t i = 1; i < x.size(); ++i) y[i] = funcs(eqMichaelis, 5, 2, 0, x[i]);
    const BootstrapResult r = bootstrap(eqMichaelis, x, y, 8, 0.5, 10, maxOf(y), 2.0);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.made, 1999);
    EXPECT_NEAR(r.alo, 5, 1e-6);
    EXPECT_NEAR(r.ahi, 5, 1e-6);
    EXPECT_NEAR(r.blo, 2, 1e-6);
    EXPECT_NEAR(r.bhi, 2, 1e-6);
    EXPECT_EQ(r.clo, 0.0);
    ASSERT_EQ(r.conflo.size(), 101u);
    for (int i = 1; i <= 100; ++i) {
        const double f = funcs(eqMichaelis, 5, 2, 0, curvex(0.5, 10, i));
        EXPECT_NEAR(r.conflo[i], f, 1e-6);
        EXPECT_NEAR(r.confhi[i], f, 1e-6);
    }
}

// Percentiles of the line's slope and intercept on the trees against R's bootstrap
// distribution from 200 000 resamples:
//   set.seed(1); for (k in 1:200000) { i <- sample.int(31, 31, TRUE)
//     cf <- .lm.fit(cbind(1, trees$Girth[i]), trees$Volume[i])$coefficients }
//   quantile(slope, c(.025, .975)): 4.363179 5.611528, sd 0.321296
//   quantile(intercept, c(.025, .975)): -44.25116 -28.6321, sd 3.997465
// A percentile of 1999 replicates has a Monte Carlo error of about 0.06 sd; 0.3 sd is allowed.
TEST(NonlinearBootstrap, LinePercentilesWithinMonteCarloError) {
    rtlRandSeed(11);
    std::vector<long long> calls;
    const BootstrapResult r = bootstrap(eqLinear, girth, volume, 31, 8.3, 20.6, 77, -36.94345912,
                                        [&](long long done, long long total) {
                                            EXPECT_EQ(total, 1999);
                                            calls.push_back(done);
                                        });
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.attempts, 1999);
    EXPECT_NEAR(r.alo, 4.363179, 0.3 * 0.321296);
    EXPECT_NEAR(r.ahi, 5.611528, 0.3 * 0.321296);
    EXPECT_NEAR(r.blo, -44.25116, 0.3 * 3.997465);
    EXPECT_NEAR(r.bhi, -28.6321, 0.3 * 3.997465);
    // Progress every 200 replicates, with the replicates done before.
    EXPECT_EQ(calls, (std::vector<long long>{199, 399, 599, 799, 999, 1199, 1399, 1599, 1799}));
    // The band contains the fitted line.
    for (int i = 1; i <= 100; ++i) {
        const double f = funcs(eqLinear, 5.065856423, -36.94345912, 0, curvex(8.3, 20.6, i));
        EXPECT_LT(r.conflo[i], f);
        EXPECT_GT(r.confhi[i], f);
    }
}

// Three pairs with distinct x: one resample in nine has all x equal and is drawn again, so the
// 1999 replicates take about 1999 * 9/8 = 2249 resamples (sd about 16). With a limit below that
// the bootstrap fails and summarises nothing.
TEST(NonlinearBootstrap, FailedResamplesAreDrawnAgain) {
    const TarrayD x = vec({0.1, 0.2, 0.7});
    const TarrayD y = vec({1, 3, 2});
    rtlRandSeed(3);
    const BootstrapResult r = bootstrap(eqLinear, x, y, 3, 0.1, 0.7, 3, 1.5);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_NEAR(r.attempts, 2249, 80);
    for (double v : {r.alo, r.ahi, r.blo, r.bhi}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_LT(std::fabs(r.alo), 1e3);  // no slope of a resample with equal x
    BootstrapOptions limited;
    limited.maxAttempts = 2000;
    const BootstrapResult failed = bootstrap(eqLinear, x, y, 3, 0.1, 0.7, 3, 1.5, {}, limited);
    EXPECT_EQ(failed.error, "Bootstrapping failed");
    EXPECT_EQ(failed.attempts, 2000);
    EXPECT_LT(failed.made, 1999);
    EXPECT_TRUE(std::isnan(failed.alo));
    EXPECT_TRUE(failed.conflo.empty());
}

// The quadratic through (1, 2), (2, 3), (4, 7) is y = x^2/3 + 5/3. Of the 27 resamples, those
// with fewer than three distinct x get the minimum-norm coefficients of 1, x and x^2 (not of a
// centred basis, whose minimum-norm solution is another curve). The basic intervals replayed in
// exact arithmetic from the same draws (nonlinear_quadratic_bootstrap_replay.py, seed 5); the
// exact zeros show as 0, not as the rounding of the centred basis's carry-back.
TEST(NonlinearBootstrap, QuadraticMinimumNormOnResamplesOfFewDistinctX) {
    const TarrayD x = vec({1, 2, 4}), y = vec({2, 3, 7});
    const Fit f = fitequation(eqQuadratic, x, y, 3, 4, 7);
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.a, 1.0 / 3, 1e-15);
    EXPECT_EQ(f.b, 0.0);
    EXPECT_NEAR(f.c, 5.0 / 3, 1e-15);
    rtlRandSeed(5);
    const BootstrapResult r = bootstrap(eqQuadratic, x, y, 3, 1, 4, 7, f.b);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.attempts, 1999);  // no resample fails
    EXPECT_EQ(intervalText(f.a, r.alo, r.ahi).toStdString(), "(0, 0.5952)");
    EXPECT_EQ(intervalText(f.b, r.blo, r.bhi).toStdString(), "(-0.8333, 0)");
    EXPECT_EQ(intervalText(f.c, r.clo, r.chi).toStdString(), "(1.667, 3.308)");
    // Two distinct x, (1, 2) twice and (2, 3): the minimum-norm coefficients of 1, x and x^2 of
    // a curve through both (MASS::ginv(cbind(1, x, x^2)) %*% y in R): 8/7, 11/14, 1/14.
    QuadraticWork work;
    work.prepare(3);
    int err = 0;
    svdfit(vec({1, 1, 2}), vec({2, 2, 3}), 3, work, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(double(work.a[1]), 8.0 / 7, 1e-14);
    EXPECT_NEAR(double(work.a[2]), 11.0 / 14, 1e-14);
    EXPECT_NEAR(double(work.a[3]), 1.0 / 14, 1e-14);
}

}  // namespace nonlinear_test
