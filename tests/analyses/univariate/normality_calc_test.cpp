// The normality tests of one column against R (normality_reference.R beside this file):
// shapiro.test, the Anderson-Darling statistic with Stephens' p and the Jarque-Bera statistic
// by their formulas, and Monte Carlo p's from 200 000 simulated samples (compared within the
// Monte Carlo error of the 9999 samples drawn here).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/normalityCalc.h"
#include "analyses/univariate/normalityReport.h"
#include "core/random.h"

namespace normality {

namespace {

// R's trees data (Ryan, Joiner and Ryan): girth, height and volume of 31 black cherry trees.
const TarrayD girth{0,    8.3,  8.6,  8.8,  10.5, 10.7, 10.8, 11,   11,   11.1, 11.2,
                    11.3, 11.4, 11.4, 11.7, 12,   12.9, 12.9, 13.3, 13.7, 13.8, 14,
                    14.2, 14.5, 16,   16.3, 17.3, 17.5, 17.9, 18,   18,   20.6};
const TarrayD height{0,  70, 65, 63, 72, 81, 83, 66, 75, 80, 75, 79, 76, 76, 69, 75,
                     74, 85, 86, 71, 64, 78, 80, 74, 72, 77, 81, 82, 80, 80, 80, 87};
const TarrayD volume{0,    10.3, 10.3, 10.2, 16.4, 18.8, 19.7, 15.6, 18.2, 22.6, 19.9,
                     24.2, 21,   21.4, 21.3, 19.1, 22.2, 33.8, 27.4, 25.7, 24.9, 34.5,
                     31.7, 36.3, 38.3, 42.6, 55.4, 55.7, 58.3, 51.5, 51,   77};

// A column as the selection gives it, with an empty cell in the middle.
Tcolumn column(const QString& name, const TarrayD& values) {
    Tcolumn c;
    c.name = name;
    c.vec = {0.0};
    for (int i = 1; i < int(values.size()); ++i) {
        c.vec.push_back(values[i]);
        if (i == 2) c.vec.push_back(missing);
    }
    c.nall = int(c.vec.size()) - 1;
    c.n = int(values.size()) - 1;
    return c;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected));
}

}  // namespace

TEST(NormalityTests, TreesAgainstR) {
    struct Case {
        const char* name;
        const TarrayD* x;
        double W, pW, A2, pA, pAmc, JB, pJB, pJBmc;
    } cases[] = {
        {"Girth", &girth, 0.941174525975627, 0.088930177280059, 0.7454995848897532,
         0.0466819445147621, 0.04661, 1.8302171226519419, 0.4004731478348883, 0.201165},
        {"Height", &height, 0.965454250478733, 0.403418169029917, 0.359264048108255,
         0.428237117970877, 0.43566, 1.144338307005278, 0.564300056714638, 0.414255},
        {"Volume", &volume, 0.88757297697396, 0.00357886605098174, 1.29157930471965443,
         0.00194423286377791, 0.001935, 6.13364528460819791, 0.04656888604419548, 0.02963},
    };
    setseed(-2);
    const int M = 9999;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnNormality r = testColumn(column(c.name, *c.x), M);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.n, 31);
        ASSERT_TRUE(r.hasStatistics);
        ASSERT_TRUE(r.shapiroWilk);
        expectRel(r.W, c.W, 1e-6);
        expectRel(r.pW, c.pW, 1e-3);  // Royston's approximation: R runs the same algorithm
        // The normal tail (AS 66) and the incomplete gamma are good to about 1e-8.
        expectRel(r.A2, c.A2, 1e-7);
        expectRel(r.pA, c.pA, 1e-6);
        expectRel(r.JB, c.JB, 1e-9);
        expectRel(r.pJB, c.pJB, 1e-7);
        // Four standard errors of a Monte Carlo p from M samples.
        const auto tol = [M](double p) { return 4 * std::sqrt(p * (1 - p) / M) + 1e-4; };
        EXPECT_NEAR(r.pAmc, c.pAmc, tol(c.pAmc));
        EXPECT_NEAR(r.pJBmc, c.pJBmc, tol(c.pJBmc));
    }
}

