// The nonlinear fit window's growth curves with x in the units data are recorded in: counted
// years 0..29, calendar years, daily time stamps in seconds, tenths near 1E5, x 1E-7 and
// millisecond time stamps near 1.7E9. A shift or a scale of x is taken up by the parameters, so
// every form gives the fit of the counted years, written for its own x, or, where a parameter
// written for that x is no double (b exp(c x0) beyond 1E308), the refusal.
//
// References: nonlinear_growth_reference.R (nlsLM from the window's linearised start values on
// k = 0..29, confirmed by nls; the parameters written for x = x0 + h k by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "analyses/fitting/nonlinearCalc.h"
#include "analyses/fitting/nonlinearReport.h"
#include "core/numtext.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace nonlinear_frames_test {

using namespace nonlinear;

namespace {

// A logistic series with noise: set.seed(119); round(98 / (1 + 25 exp(-0.28 k)) +
// rnorm(30, 0, 1.6), 1), k = 0..29.
const double growth[30] = {0.3,  5.3,  5.3,  9,    11,   13,   17.7, 17.9, 28,   33.1,
                           41.9, 44.3, 53.3, 57.9, 64.1, 71.4, 75.4, 81.1, 79.3, 89.4,
                           91.2, 90.9, 93,   91,   95.3, 95.4, 94.5, 97.7, 98.1, 97.4};

// x = x0 + h k as a user has it: written as text and read, or computed as a time stamp is.
struct Form {
    const char* name;
    double x0, h;
    std::function<double(int)> x;
};

const Form forms[] = {
    {"counted years", 0, 1, [](int k) { return double(k); }},
    {"calendar years", 1990, 1, [](int k) { return 1990.0 + k; }},
    {"daily time stamps", 1577836800, 86400, [](int k) { return 1577836800.0 + 86400.0 * k; }},
    {"tenths + 1E5", 1e5, 0.1,
     [](int k) { return offsetforms::written(k, offsetforms::Written::TenthsPlus100000); }},
    {"x 1E-7", 0, 1e-7,
     [](int k) { return offsetforms::written(k, offsetforms::Written::Times1E_7); }},
    {"ms time stamps", 1.7e9, 1e-3, [](int k) { return 1.7e9 + 1e-3 * k; }},
};

struct Data {
    TarrayD x, y;
    double minx, maxx, maxy;
};

Data data(const Form& f) {
    Data d{TarrayD(31, 0.0), TarrayD(31, 0.0), 0, 0, 0};
    for (int k = 0; k < 30; ++k) {
        d.x[k + 1] = f.x(k);
        d.y[k + 1] = growth[k];
    }
    d.minx = d.x[1];
    d.maxx = d.x[30];
    d.maxy = 98.1;
    return d;
}

// How a shift and a scale of x enter the parameters of an equation fitted on k.
enum class Carry {
    RateUp,    // b exp(-c k): b exp(c x0/h), c/h (von Bertalanffy, logistic)
    RateDown,  // b exp(c k): b exp(-c x0/h), c/h (Gompertz)
    Centre     // (k - b)/c: x0 + h b, h c (Gaussian)
};

struct Reference {
    int eq;
    Carry carry;
    double a, b, c;  // on k = 0..29
    double rss;
    const char* aic;
};

}  // namespace

