// The paired Hotelling's test against R (pairhotel_reference.R beside this file): T2 of the
// paired differences with its F approximation, and the exact p enumerated over all sign changes,
// on pairs of iris flowers (R's datasets::iris).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/pairhotelCalc.h"
#include "analyses/multivariate/pairhotelReport.h"
#include "irisdata.h"
#include "support/offsetforms.h"

using pairhotel::PairhotelResult;

namespace {

// Rows first..first+m-1 against rows second..second+m-1 of iris, columns c1 and c2, the groups
// interleaved in the matrix (group 1 on odd rows) to show that pairing follows group order.
PairhotelResult irisPairs(int first, int second, int m, int c1, int c2) {
    const irisdata::Data d = irisdata::iris();
    TarrayDD x = newMatrix(2 * m, 2);
    TarrayI g(std::size_t(2 * m) + 1, 0);
    for (int k = 1; k <= m; ++k) {
        x[2 * k - 1] = {0, d.x[first + k - 1][c1], d.x[first + k - 1][c2]};
        g[2 * k - 1] = 1;
        x[2 * k] = {0, d.x[second + k - 1][c1], d.x[second + k - 1][c2]};
        g[2 * k] = 2;
    }
    return pairhotel::pairhotel(x, 2 * m, 2, g, 2);
}

}  // namespace

TEST(PairhotelCalc, IrisPairsWithExactP) {
    const PairhotelResult r = irisPairs(1, 51, 10, 1, 2);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.T2, 114.6861031, 1e-6);
    EXPECT_NEAR(r.F, 50.97160138, 1e-7);
    EXPECT_EQ(r.df1, 2);
    EXPECT_EQ(r.df2, 8);
    EXPECT_NEAR(r.p, 2.803408661e-05, 1e-12);
    // Only the observed pattern and its mirror image reach T2: 2/1024.
    ASSERT_TRUE(r.exact);
    EXPECT_DOUBLE_EQ(r.pExact, 2.0 / 1024);
    const QString report = pairhotel::pairhotelReport(r);
    EXPECT_TRUE(report.startsWith("<b><i>T</i><sup>2</sup>:</b><ind x=\"120\">114.69<br>"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("<b>Exact <i>p</i> (same):</b><ind x=\"120\">0.001953<br>"))
        << report.toStdString();

    const PairhotelResult s = irisPairs(1, 7, 6, 1, 2);
    EXPECT_NEAR(s.T2, 0.3558052434, 1e-9);
    EXPECT_NEAR(s.p, 0.8715462859, 1e-9);
    EXPECT_DOUBLE_EQ(s.pExact, 54.0 / 64);
}

TEST(PairhotelCalc, SeventeenPairsHaveNoExactTest) {
    const PairhotelResult r = irisPairs(1, 51, 17, 1, 2);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.exact);
    EXPECT_FALSE(pairhotel::pairhotelReport(r).contains("Exact"));
}

TEST(PairhotelCalc, RefusedSelections) {
    struct Case {
        int M, N, G;
        std::vector<int> groups;
        bool identical, missingCell;
        const char* error;
    };
    const Case cases[] = {
        {3, 2, 2, {1, 2, 1}, false, false, "At least 4 rows and 2 columns required"},
        {6, 2, 3, {1, 2, 1, 2, 3, 3}, false, false, "Two groups not properly identified"},
        {6, 2, 2, {1, 1, 1, 1, 1, 2}, false, false, "Two groups not properly identified"},
        {7, 2, 2, {1, 1, 1, 1, 2, 2, 2}, false, false, "Two groups have unequal number of rows"},
        {6, 3, 2, {1, 1, 1, 2, 2, 2}, false, false, "Need more cases than variables"},
        {8, 2, 2, {1, 1, 1, 1, 2, 2, 2, 2}, true, false, ""},  // singular: no test, no error
        {8, 2, 2, {1, 1, 1, 1, 2, 2, 2, 2}, false, true, "Missing values not supported"},
    };
    for (const Case& c : cases) {
        TarrayDD x = newMatrix(c.M, c.N);
        for (int i = 1; i <= c.M; ++i)
            for (int j = 1; j <= c.N; ++j) x[i][j] = c.identical ? (i - 1) % 4 + j * j : i * i + j;
        if (c.missingCell) x[2][1] = missing;
        TarrayI g(1, 0);
        g.insert(g.end(), c.groups.begin(), c.groups.end());
        const PairhotelResult r = pairhotel::pairhotel(x, c.M, c.N, g, c.G);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.singular, c.identical);
    }
}

TEST(PairhotelCalc, TiedPatternsCountInEveryWrittenForm) {
    // Eight pairs whose differences hold two pairs of opposite rows, (3, 1) beside (-3, -1) and
    // (1, 1) beside (-1, -1): changing the signs of both rows of such a pair exchanges them, so
    // 8 of the 256 patterns give the observed T2 = 2919/3011 in exact arithmetic, and 178 reach
    // it (pairhotel_ties_reference.py, in rational arithmetic): p 178/256. The same in every
    // written form of the data (integers, tenths, millionths, tenths near 1E5 and 1E6, time
    // stamps 1.7E9 s + ms), where the tied patterns' sums are ordered otherwise and the
    // differences carry the rounding of the data they were taken from.
    const int x1[8][2] = {{8, 8}, {1, 8}, {5, 6}, {10, 1}, {2, 2}, {6, 5}, {7, 8}, {4, 5}};
    const int x2[8][2] = {{5, 7}, {4, 9}, {6, 4}, {8, 3}, {1, 1}, {7, 6}, {3, 8}, {4, 2}};
    for (offsetforms::Stamped f : offsetforms::allStamped) {
        SCOPED_TRACE(offsetforms::name(f));
        TarrayDD x = newMatrix(16, 2);
        TarrayI g(17, 0);
        for (int k = 0; k < 8; ++k)
            for (int c = 0; c < 2; ++c) {
                x[std::size_t(k) + 1][std::size_t(c) + 1] = offsetforms::written(x1[k][c], f);
                x[std::size_t(k) + 9][std::size_t(c) + 1] = offsetforms::written(x2[k][c], f);
                g[std::size_t(k) + 1] = 1;
                g[std::size_t(k) + 9] = 2;
            }
        const PairhotelResult r = pairhotel::pairhotel(x, 16, 2, g, 2);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // T2 to the digits the differences keep (a unit in the last place of the data over
        // the form's unit, 1E-4 of it for stamps).
        const double kept = 1e-12 + 64 * 2.220446049250313e-16 * offsetforms::written(10, f) /
                                        offsetforms::stampedUnit(f);
        EXPECT_NEAR(r.T2, 2919.0 / 3011, kept);
        ASSERT_TRUE(r.exact);
        EXPECT_DOUBLE_EQ(r.pExact, 178.0 / 256);
    }
}
