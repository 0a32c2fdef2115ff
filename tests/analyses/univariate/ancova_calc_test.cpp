// One-way ANCOVA against R (ancova_reference.R beside this file): sepal width on sepal length in
// the first ten flowers of each iris species; and the groups it refuses.
#include <gtest/gtest.h>

#include "analyses/univariate/ancovaCalc.h"
#include "support/numkit.h"

namespace ancova_calc_test {

using numkit::vec;

// Checks the one-way ANCOVA calculation on three groups of ten flowers, comparing sums of squares,
// F tests, slopes and adjusted means with reference values. It then feeds in pairs of small
// groups: two that must come back with an error text and one that must pass. Group data and
// per-group results are both read from index 1.
std::vector<ancova::Group> irisGroups() {
    const double x[3][10] = {{5.1, 4.9, 4.7, 4.6, 5, 5.4, 4.6, 5, 4.4, 4.9},
                             {7, 6.4, 6.9, 5.5, 6.5, 5.7, 6.3, 4.9, 6.6, 5.2},
                             {6.3, 5.8, 7.1, 6.3, 6.5, 7.6, 4.9, 7.3, 6.7, 7.2}};
    const double y[3][10] = {{3.5, 3, 3.2, 3.1, 3.6, 3.9, 3.4, 3.4, 2.9, 3.1},
                             {3.2, 3.2, 3.1, 2.3, 2.8, 2.8, 3.3, 2.4, 2.9, 2.7},
                             {3.3, 2.7, 3, 2.9, 3, 3, 2.5, 2.9, 2.5, 3.6}};
    std::vector<ancova::Group> gs(3);
    for (int g = 0; g < 3; ++g) {
        gs[g].x.assign(x[g], x[g] + 10);
        // Index 0 is only padding, so each vector holds 11 elements while n stays 10.
        gs[g].x.insert(gs[g].x.begin(), 0.0);
        gs[g].y.assign(y[g], y[g] + 10);
        gs[g].y.insert(gs[g].y.begin(), 0.0);
        gs[g].n = 10;
    }
    return gs;
}

TEST(Ancova, IrisAgainstNestedLinearModels) {
    const ancova::Result r = ancova::ancova(irisGroups());
    ASSERT_TRUE(r.error.isEmpty());
    // Three groups give 3 - 1 = 2; the 30 flowers less three group means and one common slope
    // leave 26.
    EXPECT_EQ(r.dfMeans, 2);
    EXPECT_EQ(r.dfError, 26);
    EXPECT_NEAR(r.ssMeans, 2.2755460261382914, 1e-12);
    EXPECT_NEAR(r.ssError, 1.7550862935213751, 1e-12);
    EXPECT_NEAR(r.ssTotal, 4.0306323196596665, 1e-12);
    // F is (2.27555 / 2) / (1.75509 / 26), about 16.855.
    EXPECT_NEAR(r.F, 16.855067724587357, 1e-9);
    EXPECT_NEAR(r.p, 2.0231532965615824e-05, 1e-12);
    EXPECT_NEAR(r.Fslopes, 2.2060023244029852, 1e-9);
    EXPECT_NEAR(r.pSlopes, 0.13198129210649745, 1e-9);
    EXPECT_NEAR(r.bwg, 0.31961216394887626, 1e-12);
    // An adjusted mean moves the group's mean along the common slope bwg to the grand mean of x.
    // For the first group, x averages 4.86 against 5.8433 overall, so 3.31 + 0.31961 * 0.9833
    // gives 3.6243.
    const double means[] = {3.31, 2.87, 2.94},
                 adjusted[] = {3.6242852945497286, 2.7879662112531221, 2.7077484941971499},
                 slopes[] = {0.82984293193717218, 0.36554621848739521, 0.21508331901735092};
    for (int g = 1; g <= 3; ++g) {
        EXPECT_NEAR(r.means[g], means[g - 1], 1e-12);
        EXPECT_NEAR(r.adjMeans[g], adjusted[g - 1], 1e-12);
        EXPECT_NEAR(r.slopes[g], slopes[g - 1], 1e-12);
    }
}

TEST(Ancova, UnusableGroups) {
    struct Case {
        ancova::Group a, b;
        const char* error;
    };
    const ancova::Group good{vec({1, 2, 3, 4}), vec({1, 3, 2, 5}), 4};
    // The unusable group comes second in one case and first in the other. With every x equal to 2,
    // x has no spread and no slope can be fitted.
    const Case cases[] = {
        {good, {vec({2, 2, 2}), vec({1, 2, 3}), 3}, "Group contains all equal x values"},
        // A first group exactly on a line: no residual variation yet.
        {{vec({1, 2, 3}), vec({2, 4, 6}), 3}, good, "Group contains all equal y values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ancova::ancova({c.a, c.b}).error, c.error);
    }
    // Two groups: error df N - 3, slope test df N - 4.
    const ancova::Result r = ancova::ancova({good, {vec({1, 2, 3, 5}), vec({2, 2, 4, 3}), 4}});
    EXPECT_TRUE(r.error.isEmpty());
    // Eight observations in all, so 8 - 3 = 5.
    EXPECT_EQ(r.dfError, 5);
}

}  // namespace ancova_calc_test
