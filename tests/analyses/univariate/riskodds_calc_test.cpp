// Risk difference, risk ratio, odds ratio and the Mantel-Cochran-Haenszel test against R
// (riskodds_reference.R: Wald intervals by hand, prop.test(correct = FALSE), mantelhaen.test).
#include <gtest/gtest.h>

#include "analyses/univariate/riskoddsCalc.h"

TEST(RiskOdds, AgreesWithR) {
    const riskodds::RiskOdds r = riskodds::riskodds(10, 20, 5, 25);
    struct Case {
        double got, want;
    } cases[] = {
        {r.rd, 0.166666667},        {r.rdLow, -0.048371659},
        {r.rdHigh, 0.381704992},    {r.zPooled, 1.490711985},
        {r.pPooled, 0.13603713},    {r.zUnpooled, 1.519109051},
        {r.pUnpooled, 0.128735049}, {r.rr, 2.0},
        {r.rrLow, 0.77598447},      {r.rrHigh, 5.15474231},
        {r.zRR, 1.43495099},        {r.pRR, 0.15130106},
        {r.oddsRatio, 2.5},         {r.orLow, 0.73511460},
        {r.orHigh, 8.50207575},     {r.zOR, 1.46723943},
        {r.pOR, 0.14231093},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 2e-7 * std::max(1.0, std::fabs(c.want)));
}

TEST(MantelCochran, AgreesWithR) {
    // UCBAdmissions, Male/Female by Admitted/Rejected in each of six departments.
    const TarrayDD ucb = {{},
                          {0, 512, 313},
                          {0, 89, 19},
                          {0, 353, 207},
                          {0, 17, 8},
                          {0, 120, 205},
                          {0, 202, 391},
                          {0, 138, 279},
                          {0, 131, 244},
                          {0, 53, 138},
                          {0, 94, 299},
                          {0, 22, 351},
                          {0, 24, 317}};
    const riskodds::MantelCochran m = riskodds::mantelcochran(ucb, 12);
    EXPECT_NEAR(m.chi2, 1.42694623, 1e-7);
    EXPECT_NEAR(m.p, 0.23226346, 1e-7);
    EXPECT_NEAR(m.oddsRatio, 0.90469683, 1e-7);

    // One stratum [[10, 20], [5, 25]]: S = 2.5, V = 2.8602, chi2 = 1.3985, odds ratio 2.5.
    const TarrayDD one = {{}, {0, 10, 20}, {0, 5, 25}};
    const riskodds::MantelCochran s = riskodds::mantelcochran(one, 2);
    EXPECT_NEAR(s.S, 2.5, 1e-12);
    EXPECT_NEAR(s.V, 2.8602, 1e-4);
    EXPECT_NEAR(s.chi2, 1.3985, 1e-4);
    EXPECT_NEAR(s.oddsRatio, 2.5, 1e-12);

    // The continuity correction applies only where |S| >= 0.5, as mantelhaen.test has it
    // (riskodds_reference.R). Taken always, (|S| - 0.5)^2/V would give balanced strata (S = 0) a
    // statistic of 0.11715 (p 0.73214) instead of 0 (p 1), and push every |S| < 0.25 away from 0.
    const struct {
        const char* name;
        TarrayDD strata;
        double S, V, chi2, p;
    } small[] = {
        {"S = 0", {{}, {0, 5, 5}, {0, 5, 5}, {0, 3, 3}, {0, 3, 3}}, 0, 2.1339712919, 0, 1},
        {"S = 0.44156",
         {{}, {0, 3, 2}, {0, 2, 4}, {0, 1, 2}, {0, 2, 2}},
         0.441558441558,
         1.233597571260,
         0.158053048947,
         0.690955389399},
    };
    for (const auto& c : small) {
        SCOPED_TRACE(c.name);
        const riskodds::MantelCochran m = riskodds::mantelcochran(c.strata, 4);
        EXPECT_NEAR(m.S, c.S, 1e-10);
        EXPECT_NEAR(m.V, c.V, 1e-9);
        EXPECT_NEAR(m.chi2, c.chi2, 1e-10);
        EXPECT_NEAR(m.p, c.p, 1e-9);
    }
}