TEST(NormalityTests, SmallAndConstantColumns) {
    setseed(-2);
    // Three values: Shapiro-Wilk's exact small-sample p.
    const ColumnNormality three = testColumn(column("c", {0, 1, 2, 4}), 99);
    ASSERT_TRUE(three.shapiroWilk);
    expectRel(three.W, 0.964285714285714, 1e-9);
    // AS R94 writes the constants of the n = 3 case with 7 digits.
    expectRel(three.pW, 0.636886845028963, 1e-5);
    expectRel(three.A2, 0.229645436708622, 1e-7);
    expectRel(three.JB, 0.354136297376093, 1e-9);

    // Two distinct values: Jarque-Bera and Anderson-Darling, no Shapiro-Wilk.
    const ColumnNormality two = testColumn(column("c", {0, 1, 3}), 99);
    ASSERT_TRUE(two.hasStatistics);
    EXPECT_FALSE(two.shapiroWilk);
    EXPECT_TRUE(std::isnan(two.W));
    expectRel(two.A2, 0.250482408750187, 1e-7);
    expectRel(two.pA, 0.226736842663306, 1e-7);
    expectRel(two.JB, 1.0 / 3.0, 1e-9);
    const TableColumn cells = tableColumn(two);
    EXPECT_EQ(cells.cells[2], "?");
    EXPECT_EQ(cells.cells[3], "?");
    EXPECT_EQ(cells.cells[4], "0.2505");

    // One value, or equal values: only the name.
    for (const TarrayD& x : {TarrayD{0, 5}, TarrayD{0, 2, 2, 2}}) {
        const ColumnNormality r = testColumn(column("flat", x), 99);
        EXPECT_FALSE(r.hasStatistics);
        const TableColumn t = tableColumn(r);
        EXPECT_EQ(t.cells[0], "flat");
        for (int row = 1; row <= 9; ++row) EXPECT_EQ(t.cells[row], "");
        EXPECT_TRUE(t.pRows.empty());
    }
}

TEST(NormalityTests, TableTextsAndColours) {
    EXPECT_EQ(rowTitles(), QStringList({"N", "Shapiro-Wilk W", "  p(normal)", "Anderson-Darling A",
                                        "  p(normal)", "  p(Monte Carlo)", "Jarque-Bera JB",
                                        "  p(normal)", "  p(Monte Carlo)"}));
    ColumnNormality r;
    r.name = "Girth";
    r.n = 31;
    r.hasStatistics = r.shapiroWilk = true;
    r.W = 0.941174525975627;
    r.pW = 0.088930177280059;
    r.A2 = 0.7454995848897532;
    r.pA = 0.0466819445147621;
    r.pAmc = 0.0473;
    r.JB = 1.8302171226519419;
    r.pJB = 0.4004731478348883;
    r.pJBmc = 0.05;
    const TableColumn t = tableColumn(r);
    EXPECT_EQ(t.cells, QStringList({"Girth", "31", "0.9412", "0.08893", "0.7455", "0.04668",
                                    "0.0473", "1.83", "0.4005", "0.05"}));
    EXPECT_EQ(t.pRows, std::vector<int>({3, 5, 6, 8, 9}));
    EXPECT_EQ(t.significant, std::vector<bool>({false, true, true, false, false}));
}

TEST(NormalityTests, MonteCarloCount) {
    const char* range = "Monte Carlo N must be a whole number from 0 to 10000000";
    struct Case {
        const char* text;
        bool ok;
        int n;
        QString error;
    } cases[] = {{"9999", true, 9999, ""},
                 {"0", true, 0, ""},
                 {" 15 ", true, 15, ""},
                 {"-1", false, 0, range},
                 {"100000000", false, 0, range},
                 {"1.5", false, 0, "'1.5' is not a valid integer value"},
                 {"abc", false, 0, "'abc' is not a valid integer value"},
                 {"", false, 0, "'' is not a valid integer value"},
                 {"1e8", false, 0, "'1e8' is not a valid integer value"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int n = -7;
        QString error;
        EXPECT_EQ(readMonteCarloCount(c.text, n, error), c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(n, c.ok ? c.n : -7);
    }
}

TEST(NormalityTests, MonteCarloReportsProgress) {
    // Each test draws M samples: progress runs over the 2M of both, in order, every 1000
    // samples when they are short, and as often as a million values are drawn when they are
    // long (every second sample of 400 000 values).
    struct Case {
        int n, M;
        long long expectedCalls;
    };
    const Case cases[] = {{30, 2500, 6}, {400000, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        TarrayD x(std::size_t(c.n) + 1, 0.0);
        for (int i = 1; i <= c.n; ++i) x[std::size_t(i)] = std::sin(double(i));
        std::vector<std::pair<long long, long long>> calls;
        const ColumnNormality r =
            testColumn(column("x", x), c.M,
                       [&](long long done, long long total) { calls.emplace_back(done, total); });
        EXPECT_TRUE(r.hasStatistics);
        ASSERT_EQ((long long)calls.size(), c.expectedCalls);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].second, 2LL * c.M);
            if (i > 0) {
                EXPECT_GT(calls[i].first, calls[i - 1].first);
            }
            EXPECT_LT(calls[i].first, 2LL * c.M);
        }
    }
}

}  // namespace normality
