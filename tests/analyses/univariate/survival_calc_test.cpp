// Survival analysis against R's survival package (survival_reference.R beside this file): the
// Kaplan-Meier estimates of the acute myelogenous leukaemia data (survfit), the log-rank chi^2
// (survdiff) and the Gehan-Breslow and Tarone-Ware chi^2 from the risk sets; a fixture with
// subjects censored before the first event time, who are not at risk then.
#include <gtest/gtest.h>

#include "analyses/univariate/survivalCalc.h"
#include "support/numkit.h"

namespace survival_calc_test {

using numkit::vec;

// aml: maintained (group 1) and not maintained (group 2); 1 = relapse, 0 = censored.
const survival::Group maintained = survival::sortedGroup(
    vec({9, 13, 13, 18, 23, 28, 31, 34, 45, 48, 161}), vec({1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0}), 11);
const survival::Group notMaintained =
    survival::sortedGroup(vec({5, 5, 8, 8, 12, 16, 23, 27, 30, 33, 43, 45}),
                          vec({1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}), 12);

TEST(Survival, KaplanMeierOfAml) {
    struct Case {
        const survival::Group* g;
        std::vector<double> t, S;
    };
    const Case cases[] = {
        {&maintained,
         {9, 13, 18, 23, 31, 34, 48},
         {0.90909090909090906, 0.81818181818181812, 0.71590909090909083, 0.61363636363636354,
          0.49090909090909085, 0.36818181818181817, 0.18409090909090908}},
        {&notMaintained,
         {5, 8, 12, 23, 27, 30, 33, 43, 45},
         {0.83333333333333337, 0.66666666666666674, 0.58333333333333337, 0.48611111111111116,
          0.38888888888888895, 0.29166666666666674, 0.19444444444444448, 0.097222222222222238, 0}},
    };
    for (const Case& c : cases) {
        const survival::KaplanMeier km = survival::kaplanMeier(*c.g);
        ASSERT_FALSE(km.error);
        ASSERT_EQ(km.nt, int(c.t.size()) + 1);
        EXPECT_EQ(km.t[1], 0);
        EXPECT_EQ(km.S[1], 1);
        for (std::size_t m = 0; m < c.t.size(); ++m) {
            EXPECT_EQ(km.t[m + 2], c.t[m]);
            EXPECT_NEAR(km.S[m + 2], c.S[m], 1e-14);
        }
    }
    EXPECT_EQ(survival::kaplanMeier(maintained).maxt, 161);
}

TEST(Survival, TestsAgainstSurvdiffAndRiskSets) {
    struct Case {
        const char* name;
        survival::Group a, b;
        double chi2[3], p[3];  // log-rank, Gehan-Breslow, Tarone-Ware
    };
    const Case cases[] = {
        {"aml",
         maintained,
         notMaintained,
         {3.3963886989776011, 2.7233115468409586, 2.9816036220070927},
         {0.065339322040505132, 0.098892651365231704, 0.084215794283799453}},
        // Censored at 1 and 2 (group 1) and 2.5 (group 2), before the first event at 3.
        {"censored early",
         survival::sortedGroup(vec({1, 2, 4, 6, 8, 10}), vec({0, 0, 1, 1, 0, 1}), 6),
         survival::sortedGroup(vec({2.5, 3, 5, 5, 7, 9}), vec({0, 1, 1, 0, 1, 1}), 6),
         {0.63892058061894386, 0.2711864406779661, 0.40303437171423123},
         {0.42410194102010262, 0.60253700610531413, 0.52552632713379988}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const survival::Tests t = survival::compare(c.a, c.b);
        const survival::Test* tests[3] = {&t.logrank, &t.wilcoxon, &t.taroneWare};
        for (int k = 0; k < 3; ++k) {
            ASSERT_FALSE(tests[k]->zeroVariance);
            EXPECT_NEAR(tests[k]->chi2, c.chi2[k], 1e-12);
            EXPECT_NEAR(tests[k]->p, c.p[k], 1e-7);  // GAMMQ to its own precision
        }
    }
}

TEST(Survival, EdgeCases) {
    // Identical groups: U = 0, chi^2 = 0, p = 1.
    const survival::Tests same = survival::compare(maintained, maintained);
    for (const survival::Test* t : {&same.logrank, &same.wilcoxon, &same.taroneWare}) {
        EXPECT_NEAR(t->chi2, 0, 1e-24);
        EXPECT_NEAR(t->p, 1, 1e-12);
    }
    // No events at all: every V is 0 and the tests fail.
    const survival::Group none = survival::sortedGroup(vec({1, 2}), vec({0, 0}), 2);
    EXPECT_TRUE(survival::compare(none, none).logrank.zeroVariance);
    EXPECT_EQ(survival::kaplanMeier(none).nt, 1);
    // Averages: sum of times 423 over 11; 7 events / 423.
    const survival::Averages a = survival::averages(maintained);
    EXPECT_NEAR(a.time, 423.0 / 11, 1e-12);
    EXPECT_NEAR(a.hazard, 7.0 / 423, 1e-15);
    // A code other than 0 and 1 is found.
    EXPECT_EQ(survival::invalidCode(survival::sortedGroup(vec({3, 1, 2}), vec({1, 0, 2}), 3)), 2);
    EXPECT_EQ(survival::invalidCode(maintained), 0);
}

}  // namespace survival_calc_test
