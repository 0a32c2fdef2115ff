// Species-abundance models on the trees of BCI plot 1 (Condit et al. 2002; vegan's BCI[1, ],
// 93 species, 448 trees). References from R 4.x with vegan 2.6 (abundance_reference.R beside this
// file): lm of log10 abundance on rank for the geometric series, vegan's broken-stick expectation
// N/S sum_{k=r}^S 1/k, fisherfit for Fisher's alpha with the expected ranks from uniroot on
// alpha E1(cA) = j, and Cohen's truncated log-normal with the exact theta.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/abundanceCalc.h"
#include "support/testkit.h"

namespace abundance_calc_test {

using namespace abundance;

namespace {

TarrayD bciPlot1() {
    // table(BCI[1, ][BCI[1, ] > 0]): abundance and number of species.
    const int table[][2] = {{1, 31}, {2, 18}, {3, 9},  {4, 6},  {5, 6},  {6, 4},  {7, 1},
                            {8, 1},  {9, 1},  {10, 1}, {11, 2}, {12, 2}, {13, 2}, {14, 2},
                            {15, 1}, {17, 1}, {18, 1}, {21, 1}, {22, 1}, {24, 1}, {25, 1}};
    TarrayD a{0.0};
    for (const auto& row : table)
        for (int k = 0; k < row[1]; ++k) a.push_back(row[0]);
    return a;
}

class AbundanceModels : public VornTest {
protected:
    Data d = prepare(bciPlot1());
};

}  // namespace

TEST_F(AbundanceModels, PrepareKeepsPositiveKnownValuesInDescendingOrder) {
    TarrayD column{0, 3, 0, missing, -2, 7.5, 1};
    const Data p = prepare(column);
    ASSERT_EQ(p.S, 3);
    EXPECT_EQ(p.abundances[1], 7.5);
    EXPECT_EQ(p.abundances[3], 1);
    EXPECT_EQ(p.ranks[3], 3);
    EXPECT_NEAR(p.logs[1], std::log10(7.5), 1e-15);
    EXPECT_EQ(d.S, 93);
}

TEST_F(AbundanceModels, GeometricSeries) {
    const Fit f = geometric(d);
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.k, 0.03464537255, 1e-9);
    EXPECT_TRUE(f.chi.error.isEmpty());
    EXPECT_EQ(f.chi.df, 54);
    EXPECT_NEAR(f.chi.chsq, 41.75349321, 1e-6);
    EXPECT_NEAR(f.chi.prob, 0.8880135333, 1e-6);
}

TEST_F(AbundanceModels, BrokenStick) {
    const Fit f = brokenstick(d);
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.expected[1], 24.64087609, 1e-7);
    EXPECT_NEAR(f.expected[93], 0.05179789571, 1e-10);
    EXPECT_EQ(f.chi.df, 61);
    EXPECT_NEAR(f.chi.chsq, 20.97343528, 1e-6);
    EXPECT_NEAR(f.chi.prob, 0.9999996195, 1e-8);
}

TEST_F(AbundanceModels, BrokenStickTruncatesFractionalAbundancesForN) {
    // N = 2 + 1 + 1 = 4 (not 5.4): E_1 = 4/3 (1 + 1/2 + 1/3).
    const Fit f = brokenstick(prepare({0, 2.9, 1.5, 1.0}));
    EXPECT_NEAR(f.expected[1], 4.0 / 3 * (1 + 0.5 + 1.0 / 3), 1e-12);
}

TEST_F(AbundanceModels, LogSeriesAgreesWithFisherfit) {
    const Fit f = logseries(d);
    ASSERT_TRUE(f.error.isEmpty());
    // x is searched in steps of 1e-4 here: alpha to about 0.2 %.
    EXPECT_NEAR(f.alpha, 35.67297412, 0.07);
    EXPECT_NEAR(f.x, 0.9262456742, 1.1e-4);
    // The expected ranks come from a search in steps of 0.1 that ends one step below the root;
    // the rescaling to N spreads that shortfall (about 0.1 of 93 ranks, 2 %) over all ranks.
    EXPECT_NEAR(f.expected[1], 33.4898, 0.02 * 33.4898);
    EXPECT_NEAR(f.expected[2], 26.4179, 0.02 * 26.4179);
    EXPECT_NEAR(f.expected[10], 11.9104, 0.02 * 11.9104);
    EXPECT_NEAR(f.expected[93], 0.600354, 0.15);
    EXPECT_GT(f.expected[1], f.expected[2]);
    double sum = 0;
    for (int j = 1; j <= 93; ++j) sum += f.expected[std::size_t(j)];
    EXPECT_NEAR(sum, 448, 1e-9);
}

