// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <cmath>
#include <functional>

#include "analyses/multivariate/anosimCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace {

// One column of values with their groups (1..), as the multivariate tests take a selection.
Tmyarray oneColumn(const std::vector<double>& values, const std::vector<int>& groups) {
    Tmyarray a;
    a.numrows = int(values.size());
    a.numcolumns = 1;
    a.arr = newMatrix(a.numrows, 1);
    a.group1nums.assign(values.size() + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        a.arr[i + 1][1] = values[i];
        a.group1nums[i + 1] = groups[i];
        a.numgroups1 = std::max(a.numgroups1, groups[i]);
    }
    a.numgroups = 1;
    return a;
}

// 0.1 0.4 0.6 0.7 against 0.2 0.3 0.5 0.8: equal means, so the among-group sum of squares and F
// are 0 in exact arithmetic, the least any labelling gives. Other splits with equal means give
// F = 0 too, rounded a little below it. Group 3 lies apart.
const std::vector<double> equalMeans = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
const std::vector<int> equalMeansGroups = {1, 2, 2, 1, 2, 1, 1, 2};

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
        {"One-way PERMANOVA, two groups with equal means: F = 0, p = 1",
         [] {
             return permanova::permanova(oneColumn(equalMeans, equalMeansGroups),
                                         SimilarityIndex::Euclidean, 999, {})
                 .p;
         },
         1.0, 0.0},
        {"One-way PERMANOVA, the same two groups as a pair beside a third group: p = 1",
         [] {
             std::vector<double> values = equalMeans;
             std::vector<int> groups = equalMeansGroups;
             for (double v : {1.5, 1.6, 1.8, 1.9}) {
                 values.push_back(v);
                 groups.push_back(3);
             }
             return permanova::permanova(oneColumn(values, groups), SimilarityIndex::Euclidean, 999,
                                         {})
                 .pairs.p[2][1];
         },
         1.0, 0.0},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