TEST(NonlinearFrames, GrowthCurvesInTheUnitsOfTheData) {
    testkit::setLocale("en_US");
    const Reference references[] = {
        {eqBertalanffy, Carry::RateUp, 167.009570203645, 1.05777056906628, 0.0368321630915543,
         1149.327609, "1156.3"},
        {eqLogistic, Carry::RateUp, 97.6576560966053, 24.9906596661757, 0.279429396269762,
         92.62652546, "99.55"},
        {eqGompertz, Carry::RateDown, 103.061682637778, -5.06420737878317, -0.171072294555365,
         162.5684591, "169.49"},
        {eqGaussian, Carry::Centre, 99.2808080504624, 24.3601255298711, 10.3736151549558,
         492.7986899, "499.72"},
    };
    for (const Form& form : forms) {
        const Data d = data(form);
        // The data keep h to about the rounding of x0 (a millisecond near 1.7E9 to 2.4E-7 s).
        // Tenths near 1E5 are fitted by the steps written for x, which converge there (the
        // Gaussian's c to 1.5E-6 of the fit on k).
        const double kept = std::max(5e-6, 10.0 * DBL_EPSILON * form.x0 / form.h);
        for (const Reference& r : references) {
            SCOPED_TRACE(std::string(form.name) + ", " + equation(r.eq).caption);
            // The parameters written for x, as the reference script writes them.
            double a = r.a, b = r.b, c = r.c, exponent = 0.0;
            switch (r.carry) {
                case Carry::RateUp:
                case Carry::RateDown:
                    exponent = (r.carry == Carry::RateUp ? 1 : -1) * r.c * form.x0 / form.h;
                    b = r.b * std::exp(exponent);
                    c = r.c / form.h;
                    break;
                case Carry::Centre:
                    b = form.x0 + form.h * r.b;
                    c = form.h * r.c;
                    break;
            }
            const Fit f = fitequation(r.eq, d.x, d.y, 30, d.maxx, d.maxy);
            if (!std::isfinite(b) || b == 0.0) {
                EXPECT_EQ(f.error.toStdString(), msgOutOfRange);
                EXPECT_TRUE(f.curve.x.empty());
                continue;
            }
            ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
            EXPECT_NEAR(f.a, a, kept * std::fabs(a));
            // b exp(c x0/h) carries c's last digits times c x0/h.
            if (r.carry == Carry::Centre)
                EXPECT_NEAR((f.b - form.x0) / form.h, r.b, kept * std::fabs(r.b));
            else
                EXPECT_NEAR(f.b, b, kept * (1 + std::fabs(exponent)) * std::fabs(b));
            EXPECT_NEAR(f.c, c, kept * std::fabs(c));
            const double s = rss(r.eq, f.a, f.b, f.c, d.x, d.y, 30);
            EXPECT_NEAR(s, r.rss, std::max(1e-8, kept) * r.rss);
            EXPECT_EQ(akaikeText(akaike(s, 30, 3)).toStdString(), r.aic);
            ASSERT_EQ(f.curve.y.size(), 101u);
            for (int i = 1; i <= 100; ++i) EXPECT_TRUE(std::isfinite(f.curve.y[i])) << i;
        }
    }
}

