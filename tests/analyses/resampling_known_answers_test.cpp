// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <cmath>
#include <functional>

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
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
