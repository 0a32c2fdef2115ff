// Diversity permutation test: observed quantities of BCI plots 1 and 2 against vegan, the
// p-values within Monte Carlo error of R's r2dtable with 20000 tables (community_reference.R),
// identical samples, a missing cell, and the errors of the random tables.
#include <gtest/gtest.h>

#include "analyses/diversity/divcompareCalc.h"
#include "core/random.h"
#include "diversitytestdata.h"
#include "support/numkit.h"

namespace divcompare {

TEST(DivcompareCalc, BciPlotsAgreeWithR) {
    const TarrayD x1 = divtestdata::bciPlot(1), x2 = divtestdata::bciPlot(2);
    const Result r = divcompare(x1, x2, 9999);
    ASSERT_TRUE(r.error.isEmpty());
    // Rows 3..11: D, H, e^H/S, 1 - D, S/sqrt(N), (S - 1)/ln N, J, alpha, Berger-Parker.
    const double o[2][9] = {{0.0253706951530612, 4.01841166223236, 0.597986063240548,
                             0.974629304846939, 4.39383699873227, 15.0701254731286,
                             0.886557850148109, 35.6729741177961, 0.0558035714285714},
                            {0.0316607213634562, 3.84847116819842, 0.558586590870839,
                             0.968339278636544, 4.02749173247723, 13.6617732677733,
                             0.868569237437909, 30.9909126110778, 0.0827586206896552}};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(r.column[c].S, c == 0 ? 93 : 84);
        EXPECT_EQ(r.column[c].N, c == 0 ? 448 : 435);
        for (int row = 3; row <= 11; ++row)
            EXPECT_NEAR(r.column[c].value[row], o[c][row - 3], row == 10 ? 1e-4 : 1e-12) << row;
    }
    // Rows 1, 3..11 by r2dtable.
    const double p[] = {0.19349032548372580, 0.01114944252787361, 0.02754862256887156,
                        0.19289035548222588, 0.01114944252787361, 0.22653867306634667,
                        0.17409129543522825, 0.11289435528223589, 0.21843907804609769,
                        0.00164991750412479};
    const int rows[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int k = 0; k < 10; ++k) numkit::expectWithinMonteCarloError(r.p[rows[k]], p[k], 9999);
    EXPECT_EQ(r.p[2], 0.0);  // different N
    const QList<QStringList> g = divcompareRows("P1", "P2", r);
    ASSERT_EQ(g.size(), 12);
    EXPECT_EQ(g[0], QStringList({"", "P1", "P2", "Perm p(eq)"}));
    EXPECT_EQ(g[2], QStringList({"Individuals", "448", "435", "0"}));
    EXPECT_EQ(g[4][1], "4.018");
}

TEST(DivcompareCalc, IdenticalSamplesSingleTaxonAndMissingCells) {
    const TarrayD x = numkit::vec({5, 3, 0, 2, 1});
    const Result same = divcompare(x, x, 999);
    for (int row = 1; row <= nrows; ++row) EXPECT_EQ(same.p[row], 1.0) << row;

    // A single taxon in one sample: no equitability p-value.
    const Result single = divcompare(numkit::vec({6, 0, 0}), numkit::vec({2, 2, 2}), 99);
    EXPECT_TRUE(std::isnan(single.p[9]));
    EXPECT_EQ(divcompareRows("a", "b", single)[9][3], "");
    EXPECT_EQ(divcompareRows("a", "b", single)[9][1], "");

    // A missing cell has no individuals: the same random tables as with a 0 there.
    rtlRandSeed(17);
    const Result withMissing =
        divcompare(numkit::vec({5, missing, 3, 2}), numkit::vec({1, 4, 4, 0}), 999);
    rtlRandSeed(17);
    const Result withZero = divcompare(numkit::vec({5, 0, 3, 2}), numkit::vec({1, 4, 4, 0}), 999);
    EXPECT_TRUE(withMissing.error.isEmpty());
    EXPECT_EQ(withMissing.column[0].N, 10);
    for (int row = 1; row <= nrows; ++row) EXPECT_EQ(withMissing.p[row], withZero.p[row]) << row;
}

TEST(DivcompareCalc, ErrorsOfTheRandomTables) {
    // One row with individuals: rcont2's code 1.
    const Result one = divcompare(numkit::vec({4, 0}), numkit::vec({3, 0}), 99);
    EXPECT_EQ(one.error, "Error 1 in permutation");
    EXPECT_TRUE(std::isnan(one.p[1]));
    EXPECT_EQ(divcompareRows("a", "b", one)[1][3], "");
    const Result big = divcompare(numkit::vec({20000, 1}), numkit::vec({10001, 1}), 99);
    EXPECT_EQ(big.error, "Error in permutation, N>30000");
    // A column without individuals stops after its S and N.
    const Result empty = divcompare(numkit::vec({0, 0}), numkit::vec({3, 1}), 99);
    EXPECT_TRUE(empty.stopped);
    const QList<QStringList> g = divcompareRows("a", "b", empty);
    EXPECT_EQ(g[2][1], "0");
    EXPECT_EQ(g[2][2], "");
    EXPECT_EQ(g[3][1], "");
}

}  // namespace divcompare