// A steeper series (rate 0.42) over 0..29, calendar years, 1E6 + i and tenths + 1E6 (1E6 + i/10).
// Every form shows the fit of 0..29 written for its x, or, where that is no double (the
// logistic's b exp(c x) at 1990 is near 1E368; at 1E6 the rate curves' b exp(c x) are exp(1E5) and
// beyond), refuses it with that reason: the steps written for x stop on the years at a far higher
// residual sum of squares (logistic 123.5 for 1.762), and that fit is not shown in its place. The
// Gaussian at tenths + 1E6, whose x carry a rounding of 1E-10 of their spread, shows the digits of
// the fit over i/10 (the minimiser alone stopped there with c 1.1062 for 1.106). The exponential
// stops on its ridge towards the line (b near 1E-4) and takes the same steps in every form it is
// shown in; at tenths + 1E6 it is refused, not shown as y = 0*exp(0.95x) - 0.
// References: nonlinear_years_reference.R beside this file.
TEST(NonlinearFrames, GrowthFitsOfASteepSeriesInEveryForm) {
    const double steep[30] = {1.8,  3.6,  5.3,  7.3,  10.8, 14.9, 18.8, 24.5, 29.8, 34.5,
                              38.9, 42.2, 44.4, 46.3, 47.3, 48.3, 49,   49.5, 50,   50,
                              49.5, 50,   49.7, 49.8, 50,   50.4, 49.9, 50.5, 50,   50.2};
    const Form steepForms[] = {
        forms[0],
        forms[1],
        {"1E6 + i", 1e6, 1, [](int k) { return 1e6 + k; }},
        {"tenths + 1E6", 1e6, 0.1, [](int k) { return 1e6 + k / 10.0; }},
    };
    const Reference references[] = {
        {eqBertalanffy, Carry::RateUp, 55.4120209842, 1.10649457635, 0.115336116012, 370.7641827,
         ""},
        {eqLogistic, Carry::RateUp, 50.1063540125, 20.406826298, 0.424293826127, 1.761999233, ""},
        {eqGompertz, Carry::RateDown, 50.8337519061, -4.93495502742, -0.285109031943, 31.92611786,
         ""},
        {eqGaussian, Carry::Centre, 54.592001579, 21.2992318817, 11.060396453, 618.1619445, ""},
    };
    double exponentialRss = NAN;
    for (int n = 0; n < 4; ++n) {
        const Form& form = steepForms[n];
        TarrayD x(31, 0.0), y(31, 0.0);
        for (int k = 0; k < 30; ++k) {
            x[k + 1] = form.x(k);
            y[k + 1] = steep[k];
        }
        const double kept = std::max(5e-6, 10.0 * DBL_EPSILON * form.x0 / form.h);
        for (const Reference& r : references) {
            SCOPED_TRACE(std::string(form.name) + ", " + equation(r.eq).caption);
            double b = r.b, c = r.c;
            if (r.carry == Carry::Centre) {
                b = form.x0 + form.h * r.b;
                c = form.h * r.c;
            } else {
                b = r.b * std::exp((r.carry == Carry::RateUp ? 1 : -1) * r.c * form.x0 / form.h);
                c = r.c / form.h;
            }
            const Fit f = fitequation(r.eq, x, y, 30, x[30], 50.5);
            if (!std::isfinite(b) || std::fabs(b) < DBL_MIN) {
                EXPECT_EQ(f.error.toStdString(), msgOutOfRange);
                EXPECT_TRUE(f.curve.x.empty());
                continue;
            }
            ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
            EXPECT_NEAR(f.a, r.a, kept * std::fabs(r.a));
            if (r.carry == Carry::Centre)
                EXPECT_NEAR((f.b - form.x0) / form.h, r.b, kept * std::fabs(r.b));
            else
                EXPECT_NEAR(f.b, b, kept * (1 + std::fabs(r.c * form.x0 / form.h)) * std::fabs(b));
            EXPECT_NEAR(f.c, c, kept * std::fabs(c));
            EXPECT_NEAR(f.rss, r.rss, std::max(1e-8, kept) * r.rss);
            // The shown digits: a and c, and the Gaussian's centre as an offset from x0.
            EXPECT_EQ(floatToStrG(f.a, 5), floatToStrG(r.a, 5));
            EXPECT_EQ(floatToStrG(f.c, 5), floatToStrG(c, 5));
            if (r.carry == Carry::Centre)
                EXPECT_EQ(floatToStrG((f.b - form.x0) / form.h, 5), floatToStrG(r.b, 5));
            else
                EXPECT_EQ(floatToStrG(f.b, 5), floatToStrG(b, 5));
        }
        SCOPED_TRACE(std::string(form.name) + ", Exponential");
        const Fit e = fitequation(eqExponential, x, y, 30, x[30], 50.5);
        if (form.h != 1) {
            EXPECT_EQ(e.error.toStdString(), msgOutOfRange);
            continue;
        }
        ASSERT_TRUE(e.error.isEmpty()) << e.error.toStdString();
        EXPECT_NE(e.a, 0.0);
        if (std::isnan(exponentialRss)) exponentialRss = e.rss;
        EXPECT_NEAR(e.rss, exponentialRss, 1e-9 * exponentialRss);
    }
}