TEST_F(AbundanceModels, TruncatedLogNormal) {
    const Fit f = lognormal(d);
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.mean, 0.3566719342, 1e-7);
    EXPECT_NEAR(f.variance, 0.257952308, 1e-7);
    EXPECT_NEAR(f.estimatedSpecies, 103.0659852, 1e-3);  // PROB is good to about 1e-7
    const double octaves[] = {31, 27, 17, 12, 6, 0};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.observed[std::size_t(i)], octaves[i - 1]) << i;
    EXPECT_NEAR(f.expected[1], 27.15, 1e-3);
    EXPECT_NEAR(f.expected[3], 20.8575, 1e-3);
    EXPECT_EQ(f.chi.df, 3);
    EXPECT_NEAR(f.chi.chsq, 2.68862, 1e-4);
    EXPECT_NEAR(f.chi.prob, 0.442164, 1e-5);
    EXPECT_EQ(f.curveX[31], 16.0);
}

TEST_F(AbundanceModels, LogNormalLeavesOutAbundancesBelowOneAndFrom32768) {
    const Fit f = lognormal(prepare({0, 0.5, 1, 2, 3, 32767, 32768, 40000}));
    ASSERT_TRUE(f.error.isEmpty());
    double counted = 0;
    for (int i = 1; i <= 16; ++i) counted += f.observed[std::size_t(i)];
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(f.observed[15], 1);  // 32767 in octave 15
    EXPECT_EQ(f.observed[16], 0);
}

TEST_F(AbundanceModels, ThetaAgainstTheDefiningRelation) {
    // Exact theta (R's uniroot on the defining relation) at tabulated gammas.
    const struct {
        double gamma, theta, tol;
    } cases[] = {{0.099, 0.000850967, 1e-7},
                 {0.249, 0.0506247, 1e-6},
                 {0.489, 0.551289, 1e-5},
                 {0.705, 2.56737, 1e-4},
                 {0.859, 9.18784, 1e-4},
                 {0.8595, 9.18784, 1e-4},
                 {0.049, 0, 0},
                 {0.861, 0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(THETA(c.gamma), c.theta, c.tol) << c.gamma;
}

TEST_F(AbundanceModels, NormalDistributionAndExponentialIntegral) {
    // pnorm(c(-1.96, 0, 0.5)); expint_E1 from gsl: E1(0.5) = 0.5597735948, E1(3) = 0.01304838109.
    EXPECT_NEAR(PROB(-1.96), 0.0249978951, 2e-7);
    EXPECT_NEAR(PROB(0), 0.5, 2e-7);
    EXPECT_NEAR(PROB(0.5), 0.6914624613, 2e-7);
    EXPECT_NEAR(expint(0.5).value, 0.5597735948, 1e-7);
    EXPECT_TRUE(expint(0.5).error.isEmpty());
    EXPECT_NEAR(expint(3).value, 0.01304838109, 1e-9);
    EXPECT_EQ(expint(0).value, 0);
}

TEST_F(AbundanceModels, ErrorsEndTheModel) {
    // Equal abundances: no geometric line.
    const Fit flat = geometric(prepare({0, 4, 4, 4}));
    EXPECT_EQ(flat.error, "Zero standard deviation on Y");
    // Two species: one bin at most, too few for two constraints; the fit itself stands.
    const Fit f = geometric(prepare({0, 10, 3}));
    EXPECT_TRUE(f.error.isEmpty());
    EXPECT_EQ(f.chi.chsq, 0);
    EXPECT_EQ(f.chi.error, "error in CHI SQUARE - too few bins");
    // The computation itself shows nothing: the window shows the error.
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

}  // namespace abundance_calc_test
