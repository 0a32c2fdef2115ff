// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/descriptive.h"
#include "core/distances.h"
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
        {"Two-sample permutation of variances, equal spreads (0.1 0.2 0.3 against 1.1 1.2 1.3): "
         "F is 1 in exact arithmetic and no shuffle's ratio is below it, p = 1",
         [] {
             const TarrayD a{0, 0.1, 0.2, 0.3}, b{0, 1.1, 1.2, 1.3};
             const double va = variance(a), vb = variance(b);
             double p = NAN;
             permvariances(a, b, p, std::max(va, vb) / std::min(va, vb), 999);
             return p;
         },
         1.0, 0.0},
        {"Raup-Crick of two rows present in every column: each random pair shares every "
         "column, as observed, so the probability is 1/2 and the distance 0.5",
         [] {
             Tmyarray a;
             a.arr = {{}, {0, 1, 2, 3, 4}, {0, 5, 1, 1, 2}};
             a.numrows = 2;
             a.numcolumns = 4;
             for (int c = 0; c < 4; ++c) a.datatypes << "-";
             TarrayDD d;
             int err = 0;
             distraupcrick(a, d, 2, 4, err, true);
             return err == 0 ? d[2][1] : NAN;
         },
         0.5, 0.0},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