// The exponential from its start (b > 0) on saturating data runs along the ridge b -> 0+ of
// a exp(b x) + c towards the line, and the minimiser's limit of 400 evaluations stops it there
// (the least-squares minimum lies at b < 0, the von Bertalanffy fit; the R script's profile).
// Over calendar years it takes the steps it takes over 0..29; at daily time stamps, on x scaled
// by another factor, it stops at another point of the same ridge, with the same Akaike value.
// At millisecond stamps a = a' exp(-b x0/h) is no double.
TEST(NonlinearFrames, ExponentialStopsOnItsRidgeInEveryForm) {
    testkit::setLocale("en_US");
    const Data counted = data(forms[0]);
    const Fit k = fitequation(eqExponential, counted.x, counted.y, 30, counted.maxx, counted.maxy);
    ASSERT_TRUE(k.error.isEmpty());
    const double rssK = rss(eqExponential, k.a, k.b, k.c, counted.x, counted.y, 30);
    EXPECT_GT(rssK, 1149.33);   // above the minimum at b < 0
    EXPECT_LT(rssK, 2043.884);  // below the profile at b = 0.001
    for (const Form& form : {forms[1], forms[2]}) {
        SCOPED_TRACE(form.name);
        const Data d = data(form);
        const Fit f = fitequation(eqExponential, d.x, d.y, 30, d.maxx, d.maxy);
        ASSERT_TRUE(f.error.isEmpty());
        const double s = rss(eqExponential, f.a, f.b, f.c, d.x, d.y, 30);
        EXPECT_EQ(akaikeText(akaike(s, 30, 3)), akaikeText(akaike(rssK, 30, 3)));
        if (form.h == 1) {
            EXPECT_EQ(f.b, k.b);
            EXPECT_EQ(f.c, k.c);
            EXPECT_NEAR(f.a * std::exp(f.b * form.x0), k.a, 1e-12 * k.a);
            EXPECT_NEAR(s, rssK, 1e-12 * rssK);
        }
    }
    const Data ms = data(forms[5]);
    EXPECT_EQ(fitequation(eqExponential, ms.x, ms.y, 30, ms.maxx, ms.maxy).error.toStdString(),
              msgOutOfRange);
}

// The power a x^b + c takes no shift. Over calendar years the log-log line's start
// a = exp(intercept) = exp(-1866) is no double: fitted on x / 2048, the fit is written back as
// a' 2048^-b. The power's own ridge (b -> 0+, the line in ln x) holds it at the evaluation limit as
// it holds the exponential; what it shows is a fit of finite parameters with its Akaike value, not
// y = 0x^245 - 0 and "NA".
TEST(NonlinearFrames, PowerOverCalendarYearsAndTimeStamps) {
    const Data years = data(forms[1]);
    const Fit f = fitequation(eqPower, years.x, years.y, 30, years.maxx, years.maxy);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_GE(std::fabs(f.a), DBL_MIN);
    EXPECT_TRUE(std::isfinite(f.a) && std::isfinite(f.b) && std::isfinite(f.c));
    const double s = rss(eqPower, f.a, f.b, f.c, years.x, years.y, 30);
    // Above the ridge's end, the line in ln x (lm(y ~ log(x)): 1974.657), and near the line in x
    // (b = 1: 1997.384) that the ridge passes; nlsLM stops at 2010.66 (b = 1.57) at its limit.
    EXPECT_GT(s, 1974.657);
    EXPECT_LT(s, 2050.0);
    EXPECT_NE(akaikeText(akaike(s, 30, 3)), "NA");
    // At daily time stamps the fit on ln(x/x0) comes back as a power of a near 1E-39, a double:
    // shown with its Akaike value, on the same ridge.
    const Data stamps = data(forms[2]);
    const Fit d = fitequation(eqPower, stamps.x, stamps.y, 30, stamps.maxx, stamps.maxy);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_TRUE(std::isfinite(d.a) && std::isfinite(d.b) && std::isfinite(d.c));
    EXPECT_GT(d.rss, 1974.657);
    EXPECT_LT(d.rss, 2050.0);
}

