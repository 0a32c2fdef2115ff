// The correlation table against R (correlation_reference.R beside this file): cor.test for
// Pearson and Spearman, Kendall's tau-b with the untied z, partial correlations from the inverse
// correlation matrix, the exact Spearman p by enumerating every order, and the two-step
// polyserial estimate by R's optimize on the same likelihood.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analyses/univariate/correlationCalc.h"
#include "analyses/univariate/correlationReport.h"
#include "support/offsetforms.h"

namespace correlation {

namespace {

// R's trees data (Ryan, Joiner and Ryan): girth, height and volume of 31 black cherry trees.
const double trees[31][3] = {{8.3, 70, 10.3},  {8.6, 65, 10.3},  {8.8, 63, 10.2},  {10.5, 72, 16.4},
                             {10.7, 81, 18.8}, {10.8, 83, 19.7}, {11, 66, 15.6},   {11, 75, 18.2},
                             {11.1, 80, 22.6}, {11.2, 75, 19.9}, {11.3, 79, 24.2}, {11.4, 76, 21},
                             {11.4, 76, 21.4}, {11.7, 69, 21.3}, {12, 75, 19.1},   {12.9, 74, 22.2},
                             {12.9, 85, 33.8}, {13.3, 86, 27.4}, {13.7, 71, 25.7}, {13.8, 64, 24.9},
                             {14, 78, 34.5},   {14.2, 80, 31.7}, {14.5, 74, 36.3}, {16, 72, 38.3},
                             {16.3, 77, 42.6}, {17.3, 81, 55.4}, {17.5, 82, 55.7}, {17.9, 80, 58.3},
                             {18, 80, 51.5},   {18, 80, 51},     {20.6, 87, 77}};

// The first m trees as a matrix [1..m][1..3].
TarrayDD treesMatrix(int m = 31) {
    TarrayDD a = newMatrix(m, 3);
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= 3; ++c) a[r][c] = trees[r - 1][c - 1];
    return a;
}

// R's mtcars: mpg, qsec, gear and carb of the 32 cars.
const double mpg[32] = {21,   21,   22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8,
                        16.4, 17.3, 15.2, 10.4, 10.4, 14.7, 32.4, 30.4, 33.9, 21.5, 15.5,
                        15.2, 13.3, 19.2, 27.3, 26,   30.4, 15.8, 19.7, 15,   21.4};
const double qsec[32] = {16.46, 17.02, 18.61, 19.44, 17.02, 20.22, 15.84, 20,    22.9, 18.3,  18.9,
                         17.4,  17.6,  18,    17.98, 17.82, 17.42, 19.47, 18.52, 19.9, 20.01, 16.87,
                         17.3,  15.41, 17.05, 18.9,  16.7,  16.9,  14.5,  15.5,  14.6, 18.6};
const double gear[32] = {4, 4, 4, 3, 3, 3, 3, 4, 4, 4, 4, 3, 3, 3, 3, 3,
                         3, 4, 4, 4, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5, 4};
const double carb[32] = {4, 4, 1, 1, 2, 1, 4, 2, 2, 4, 4, 3, 3, 3, 4, 4,
                         4, 1, 2, 1, 1, 2, 2, 4, 2, 1, 2, 2, 4, 6, 8, 2};

TarrayDD twoColumns(const double* x, const double* y, int n) {
    TarrayDD a = newMatrix(n, 2);
    for (int r = 1; r <= n; ++r) {
        a[r][1] = x[r - 1];
        a[r][2] = y[r - 1];
    }
    return a;
}

// Statistic and p of the pairs (2,1), (3,1), (3,2).
struct Expected {
    double s, p;
};

void expectTable(const CorrelationTable& t, const std::vector<Expected>& e, double relS,
                 double relP) {
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    ASSERT_EQ(t.pairs.size(), e.size());
    const int rows[] = {2, 3, 3}, cols[] = {1, 1, 2};
    for (std::size_t k = 0; k < e.size(); ++k) {
        SCOPED_TRACE(k);
        const PairValue& v = t.pairs[k];
        EXPECT_EQ(v.row, rows[k]);
        EXPECT_EQ(v.col, cols[k]);
        ASSERT_EQ(v.kind, PairValue::Kind::Value);
        EXPECT_NEAR(v.s, e[k].s, relS * std::fabs(e[k].s));
        EXPECT_NEAR(v.p, e[k].p, relP * e[k].p);
    }
}

}  // namespace

