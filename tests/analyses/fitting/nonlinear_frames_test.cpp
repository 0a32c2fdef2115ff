// The nonlinear fit window's growth curves with x in the units data are recorded in: counted
// years 0..29, calendar years, daily time stamps in seconds, tenths near 1E5, x 1E-7 and
// millisecond time stamps near 1.7E9. A shift or a scale of x is taken up by the parameters, so
// every form gives the fit of the counted years, written for its own x, or, where a parameter
// written for that x is no double (b exp(c x0) beyond 1E308), the refusal.
//
// References: nonlinear_growth_reference.R (nlsLM from the window's linearised start values on
// k = 0..29, confirmed by nls; the parameters written for x = x0 + h k by hand).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "analyses/fitting/nonlinearCalc.h"
#include "analyses/fitting/nonlinearReport.h"
#include "core/random.h"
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
        const double kept = std::max(1e-6, 10.0 * DBL_EPSILON * form.x0 / form.h);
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
// y = 0x^245 - 0 and "NA". At daily time stamps a = a' s^-b is no double.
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
    const Data stamps = data(forms[2]);
    EXPECT_EQ(
        fitequation(eqPower, stamps.x, stamps.y, 30, stamps.maxx, stamps.maxy).error.toStdString(),
        msgOutOfRange);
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

}  // namespace nonlinear_frames_test
