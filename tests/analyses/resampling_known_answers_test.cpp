// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <cmath>
#include <functional>

#include "analyses/univariate/contingencyCalc.h"
#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "analyses/univariate/unisummaryCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace {

struct KnownAnswer {
    const char* what;
    std::function<double()> value;
    double expected;
    double tolerance;  // absolute
};

}  // namespace

class ResamplingKnownAnswers : public VornTest {};

TEST_F(ResamplingKnownAnswers, EveryWindowGivesTheAnswerKnownWithoutAPort) {
    const KnownAnswer cases[] = {
        {"Two-sample permutation of means, identical values: every relabelling ties, p = 1",
         [] {
             double p = NAN;
             permmeans({0, 0.1, 0.1, 0.1}, {0, 0.1, 0.1, 0.1, 0.1}, p, 0.0, 999);
             return p;
         },
         1.0, 0.0},
        {"Paired exact sign-flip, differences of equal magnitude 0.1 (four +, one -): |mean| is at "
         "least the observed 0.06 when the signs differ in number by 3 or more, "
         "C(5,0)+C(5,1)+C(5,4)+C(5,5) = 12 of 32 patterns",
         [] {
             return twosamplepaired::exactSignFlipP({0, 0.1, 0.1, 0.1, -0.1, 0.1}, 5);
         },
         0.375, 0.0},
        {"Kolmogorov-Smirnov permutation of a sample against itself: D = 0, every shuffle counts",
         [] {
             const TarrayD x{0, 0.1, 0.7, 0.3, 1.9};
             return twosample::kstests(x, x, 99).permP;
         },
         1.0, 0.0},
        {"Mann-Whitney Monte Carlo with all values equal: no exchange changes U, p = 1",
         [] {
             return twosample::mannwhit({0, 0.3, 0.3}, {0, 0.3, 0.3, 0.3}, 2, 3, 99).permsig;
         },
         1.0, 0.0},
        {"Variance-ratio permutation of equal values: every shuffle has a zero variance and none "
         "is valid, p = (0 + 1)/(0 + 1)",
         [] {
             double p = NAN;
             permvariances({0, 0.1, 0.1, 0.1}, {0, 0.1, 0.1, 0.1, 0.1}, p, 1.0, 99);
             return p;
         },
         1.0, 0.0},
        {"Coefficient-of-variation bootstrap of equal values: every resample has CV 0, basic "
         "interval (0, 0)",
         [] {
             const twosample::CvTestResult r =
                 twosample::cvartests({0, 0.1, 0.1, 0.1}, {0, 1, 2, 3}, 99);
             return std::fabs(r.conf1Lo) + std::fabs(r.conf1Hi);
         },
         0.0, 0.0},
        {"Summary bootstrap of equal values 0.1: every resample's mean is 0.1 up to rounding, "
         "the percentile limits of the mean are 0.1",
         [] {
             unisummary::SummaryOptions o;
             o.bootstrap = true;
             o.type = unisummary::BootType::Percentile;
             o.nboot = 99;
             const auto s = unisummary::summarize({{0, 0.1, 0.1, 0.1}}, {"x"}, o);
             return s[0].lower[unisummary::rowMean] + s[0].upper[unisummary::rowMean];
         },
         0.2, 1e-15},
        {"Contingency Monte Carlo, table [[1, 0], [0, 1]]: the two tables of its margins have the "
         "same chi-square, every replicate ties, p = 1",
         [] {
             const TarrayII t{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
             return contingency::montecarl(t, 2, 2, contingency::cntab1(t, 2, 2).chisq, 99).p;
         },
         1.0, 0.0},
        {"Contingency Monte Carlo, a sample equal to its expected values: X = 0, every replicate "
         "counts, p = 1",
         [] {
             const TarrayD o{0, 10, 20, 30};
             return contingency::montecarl_exp(o, o, 3, 99).p;
         },
         1.0, 0.0},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
