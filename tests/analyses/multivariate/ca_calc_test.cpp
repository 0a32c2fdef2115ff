// Correspondence analysis on the dune meadows (vegan's dune table, tests/data/dune.tsv) against
// the SVD of its standardised residuals and MASS::corresp in R (ca_reference.R), and the
// shapes of small tables.
#include <gtest/gtest.h>

#include <numeric>

#include "analyses/multivariate/caCalc.h"
#include "analyses/multivariate/caReport.h"
#include "communitydata.h"

namespace {

// The sign that makes a computed axis agree with the reference at one value.
double alignTo(double computed, double reference) {
    return computed * reference < 0 ? -1.0 : 1.0;
}

TarrayDD table(int m, int n) {
    // A 10 x 4 table of counts with some structure (no zero row or column).
    TarrayDD x = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) x[i][j] = 1 + ((i * 7 + j * j * 3 + i * j) % 11);
    return x;
}

}  // namespace

TEST(CaCalc, DuneAgainstTheSvdOfStandardisedResiduals) {
    const CommunityTable dune = readCommunity("dune.tsv");
    const ca::Result r = ca::correspond(dune.x, 20, 30);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.it, 20);
    EXPECT_EQ(r.axes(), 19);
    EXPECT_EQ(r.listed, 19);
    const double lambda[19] = {0.536005123, 0.400143619, 0.259792992, 0.175978820, 0.144764948,
                               0.107911125, 0.092472927, 0.080913851, 0.073316407, 0.056296070,
                               0.048262416, 0.041248018, 0.035226541, 0.020529408, 0.014910698,
                               0.009074086, 0.007938247, 0.007001541, 0.003476916};
    for (int k = 1; k <= 19; ++k) EXPECT_NEAR(r.eigenvalues[k], lambda[k - 1], 1e-9) << k;
    EXPECT_NEAR(r.total, std::accumulate(lambda, lambda + 19, 0.0), 1e-8);

    // Principal coordinates of meadows 1 and 20 and of Achimill and Callcusp on axes 1-3.
    const double F1[3] = {0.5942456, 0.6848644, 0.07380123};
    const double F20[3] = {-1.4235270, -0.6761410, 0.33943653};
    const double G1[3] = {0.908594, -0.08460595, 0.5863628};
    const double G30[3] = {-1.951986, -0.56742556, 0.8594808};
    const double G1standard[3] = {1.2410389, -0.1337497, 1.1504101};
    for (int k = 1; k <= 3; ++k) {
        const double s = alignTo(r.F[1][k], F1[k - 1]);
        EXPECT_NEAR(s * r.F[1][k], F1[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * r.F[20][k], F20[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * r.G[1][k], G1[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * r.G[30][k], G30[k - 1], 1e-6) << k;
        // Row principal: rows at F, columns at standard coordinates G / Dalpha.
        EXPECT_NEAR(s * ca::rowScores(r, k, ca::Scaling::RowPrincipal)[1], F1[k - 1], 1e-6);
        EXPECT_NEAR(s * ca::columnScores(r, k, ca::Scaling::RowPrincipal)[1], G1standard[k - 1],
                    1e-6);
        EXPECT_NEAR(s * ca::columnScores(r, k, ca::Scaling::ColumnPrincipal)[1], G1[k - 1], 1e-6);
        EXPECT_NEAR(s * ca::rowScores(r, k, ca::Scaling::ColumnPrincipal)[1],
                    F1[k - 1] / std::sqrt(lambda[k - 1]), 1e-6);
    }
}

TEST(CaCalc, SummaryTable) {
    const CommunityTable dune = readCommunity("dune.tsv");
    const ca::TableText t = ca::summaryTable(ca::correspond(dune.x, 20, 30));
    ASSERT_EQ(t.size(), 20);
    EXPECT_EQ(t[0], (QStringList{"Axis", "Eigenvalue", "% of total", "Cumulative"}));
    // ca_reference.R: 0.536005123 is 25.3398718 % of the total.
    EXPECT_EQ(t[1], (QStringList{"1", "0.536005", "25.34", "25.34"}));
    EXPECT_EQ(t[2], (QStringList{"2", "0.400144", "18.917", "44.257"}));
    EXPECT_EQ(t[19][0], "19");
    EXPECT_EQ(t[19][3], "100");
}

TEST(CaCalc, AxesOfTallAndWideTables) {
    // 3 x 3 gives 2 axes; 10 x 4 and 4 x 10 give 3, and the rows of one are the columns of
    // the other with the scalings exchanged.
    const ca::Result square = ca::correspond(table(3, 3), 3, 3);
    ASSERT_EQ(square.error, "");
    EXPECT_EQ(square.axes(), 2);

    const TarrayDD x = table(10, 4);
    const ca::Result tall = ca::correspond(x, 10, 4);
    const ca::Result wide = ca::correspond(transposed(x, 10, 4), 4, 10);
    ASSERT_TRUE(tall.error.isEmpty() && wide.error.isEmpty());
    EXPECT_EQ(tall.axes(), 3);
    EXPECT_EQ(wide.axes(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(tall.eigenvalues[k], wide.eigenvalues[k], 1e-12);
        const TarrayD rows = ca::rowScores(tall, k, ca::Scaling::RowPrincipal);
        const TarrayD cols = ca::columnScores(wide, k, ca::Scaling::ColumnPrincipal);
        const double s = alignTo(rows[1], cols[1]);
        for (int i = 1; i <= 10; ++i) EXPECT_NEAR(rows[i], s * cols[i], 1e-10) << k << " " << i;
    }
}

TEST(CaCalc, OnlyAxesWithInertiaAreListed) {
    // Rows 1-2 and 3-4 are proportional pairs: one axis of inertia, the second next to none.
    const TarrayDD x = {{}, {0, 1, 2, 3}, {0, 2, 4, 6}, {0, 3, 1, 1}, {0, 6, 2, 2}};
    const ca::Result r = ca::correspond(x, 4, 3);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.axes(), 2);
    EXPECT_EQ(r.listed, 1);
    EXPECT_LT(r.eigenvalues[2], 1e-30);
}

TEST(CaCalc, RefusedTables) {
    struct Case {
        const char* what;
        TarrayDD x;  // 3 x 3
        QString error;
    };
    const Case cases[] = {
        {"all zero", {{}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, "Matrix is all zero"},
        {"zero row",
         {{}, {0, 1, 2, 3}, {0, 0, 0, 0}, {0, 4, 5, 6}},
         "Matrix contains all-zero rows"},
        {"row summing to zero",
         {{}, {0, 1, -1, 0}, {0, 1, 2, 3}, {0, 4, 5, 6}},
         "Matrix contains all-zero rows"},
        {"zero column",
         {{}, {0, 1, 0, 3}, {0, 2, 0, 1}, {0, 4, 0, 6}},
         "Matrix contains all-zero columns"},
        {"negative row total",
         {{}, {0, 1, -9, 3}, {0, 2, 5, 1}, {0, 4, 5, 6}},
         "Negative row or column sums not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ca::Result r = ca::correspond(c.x, 3, 3);
        EXPECT_EQ(r.error, c.error);
    }
    // Rows of equal proportions: no inertia, which is no failure.
    const ca::Result independence =
        ca::correspond({{}, {0, 1, 2, 3}, {0, 2, 4, 6}, {0, 3, 6, 9}}, 3, 3);
    EXPECT_EQ(independence.error, "");
    EXPECT_TRUE(independence.zeroInertia);
    EXPECT_EQ(independence.total, 0.0);
    // Negative cells themselves are analysed.
    const TarrayDD negative = {{}, {0, 1, -1, 3}, {0, 2, 5, 1}, {0, 4, 5, 6}};
    EXPECT_EQ(ca::correspond(negative, 3, 3).error, "");
}