// A bootstrap fits each resample in the frame of the full data. Over calendar years every
// logistic resample takes the steps it takes over 0..29 (the same draws), so a and c, which a
// shift leaves alone, have the same percentiles, and the band is the same curve. The Gaussian's
// start of c is taken about the fitted centre, which went to 1990 + b and back: the same fits to
// the minimiser's stop, and the centre's percentiles move by 1990.
TEST(NonlinearFrames, BootstrapOverCalendarYears) {
    const Data counted = data(forms[0]);
    const Data years = data(forms[1]);
    for (int eq : {eqLogistic, eqGaussian}) {
        SCOPED_TRACE(equation(eq).caption);
        const Fit fk = fitequation(eq, counted.x, counted.y, 30, counted.maxx, counted.maxy);
        const Fit fy = fitequation(eq, years.x, years.y, 30, years.maxx, years.maxy);
        rtlRandSeed(23);
        const BootstrapResult k =
            bootstrap(eq, counted.x, counted.y, 30, 0, 29, counted.maxy, fk.b);
        rtlRandSeed(23);
        const BootstrapResult y = bootstrap(eq, years.x, years.y, 30, 1990, 2019, years.maxy, fy.b);
        ASSERT_TRUE(k.error.isEmpty());
        ASSERT_TRUE(y.error.isEmpty());
        EXPECT_EQ(y.attempts, k.attempts);
        const double same = eq == eqLogistic ? 0.0 : 1e-7;
        for (auto [py, pk] :
             {std::pair{y.alo, k.alo}, {y.ahi, k.ahi}, {y.clo, k.clo}, {y.chi, k.chi}})
            EXPECT_NEAR(py, pk, same * std::fabs(pk));
        if (eq == eqGaussian) {
            EXPECT_NEAR(y.blo, 1990 + k.blo, 1e-7 * k.blo);
            EXPECT_NEAR(y.bhi, 1990 + k.bhi, 1e-7 * k.bhi);
        } else {
            EXPECT_TRUE(std::isfinite(y.blo) && std::isfinite(y.bhi));
        }
        for (int i = 1; i <= curvePoints; ++i) {
            EXPECT_NEAR(y.conflo[i], k.conflo[i], 1e-7 * std::fabs(k.conflo[i]) + 1e-12) << i;
            EXPECT_NEAR(y.confhi[i], k.confhi[i], 1e-7 * std::fabs(k.confhi[i]) + 1e-12) << i;
        }
    }
}

namespace {

double largest(const TarrayD& v) {
    return *std::max_element(v.begin() + 1, v.end());
}

}  // namespace

// iris, Sepal.Length -> Sepal.Width: x lies farther from 0 than its range. The steps written for
// x stop at the minimiser's evaluation limit on the ridge towards the line; x shifted to start at
// 0 stops elsewhere on it (von Bertalanffy a 17.046, AIC 34.082; Gompertz 34.075) with a higher
// residual sum of squares, so the fit shown is that of the steps written for x. Reference: the
// same minimiser (MINPACK's lmdif) in R's minpack.lm, from the window's start values:
//   library(minpack.lm); x <- iris$Sepal.Length; y <- iris$Sepal.Width; A <- 1.001 * max(y)
//   run <- function(f, st) { r <- nls.lm(st, fn = function(p) y - f(p, x),
//       control = nls.lm.control(ftol = 1e-14, ptol = 1e-14, gtol = 1e-14, epsfcn = 1e-14,
//                                factor = 100, maxfev = 400, maxiter = 1024))
//     c(r$par, sum((y - f(r$par, x))^2), r$info) }
//   l <- coef(lm(log(1 - y / A) ~ I(x / max(x))))
//   run(function(p, x) p[1] * (1 - p[2] * exp(-p[3] * x)), c(A, exp(l[[1]]), -l[[2]] / max(x)))
//   l <- coef(lm(log(-log(y / A)) ~ I(x / max(x))))
//   run(function(p, x) p[1] * exp(p[2] * exp(p[3] * x)), c(A, -exp(l[[1]]), l[[2]] / max(x)))
// Both end with info 5 (the evaluation limit); nls (Gauss-Newton) finds no minimum from these
// starts ("step factor reduced below minFactor").
TEST(NonlinearFrames, IrisKeepsTheStepsWrittenForX) {
    testkit::setLocale("en_US");
    const TarrayD x = numkit::dataColumn("iris.tsv", 1), y = numkit::dataColumn("iris.tsv", 2);
    const int N = int(x.size()) - 1;
    ASSERT_EQ(N, 150);
    const struct {
        int eq;
        double a, b, c, rss;
        const char* aic;
    } refs[] = {
        {eqBertalanffy, 24.0652288143, 0.8581272563, -0.0029334459, 27.91710609, "34.081"},
        {eqGompertz, 31.6515435719, -2.2202269055, 0.0088014038, 27.90988044, "34.074"},
    };
    for (const auto& r : refs) {
        SCOPED_TRACE(equation(r.eq).caption);
        const Fit f = fitequation(r.eq, x, y, N, largest(x), largest(y));
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.a, r.a, 2e-5 * std::fabs(r.a));
        EXPECT_NEAR(f.b, r.b, 2e-5 * std::fabs(r.b));
        EXPECT_NEAR(f.c, r.c, 2e-5 * std::fabs(r.c));
        EXPECT_NEAR(f.rss, r.rss, 1e-8 * r.rss);
        EXPECT_EQ(akaikeText(akaike(f.rss, N, 3)).toStdString(), r.aic);
    }
}