TEST(CorrelationTable, TreesAgainstR) {
    const TarrayDD a = treesMatrix();
    expectTable(correlate(a, 31, 3, Statistic::Pearson),
                {{0.519280071949937, 0.00275781479305767},
                 {0.967119368255631, 8.64433421177022e-19},
                 {0.598249651991782, 0.000378382347918486}},
                1e-9, 1e-6);
    expectTable(correlate(a, 31, 3, Statistic::SpearmanD),
                {{2764.5, 0.0157536711180672},
                 {224.5, 1.70254247533136e-07},
                 {2083.5, 0.00152582952515776}},
                1e-12, 1e-6);
    expectTable(correlate(a, 31, 3, Statistic::SpearmanRs),
                {{0.440838677182482, 0.0130559767983579},
                 {0.954715121866355, 8.27570679676046e-17},
                 {0.578710072437576, 0.000648359761907042}},
                1e-9, 1e-6);
    expectTable(correlate(a, 31, 3, Statistic::Kendall),
                {{0.316864089074717, 0.0122699953050613},
                 {0.83027463695625, 5.31130161925467e-11},
                 {0.449630604063866, 0.000380024451069887}},
                1e-9, 3e-6);  // erfcc(|z|/1.4142136): the rounded root of 2 shows in far tails
    expectTable(correlate(a, 31, 3, Statistic::Partial),
                {{-0.29097768926977, 0.118759109615394},
                 {0.958612322540862, 8.22330368864838e-17},
                 {0.441894996241959, 0.0144909745250647}},
                1e-8, 1e-6);
}

// The partial table does not depend on the columns' units: trees with its columns 1E50, 1E100
// and 1E150 apart (and the reverse) gives R's table of the data themselves.
TEST(CorrelationTable, PartialInEveryColumnsUnits) {
    const double factors[][3] = {{1e50, 1e100, 1e150}, {1e150, 1e-50, 1e-150}, {1e-8, 1, 1e8}};
    for (const auto& f : factors) {
        TarrayDD a = treesMatrix();
        for (int r = 1; r <= 31; ++r)
            for (int c = 1; c <= 3; ++c) a[r][c] *= f[c - 1];
        expectTable(correlate(a, 31, 3, Statistic::Partial),
                    {{-0.29097768926977, 0.118759109615394},
                     {0.958612322540862, 8.22330368864838e-17},
                     {0.441894996241959, 0.0144909745250647}},
                    1e-8, 1e-6);
    }
}

// ... and not on an offset: every column + 1E6 or + 1E9 (time stamps beside a constant) gives
// R's table of the data themselves, to the digits the shifted data keep.
TEST(CorrelationTable, PartialAtAnOffset) {
    for (offsetforms::Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        TarrayDD a = treesMatrix();
        for (int r = 1; r <= 31; ++r)
            for (int c = 1; c <= 3; ++c) a[r][c] = offsetforms::apply(a[r][c], f);
        // The smallest spread (girth, 8.3 .. 20.6) and the largest value (volume, 77).
        const double rel = std::max(1e-8, offsetforms::digitsKept(f, 12.3, 77));
        expectTable(correlate(a, 31, 3, Statistic::Partial),
                    {{-0.29097768926977, 0.118759109615394},
                     {0.958612322540862, 8.22330368864838e-17},
                     {0.441894996241959, 0.0144909745250647}},
                    rel, std::max(1e-6, 100 * rel));
    }
}

TEST(CorrelationTable, SpearmanExactUpToNinePairs) {
    // Nine pairs (a tie in girth): the exact p over 9! orders; ten pairs: the t-based p.
    const CorrelationTable nine = correlate(treesMatrix(9), 9, 3, Statistic::SpearmanRs);
    EXPECT_NEAR(nine.pairs[0].s, 0.510464719340991, 1e-12);
    EXPECT_NEAR(nine.pairs[0].p, 0.163921957671958, 1e-12);
    const CorrelationTable eight = correlate(treesMatrix(8), 8, 3, Statistic::SpearmanRs);
    EXPECT_NEAR(eight.pairs[2].s, 0.958101009530607, 1e-12);
    EXPECT_NEAR(eight.pairs[2].p, 0.000694444444444444, 1e-12);
    const CorrelationTable ten = correlate(treesMatrix(10), 10, 3, Statistic::SpearmanRs);
    EXPECT_NEAR(ten.pairs[0].s, 0.509146341463415, 1e-12);
    EXPECT_NEAR(ten.pairs[0].p, 0.132826641870481, 1e-7);
}

