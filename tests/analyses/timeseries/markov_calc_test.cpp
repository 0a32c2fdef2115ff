// Markov chain transition counts and chi-square tests; numbers from markov_reference.R.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/markovCalc.h"

namespace {

Tcolumns sequences(const std::vector<std::vector<double>>& cols) {
    Tcolumns c;
    for (const auto& v : cols) {
        auto col = std::make_unique<Tcolumn>();
        col->nall = int(v.size());
        col->vec.assign(1, 0.0);
        for (double x : v) {
            col->vec.push_back(x);
            if (x != missing) ++col->n;
        }
        c.columnlist.push_back(std::move(col));
    }
    return c;
}

}  // namespace

TEST(MarkovCalc, IndependenceAndEmbedded) {
    const markov::Chain c =
        markov::count(sequences({{1, 2, 2, 3, 1, 1, 2, 3, 3, 3, 1, 2, 1, 3, 2, 2, 1, 1, 3, 1}}));
    ASSERT_TRUE(c.error.isEmpty());
    ASSERT_EQ(c.nsyms, 3);
    const double f[3][3] = {{2, 3, 2}, {2, 2, 2}, {3, 1, 2}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(c.obsfreq[i + 1][j + 1], f[i][j]);
    EXPECT_DOUBLE_EQ(c.obsprob[3][1], 0.5);
    const markov::Test t = markov::compute(c, false);
    EXPECT_NEAR(t.chi2, 1.174036281179, 1e-10);
    EXPECT_EQ(t.df, 4);
    EXPECT_NEAR(t.p, 0.882354595225, 1e-8);

    const markov::Chain e = markov::count(
        sequences({{1, 2, 3, 4, 1, 3, 2, 4, 1, 2, 1, 3, 4, 2, 3, 1, 4, 3, 1, 2, 4, 1}}));
    const markov::Test q = markov::compute(e, true);
    EXPECT_NEAR(q.chi2, 3.000000016822, 1e-8);
    EXPECT_EQ(q.df, 5);
    EXPECT_NEAR(q.p, 0.699985833285, 1e-8);
    EXPECT_NEAR(q.expfreq[1][2], 1.99999996439, 1e-9);
    EXPECT_EQ(q.expfreq[2][2], 0.0);
    for (int i = 1; i <= 4; ++i) {
        double s = 0;
        for (int j = 1; j <= 4; ++j) s += q.expprob[std::size_t(i)][std::size_t(j)];
        EXPECT_NEAR(s, 1.0, 1e-12);
    }
}

TEST(MarkovCalc, EdgeCases) {
    // 1 2 1 2 1: chi2 = 4 with 1 df (by hand: expected 1 in every cell).
    const markov::Test t = markov::compute(markov::count(sequences({{1, 2, 1, 2, 1}})), false);
    EXPECT_DOUBLE_EQ(t.chi2, 4.0);
    EXPECT_EQ(t.df, 1);
    // 1 2 3 1 is accepted; 1 2 3 leaves state 3 without a successor.
    EXPECT_TRUE(markov::count(sequences({{1, 2, 3, 1}})).error.isEmpty());
    EXPECT_EQ(markov::count(sequences({{1, 2, 3}})).error,
              "Found states without successors - exiting");
    // No transition across columns; gaps closed up within a column.
    const markov::Chain two = markov::count(sequences({{1, 2}, {2, missing, 1}}));
    EXPECT_EQ(two.obsfreq[1][2], 1.0);
    EXPECT_EQ(two.obsfreq[2][1], 1.0);
    EXPECT_EQ(two.obsfreq[2][2], 0.0);
    // Values differing in the last decimal are different states.
    EXPECT_EQ(markov::count(sequences({{0.1, 0.1000000001, 0.1}})).nsyms, 2);
    // Two states embedded: no degrees of freedom, p undefined.
    EXPECT_TRUE(std::isnan(markov::compute(markov::count(sequences({{1, 2, 1, 2}})), true).p));
}

TEST(MarkovCalc, StatesUpToTheLimit) {
    // A cycle through n distinct values: every state has one successor. 1000 states are
    // counted; 1001 (or 100 000 continuous values) are refused before any matrix is made.
    const struct {
        int n;
        const char* error;
    } cases[] = {
        {1000, ""},
        {1001, "Too many states: 1001 distinct values, at most 1000 can be states"},
        {100000, "Too many states: 100000 distinct values, at most 1000 can be states"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<double> cycle;
        for (int i = 0; i <= c.n; ++i) cycle.push_back(1 + (i % c.n) / 7.0);
        const markov::Chain chain = markov::count(sequences({cycle}));
        EXPECT_EQ(chain.error, c.error);
        EXPECT_EQ(chain.nsyms, c.n);
        if (*c.error) {
            EXPECT_TRUE(chain.obsfreq.empty());
        } else {
            EXPECT_EQ(chain.obsgrandtot, c.n);
            EXPECT_EQ(chain.obsfreq[1][2], 1);
        }
    }
}