// iris, Sepal.Length -> Sepal.Width, exponential: the minimiser's test of the relative reduction
// of the sum of squares ends it in a flat valley (the RSS the same to 1E-14 from a 7.95683 to
// 7.95686, where it stops depends on the start's last bits); the fit goes on to the least-squares
// optimum, where the gradient of the RSS is 0. R, the profile in b and the root of its derivative:
//   x <- iris$Sepal.Length; y <- iris$Sepal.Width
//   dprof <- function(b) {
//     m <- lm(y ~ exp(b * x)); -2 * sum(resid(m) * coef(m)[2] * x * exp(b * x)) }
//   u <- uniroot(dprof, c(-0.8, -0.7), tol = 1e-15); coef(lm(y ~ exp(u$root * x)))
//   # b -0.767229162859, a 7.95684238774, c 2.94924745383, RSS 27.708249052
// (nls from the window's start: "step factor reduced below minFactor"; nls.lm stops at a
// 7.9568432.)
TEST(NonlinearFrames, IrisExponentialReachesTheLeastSquaresOptimum) {
    testkit::setLocale("en_US");
    const TarrayD x = numkit::dataColumn("iris.tsv", 1), y = numkit::dataColumn("iris.tsv", 2);
    const Fit f = fitequation(eqExponential, x, y, 150, largest(x), largest(y));
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_NEAR(f.a, 7.95684238774, 1e-9 * 7.95684238774);
    EXPECT_NEAR(f.b, -0.767229162859, 1e-9 * 0.767229162859);
    EXPECT_NEAR(f.c, 2.94924745383, 1e-9 * 2.94924745383);
    EXPECT_NEAR(f.rss, 27.708249052, 1e-9 * 27.708249052);
    EXPECT_EQ(floatToStrG(f.a, 5).toStdString(), "7.9568");
}

// The power on x times 1E+-20 ... 1E+-300 and the quadratic beyond 1E+-200: the least-squares
// fit of the table as written, its exponent, constant and Akaike value unchanged; the factor a
// written for the scaled x is a k^-b (the quadratic's coefficients a/k^2 and b/k), "?" where
// that itself leaves the double range. R:
//   library(minpack.lm); x <- 1:10; y <- c(2.9, 4.1, 5.3, 5.9, 7.2, 7.4, 8.6, 9.1, 9.3, 10.4)
//   l <- coef(lm(log(y) ~ log(x)))
//   nlsLM(y ~ a * x^b + c, start = list(a = exp(l[[1]]), b = l[[2]], c = 0),
//         control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
//   # a 2.567439266093, b 0.587494940246, c 0.308608263693, RSS 0.413126736563; the profile
//   # optimize(function(b) sum(resid(lm(y ~ I(x^b)))^2), c(0.01, 3)) has its minimum there
//   coef(lm(y ~ x + I(x^2)))  # 1.8383333333333, 1.1993181818182, -0.0367424242424
//   # (RSS 0.4612575758)
TEST(NonlinearFrames, PowerAndQuadraticAtEveryScaleOfX) {
    testkit::setLocale("en_US");
    const double ys[] = {2.9, 4.1, 5.3, 5.9, 7.2, 7.4, 8.6, 9.1, 9.3, 10.4};
    TarrayD x(11, 0.0), y(11, 0.0);
    for (int i = 1; i <= 10; ++i) y[i] = ys[i - 1];
    const double pa = 2.567439266093, pb = 0.587494940246, pc = 0.308608263693;
    const double qa = -0.0367424242424, qb = 1.1993181818182, qc = 1.8383333333333;
    for (double k : {1.0, 1e20, 1e-20, 1e100, 1e-100, 1e200, 1e-200, 1e300, 1e-300}) {
        SCOPED_TRACE(k);
        for (int i = 1; i <= 10; ++i) x[i] = i * k;
        const Fit p = fitequation(eqPower, x, y, 10, x[10], 10.4);
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        EXPECT_NEAR(p.b, pb, 1e-6 * pb);
        EXPECT_NEAR(p.c, pc, 1e-6 * pc);
        // a k^-b, taken through logarithms: k^-b alone leaves the range at 1E+-300.
        const double la = std::log(pa) - pb * std::log(k);
        if (std::fabs(la) < 700)
            EXPECT_NEAR(p.a, std::exp(la), 1e-4 * std::exp(la));  // b's digits times ln k
        else
            EXPECT_TRUE(std::isnan(p.a));
        EXPECT_NEAR(p.rss, 0.413126736563, 1e-9);
        EXPECT_EQ(akaikeText(akaike(p.rss, 10, 3)).toStdString(), "10.413");
        const Fit q = fitequation(eqQuadratic, x, y, 10, x[10], 10.4);
        ASSERT_TRUE(q.error.isEmpty()) << q.error.toStdString();
        const double a2 = qa / k / k;
        if (std::isfinite(a2) && std::fabs(a2) >= DBL_MIN)
            EXPECT_NEAR(q.a, a2, 1e-9 * std::fabs(a2));
        else
            EXPECT_TRUE(std::isnan(q.a)) << q.a;
        EXPECT_NEAR(q.b, qb / k, 1e-9 * std::fabs(qb / k));
        EXPECT_NEAR(q.c, qc, 1e-9 * qc);
        EXPECT_NEAR(q.rss, 0.461257575758, 1e-9);
        EXPECT_EQ(akaikeText(akaike(q.rss, 10, 3)).toStdString(), "10.461");
        ASSERT_EQ(q.curve.y.size(), 101u);
        EXPECT_NEAR(q.curve.y[100], qa * 100 + qb * 10 + qc, 1e-9);
        EXPECT_NEAR(p.curve.y[1], pa + pc, 1e-6);
    }
}

