// The runs test: Wald and Wolfowitz's moments for two kinds and about the mean, the moments of
// runs up and down, and the Monte Carlo p within its error, from trendruns_reference.R.
#include <gtest/gtest.h>

#include "analyses/timeseries/runsCalc.h"
#include "analyses/timeseries/runsReport.h"
#include "core/random.h"
#include "seriesfixture.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

namespace {

// R's datasets::Nile, annual flow of the Nile at Aswan 1871-1970.
const std::vector<double> runsNile = {
    1120, 1160, 963, 1210, 1160, 1160, 813,  1230, 1370, 1140, 995,  935,  1110, 994,  1020,
    960,  1180, 799, 958,  1140, 1100, 1210, 1150, 1250, 1260, 1220, 1030, 1100, 774,  840,
    874,  694,  940, 833,  701,  916,  692,  1020, 1050, 969,  831,  726,  456,  824,  702,
    1120, 1100, 832, 764,  821,  768,  845,  864,  862,  698,  845,  744,  796,  1040, 759,
    781,  865,  845, 944,  984,  897,  822,  1010, 771,  676,  649,  846,  812,  742,  801,
    1040, 860,  874, 848,  890,  744,  749,  838,  1050, 918,  986,  797,  923,  975,  815,
    1020, 906,  901, 1170, 912,  746,  919,  718,  714,  740};

}  // namespace

TEST(RunsTest, AlternatingTwoKinds) {
    setseed(-2);
    const runs::RunsResult r =
        runs::runstest(tsfixture::vec({0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), runs::Preprocessing::None);
    EXPECT_EQ(r.N1, 5);
    EXPECT_EQ(r.N2, 5);
    EXPECT_EQ(r.R, 10);
    EXPECT_DOUBLE_EQ(r.E, 6);
    EXPECT_NEAR(r.V, 20.0 / 9, 1e-12);
    EXPECT_NEAR(r.Z, 2.683281573, 1e-9);
    EXPECT_NEAR(r.p, 0.007290358092, 1e-8);
    // Runs of ten fair coin flips: h - 1 changes ~ Binomial(9, 1/2); |h - 6| >= 4 has
    // probability (1 + 1 + 9)/512.
    numkit::expectWithinMonteCarloError(r.monteCarloP, 11.0 / 512, runs::monteCarloRounds);
    const testkit::ReportValues v(runs::runsReport(r));
    EXPECT_EQ(v.text("N1"), "5");
    EXPECT_EQ(v.text("Runs"), "10");
    EXPECT_EQ(v.text("Expected runs"), "6");
    EXPECT_EQ(v.text("p(random)"), "0.0072904");
}

TEST(RunsTest, NileAboutTheMeanAndUpAndDown) {
    setseed(-2);
    const TarrayD x = tsfixture::vec(runsNile);
    const runs::RunsResult m = runs::runstest(x, runs::Preprocessing::Mean);
    EXPECT_EQ(m.n, 100);
    EXPECT_EQ(m.N1, 57);
    EXPECT_EQ(m.N2, 43);
    EXPECT_EQ(m.R, 30);
    EXPECT_NEAR(m.E, 50.02, 1e-10);
    EXPECT_NEAR(m.V, 23.77717576, 1e-7);
    EXPECT_NEAR(m.Z, -4.105669053, 1e-8);
    EXPECT_NEAR(m.p, 4.031463212e-05, 1e-10);
    EXPECT_LT(m.monteCarloP, 0.001);

    // Up and down: 99 differences, moments of 100 values in random order.
    const runs::RunsResult d = runs::runstest(x, runs::Preprocessing::Differences);
    EXPECT_EQ(d.n, 99);
    EXPECT_EQ(d.N1, 52);
    EXPECT_EQ(d.N2, 47);
    EXPECT_EQ(d.R, 67);
    EXPECT_NEAR(d.E, 199.0 / 3, 1e-12);
    EXPECT_NEAR(d.V, 1571.0 / 90, 1e-12);
    EXPECT_NEAR(d.Z, 0.1595665676, 1e-9);
    EXPECT_NEAR(d.p, 0.8732225167, 1e-7);
    EXPECT_GT(d.monteCarloP, 0.7);
}

TEST(RunsTest, UpAndDownMonteCarloAndTies) {
    setseed(-2);
    // Equal neighbours count as down; R = 6 of 12 values. The Monte Carlo p of random orders
    // is 0.27395 from 10^6 simulated orders in R.
    const runs::RunsResult r = runs::runstest(tsfixture::vec({5, 7, 7, 6, 8, 9, 4, 3, 6, 8, 8, 2}),
                                              runs::Preprocessing::Differences);
    EXPECT_EQ(r.N1, 6);
    EXPECT_EQ(r.N2, 5);
    EXPECT_EQ(r.R, 6);
    EXPECT_NEAR(r.E, 23.0 / 3, 1e-12);
    EXPECT_NEAR(r.Z, -1.238443512, 1e-9);
    numkit::expectWithinMonteCarloError(r.monteCarloP, 0.27395, runs::monteCarloRounds);
}

TEST(RunsTest, OneKindOnly) {
    setseed(-2);
    const runs::RunsResult r =
        runs::runstest(tsfixture::vec({3, 1, 4, 1, 5, 9, 2, 6, 5, 3}), runs::Preprocessing::None);
    EXPECT_EQ(r.N1, 0);
    EXPECT_EQ(r.R, 1);
    EXPECT_DOUBLE_EQ(r.E, 1);
    EXPECT_FALSE(r.defined);
    EXPECT_EQ(r.monteCarloP, 1);
    const testkit::ReportValues v(runs::runsReport(r));
    // The Z line has no colon in its label.
    EXPECT_TRUE(v.plain().contains("Z\tUndefined")) << v.plain().toStdString();
    EXPECT_EQ(v.text("p(random)"), "Undefined");
    EXPECT_EQ(v.text("Monte Carlo p"), "1");
}

TEST(RunsTest, SelectionChecks) {
    EXPECT_EQ(runs::checkSelection(*tsfixture::columns({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})), "");
    EXPECT_EQ(
        runs::checkSelection(*tsfixture::columns({{1, 2, NAN, 4, 5, NAN, 7, 8, 9, 10, NAN, 12}})),
        "At least 10 values required");
    EXPECT_EQ(runs::checkSelection(*tsfixture::columns({})), "One column not selected");
    EXPECT_EQ(runs::checkSelection(*tsfixture::columns({{1}, {2}})), "One column not selected");
}