TEST(CorrelationTable, PolyserialAgainstR) {
    struct Case {
        const double* x;
        const double* y;
        double rho, p;
    } cases[] = {
        {mpg, gear, 0.5250212278882943, 0.0037799051708612},
        // Codes 1, 2, 3, 4, 6 and 8: categories 5 and 7 are empty.
        {qsec, carb, -0.690982476230938, 2.08709140641082e-05},
    };
    for (const Case& c : cases) {
        const CorrelationTable t =
            correlate(twoColumns(c.x, c.y, 32), 32, 2, Statistic::Polyserial);
        ASSERT_TRUE(t.error.isEmpty());
        ASSERT_EQ(t.pairs.size(), 1u);
        EXPECT_EQ(t.pairs[0].row, 2);
        EXPECT_EQ(t.pairs[0].col, 1);
        ASSERT_EQ(t.pairs[0].kind, PairValue::Kind::Value);
        EXPECT_NEAR(t.pairs[0].s, c.rho, 2e-5);  // Brent's tolerance: 1e-6 relative
        EXPECT_NEAR(t.pairs[0].p, c.p, 1e-4 * c.p);
        EXPECT_FALSE(t.brentNotConverged);
    }
}

TEST(CorrelationTable, PolyserialRefusals) {
    const TarrayDD a = treesMatrix();
    EXPECT_EQ(correlate(a, 31, 3, Statistic::Polyserial).error,
              "Polyserial correlation supported for two columns only");
    TarrayDD few = twoColumns(mpg, gear, 4);
    few[1][1] = missing;
    few[2][2] = missing;
    EXPECT_EQ(correlate(few, 4, 2, Statistic::Polyserial).error,
              "The columns contain too few non-missing values");

    // Codes that are not whole, that span more than 100 categories, or a single category.
    struct Case {
        double code5;
        double code6;
    } cases[] = {{2.5, 1}, {200, 1}, {1, 1}};
    for (const Case& c : cases) {
        TarrayDD b = newMatrix(6, 2, 1.0);
        for (int r = 1; r <= 6; ++r) b[r][1] = r * 1.3;
        b[5][2] = c.code5;
        b[6][2] = c.code6;
        const CorrelationTable t = correlate(b, 6, 2, Statistic::Polyserial);
        ASSERT_EQ(t.pairs.size(), 1u);
        EXPECT_EQ(t.pairs[0].kind, PairValue::Kind::Error);
    }
}

// Columns of any magnitude: r and p do not depend on the scale of a column, so the first ten
// trees written in units of 1e-10, 1e-200 or 1e200 (one scale per column, or mixed) give R's
// values for the trees themselves (correlation_reference.R). A constant added to the
// denominator, or its product Sxx Syy formed before the root, would outweigh or lose such data.
TEST(CorrelationTable, PearsonOfColumnsOfAnyMagnitude) {
    const std::vector<Expected> expected = {{0.639180239494126, 0.0466253060718615},
                                            {0.920889308871999, 0.000155625817683394},
                                            {0.843556895011243, 0.00215999745966287}};
    const struct {
        double girth, height, volume;
    } scales[] = {{1e-10, 1e-10, 1e-10},
                  {1e-200, 1e-200, 1e-200},
                  {1e200, 1e200, 1e200},
                  {1e-200, 1e200, 1e-10}};
    for (const auto& c : scales) {
        SCOPED_TRACE(std::to_string(c.girth) + " " + std::to_string(c.height));
        TarrayDD a = treesMatrix(10);
        for (int r = 1; r <= 10; ++r) {
            a[r][1] *= c.girth;
            a[r][2] *= c.height;
            a[r][3] *= c.volume;
        }
        expectTable(correlate(a, 10, 3, Statistic::Pearson), expected, 1e-12, 1e-8);
    }
}

TEST(CorrelationTable, PairwiseDeletionAndUndefinedValues) {
    // Missing values leave their rows out of that pair only.
    TarrayDD a = treesMatrix(10);
    a[1][1] = missing;
    const CorrelationTable t = correlate(a, 10, 3, Statistic::Pearson);
    ASSERT_EQ(t.pairs.size(), 3u);
    double r = 0, p = 0;
    TarrayD x{0.0}, y{0.0};
    for (int k = 2; k <= 10; ++k) {
        x.push_back(trees[k - 1][1]);
        y.push_back(trees[k - 1][0]);
    }
    pearson(x, y, 9, r, p);
    EXPECT_DOUBLE_EQ(t.pairs[0].s, r);

    // Only two complete rows in the second pair: the table stops after the first.
    TarrayDD b = treesMatrix(4);
    b[1][3] = b[2][3] = missing;
    b[3][1] = missing;
    for (Statistic s : {Statistic::Pearson, Statistic::SpearmanRs, Statistic::Kendall}) {
        const CorrelationTable stopped = correlate(b, 4, 3, s);
        EXPECT_EQ(stopped.error, "Some pair of columns contains too many missing values");
        EXPECT_EQ(stopped.pairs.size(), 1u);
    }

    // A column without variation: Pearson r = 0 and p = 1; rank correlations undefined.
    TarrayDD c = treesMatrix(6);
    for (int row = 1; row <= 6; ++row) c[row][2] = 70;
    const CorrelationTable pe = correlate(c, 6, 3, Statistic::Pearson);
    EXPECT_EQ(pe.pairs[0].s, 0.0);
    EXPECT_DOUBLE_EQ(pe.pairs[0].p, 1.0);
    for (Statistic s : {Statistic::SpearmanD, Statistic::SpearmanRs, Statistic::Kendall}) {
        const CorrelationTable u = correlate(c, 6, 3, s);
        EXPECT_EQ(u.pairs[0].kind, PairValue::Kind::NotAvailable);
        EXPECT_EQ(u.pairs[1].kind, PairValue::Kind::Value);
        EXPECT_EQ(u.pairs[2].kind, PairValue::Kind::NotAvailable);
    }
}