// The power on millisecond time stamps near 1.7E9 with bell-shaped y. Over those 3 s any power of
// x that a double holds (|b| < 34) is a line to 1E-8; the least-squares power has b near -1.9E9,
// the exponential exp(b ln(x/x0)), and a = a' x0^-b lies beyond the double range. The minimiser
// stops short of it on the ridge towards the line (RSS 7420.3, above the line's 7419.4): the
// window refuses, as it does the exponential there, and shows no curve of 0 (y = 0x^-4795.6 - 0,
// whose Akaike value is that of y = 0). R, on t = ln(x/x0) 1E9:
//   x0 <- 1.7e9; x <- x0 + c(0, 0.137, 0.291, 0.405, 0.562, 0.718, 0.853, 1.004, 1.161, 1.296,
//     1.442, 1.587, 1.749, 1.893, 2.035, 2.188, 2.331, 2.474, 2.632, 2.780, 2.915)
//   y <- round(60 * exp(-((0:20 - 13) / 4)^2)) + 3; t <- log1p((x - x0) / x0) * 1e9
//   prof <- function(b) sum(resid(lm(y ~ exp(b * t)))^2); o <- optimize(prof, c(-50, 50))
//   cf <- coef(lm(y ~ exp(o$minimum * t))); library(minpack.lm)
//   nlsLM(y ~ A * exp(B * t) + C, start = list(A = cf[[2]], B = o$minimum, C = cf[[1]]),
//         control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
//   # B -1.93694817733 (b = -1.93694817733E9), C 36.84696508712, RSS 6147.41480682
//   # (the least-squares line, lm on x - x0: 7419.421)
TEST(NonlinearFrames, PowerOnMillisecondTimeStampsIsNoCurveOfZero) {
    testkit::setLocale("en_US");
    const double d[] = {0,     0.137, 0.291, 0.405, 0.562, 0.718, 0.853, 1.004, 1.161, 1.296, 1.442,
                        1.587, 1.749, 1.893, 2.035, 2.188, 2.331, 2.474, 2.632, 2.780, 2.915};
    TarrayD x(22, 0.0), y(22, 0.0);
    for (int i = 1; i <= 21; ++i) {
        x[i] = 1.7e9 + d[i - 1];
        y[i] = std::round(60 * std::exp(-std::pow((i - 14) / 4.0, 2))) + 3;
    }
    const Fit f = fitequation(eqPower, x, y, 21, x[21], 63);
    EXPECT_EQ(f.error.toStdString(), msgOutOfRange);
    EXPECT_TRUE(f.curve.x.empty());
}

}  // namespace nonlinear_frames_test