TEST(CorrelationTable, PartialWithTwoColumnsIsPearsonAndFillsMissingValues) {
    const TarrayDD two = twoColumns(mpg, qsec, 32);
    const CorrelationTable partial = correlate(two, 32, 2, Statistic::Partial);
    const CorrelationTable pearson = correlate(two, 32, 2, Statistic::Pearson);
    EXPECT_EQ(partial.pairs[0].s, pearson.pairs[0].s);
    EXPECT_EQ(partial.pairs[0].p, pearson.pairs[0].p);

    // A missing value is replaced by its column's mean: the same table as with that mean typed.
    TarrayDD a = treesMatrix(), filled = treesMatrix();
    a[5][2] = missing;
    double sum = 0;
    for (int r = 1; r <= 31; ++r)
        if (r != 5) sum += filled[r][2];
    filled[5][2] = sum / 30;
    const CorrelationTable ta = correlate(a, 31, 3, Statistic::Partial);
    const CorrelationTable tf = correlate(filled, 31, 3, Statistic::Partial);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ta.pairs[k].s, tf.pairs[k].s, 1e-12);

    // A control column equal to a constant makes the normal equations singular: "err".
    TarrayDD s = treesMatrix(8);
    for (int r = 1; r <= 8; ++r) s[r][3] = 1.0;
    const CorrelationTable singular = correlate(s, 8, 3, Statistic::Partial);
    EXPECT_EQ(singular.pairs[0].kind, PairValue::Kind::Error);
}

// Each pair of the partial table regresses on every other column: beyond 100 columns it is
// refused before anything is computed, while the other statistics take the same table.
TEST(CorrelationTable, PartialRefusedBeyondItsColumns) {
    const int N = 101, M = 4;
    TarrayDD a = newMatrix(M, N);
    for (int r = 1; r <= M; ++r)
        for (int c = 1; c <= N; ++c) a[r][c] = (r * 7 + c * 3) % 11;
    const CorrelationTable partial = correlate(a, M, N, Statistic::Partial);
    EXPECT_EQ(partial.error,
              "Too many columns: 101. This analysis compares every pair of columns and takes at "
              "most 100.");
    EXPECT_TRUE(partial.pairs.empty());
    const CorrelationTable pearson = correlate(a, M, N, Statistic::Pearson);
    EXPECT_EQ(pearson.error, QString());
    EXPECT_EQ(pearson.pairs.size(), std::size_t(N * (N - 1) / 2));
}

TEST(CorrelationTable, TableFormats) {
    CorrelationTable t;
    t.pairs = {{2, 1, PairValue::Kind::Value, 0.51928, 0.0027578},
               {3, 1, PairValue::Kind::NotAvailable, NAN, NAN},
               {3, 2, PairValue::Kind::Error, NAN, NAN}};
    const QStringList names{"Girth", "Height", "Volume"};
    const auto both = tableCells(names, t, TableFormat::StatisticAndP);
    EXPECT_EQ(both[0], QStringList({"", "Girth", "Height", "Volume"}));
    EXPECT_EQ(both[1], QStringList({"Girth", "", "0.0027578", "N/A"}));
    EXPECT_EQ(both[2], QStringList({"Height", "0.51928", "", "err"}));
    EXPECT_EQ(both[3], QStringList({"Volume", "N/A", "err", ""}));
    const auto stat = tableCells(names, t, TableFormat::Statistic);
    EXPECT_EQ(stat[1][2], "0.51928");
    EXPECT_EQ(stat[2][1], "0.51928");
    EXPECT_EQ(stat[1][3], "N/A");
    const auto p = tableCells(names, t, TableFormat::P);
    EXPECT_EQ(p[1][2], "0.0027578");
    EXPECT_EQ(p[2][1], "0.0027578");
    EXPECT_EQ(p[3][2], "err");
}

}  // namespace correlation
