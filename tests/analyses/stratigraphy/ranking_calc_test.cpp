// Ranking and scaling of events against hand computations: ranking_reference.py writes the
// frequencies, presort scores, exchanges and the weighted scaling of the two small examples out
// step by step (python3 ranking_reference.py; python3 ranking_reference.py scaling).
#include <gtest/gtest.h>

#include "analyses/stratigraphy/rankingCalc.h"
#include "support/testkit.h"

namespace {

// rows = wells, columns = events, 0 = absent; 1-based.
TarrayDD rankingWells(const std::vector<std::vector<double>>& rows) {
    TarrayDD a(rows.size() + 1, TarrayD(rows[0].size() + 1, 0.0));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) a[r + 1][c + 1] = rows[r][c];
    return a;
}

// Events X Y Z U W V in seven wells: X precedes Y in three wells of five, but Y wins against
// more partners and is presorted first; U is bounded only by Y and V.
const TarrayDD rankingExample = rankingWells({
    {1, 2, 3, 0, 4, 0},
    {3, 1, 2, 0, 3, 0},
    {3, 1, 3, 0, 2, 0},
    {1, 2, 0, 0, 0, 0},
    {1, 2, 0, 0, 0, 0},
    {0, 1, 2, 0, 3, 4},
    {0, 1, 0, 2, 0, 3},
});
const QStringList rankingNames = {"X", "Y", "Z", "U", "W", "V"};

// Events A B C D in six wells with one reversal per neighbouring pair.
const TarrayDD scalingExample = rankingWells({
    {1, 2, 3, 4},
    {1, 3, 2, 4},
    {2, 1, 3, 4},
    {1, 2, 4, 3},
    {1, 2, 3, 0},
    {0, 1, 2, 3},
});

}  // namespace

using RankingCalc = VornTest;

TEST_F(RankingCalc, FrequenciesPresortAndExchanges) {
    const ranking::Ranking r = ranking::rank(rankingExample, 7, 6, {});
    ASSERT_EQ(r.N, 6);
    // s[X][Y] = 3, s[Y][X] = 2; X and Z, X and W tie with equal levels counting 0.5 each.
    EXPECT_EQ(r.s[1][2], 3);
    EXPECT_EQ(r.s[2][1], 2);
    EXPECT_EQ(r.s[1][3], 1.5);
    EXPECT_EQ(r.s[3][1], 1.5);
    EXPECT_EQ(r.s[1][5], 1.5);
    EXPECT_EQ(r.s[5][3], 1);
    EXPECT_EQ(r.s[1][4], 0);  // never together
    // Presort: Y 4, X 10/3, Z 3.125, U 2.5, W 1.875, V 0; one exchange puts X above Y.
    EXPECT_NEAR(r.Ai[1], 4, 1e-12);
    EXPECT_NEAR(r.Ai[2], 10.0 / 3, 1e-12);
    EXPECT_NEAR(r.Ai[3], 3.125, 1e-12);
    EXPECT_EQ(r.rank, (TarrayI{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.exchanges, 1);
    EXPECT_EQ(r.cycles, 0);
    EXPECT_TRUE(r.labelsUpdated);

    // Ranges: Z bounded above by W, U by Y and V, W below by Z.
    const QList<QStringList> table = ranking::rankingTable(r, rankingNames);
    const QList<QStringList> expected = {{"Position", "Range", "Event"},
                                         {"6", "", "V"},
                                         {"5", "-1-0", "W"},
                                         {"4", "-1-1", "U"},
                                         {"3", "0-1", "Z"},
                                         {"2", "", "Y"},
                                         {"1", "", "X"}};
    EXPECT_EQ(table, expected);
}

TEST_F(RankingCalc, ThreeEventCycleIsBrokenAtItsFirstWeakestLink) {
    // A below B, B below C, C below A: the exchanges go round until the 101st exchange finds
    // the cycle B, A, C in the last moved events; the link B-A is broken, one more exchange
    // puts C before A, and the link is restored (traced by hand).
    const TarrayDD wells = rankingWells({{1, 2, 0}, {0, 1, 2}, {2, 0, 1}});
    const ranking::Ranking r = ranking::rank(wells, 3, 3, {});
    EXPECT_EQ(r.rank, (TarrayI{0, 2, 3, 1}));
    EXPECT_EQ(r.exchanges, 102);
    EXPECT_EQ(r.cycles, 1);
    // The broken link is back.
    EXPECT_EQ(r.s2[3][1], 1);  // A before B
}

TEST_F(RankingCalc, ThresholdsAndMissingCells) {
    // A missing cell is an unobserved event, exactly as 0.
    TarrayDD withMissing = rankingExample;
    withMissing[6][2] = missing;
    TarrayDD withZero = rankingExample;
    withZero[6][2] = 0;
    const ranking::Ranking a = ranking::rank(withMissing, 7, 6, {});
    const ranking::Ranking b = ranking::rank(withZero, 7, 6, {});
    EXPECT_EQ(a.s, b.s);
    EXPECT_EQ(a.rank, b.rank);

    // Well threshold: U is in one well only; 0 keeps every column, even an empty one.
    TarrayDD empty = rankingExample;
    for (int k = 1; k <= 7; ++k) empty[k][6] = k == 1 ? missing : 0;
    ranking::Options o;
    o.kc = 2;
    EXPECT_EQ(ranking::rank(rankingExample, 7, 6, o).eventindices, (TarrayI{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(ranking::rank(empty, 7, 6, {}).N, 5);
    o.kc = 0;
    EXPECT_EQ(ranking::rank(empty, 7, 6, o).N, 6);

    // Pair threshold: pairs seen in fewer than 3 wells drop out both ways.
    o.kc = 1;
    o.mc1 = 3;
    const ranking::Ranking c = ranking::rank(rankingExample, 7, 6, o);
    EXPECT_EQ(c.s[5][6], 0);  // W and V share one well
    EXPECT_EQ(c.s[1][2], 3);  // X and Y share five
}

TEST_F(RankingCalc, ReadingTheThresholds) {
    const struct {
        const char *kc, *tol, *mc1, *mc2;
        QStringList warnings;
    } cases[] = {
        {"1", "0", "1", "1", {}},
        {"0", "0", "0", "0", {}},
        {"-1", "0", "1", "1", {"Invalid well threshold, using 1"}},
        {"x",
         "-0.5",
         "1.5",
         "-2",
         // the three thresholds in their order, then the tolerance
         {"Invalid well threshold, using 1", "Invalid pair threshold, using 1",
          "Invalid scaling pair threshold, using 1", "Invalid tolerance value, using 0"}},
    };
    for (const auto& c : cases) {
        const ranking::OptionTexts t = ranking::readOptions(c.kc, c.tol, c.mc1, c.mc2);
        EXPECT_TRUE(t.error.isEmpty());
        EXPECT_EQ(t.warnings, c.warnings) << c.kc;
        EXPECT_GE(t.options.kc, 0);
        EXPECT_EQ(t.options.tol, 0);
    }
    testkit::setLocale("de_DE");
    EXPECT_EQ(ranking::readOptions("1", "0,25", "1", "1").options.tol, 0.25);
    const ranking::OptionTexts bad = ranking::readOptions("1", "", "1", "1");
    EXPECT_FALSE(bad.error.isEmpty());
    // A tolerance that is not a number fails after the thresholds have been read and warned of.
    const ranking::OptionTexts late = ranking::readOptions("-1", "x", "-1", "1");
    EXPECT_FALSE(late.error.isEmpty());
    EXPECT_EQ(late.warnings,
              (QStringList{"Invalid well threshold, using 1", "Invalid pair threshold, using 1"}));
}

TEST_F(RankingCalc, WeightedScalingOfTheSixWellExample) {
    const ranking::Ranking r = ranking::rank(scalingExample, 6, 4, {});
    EXPECT_EQ(r.rank, (TarrayI{0, 1, 2, 3, 4}));
    const ranking::Scaling sc = ranking::scale(r, 6, 1);
    EXPECT_EQ(sc.passes, 1);
    EXPECT_EQ(sc.ircode, (TarrayI{0, 1, 2, 3, 4}));
    // python3 ranking_reference.py scaling (exact probits; the program's tail polynomial and
    // quantile agree to about 1e-7).
    const double cumulative[] = {0, 0.6836750, 1.4255324, 2.1092074};
    const double weight[] = {3.4961972, 4.7114962, 3.4961972};
    const int pairs[] = {2, 3, 2};  // D beyond A-B and A beyond C-D: saturated both ends
    const double sd[] = {0.2415952, 0.1845317, 0.2415952};
    for (int p = 1; p <= 4; ++p) EXPECT_NEAR(sc.qdar[p], cumulative[p - 1], 2e-6) << p;
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(sc.ssize[p], pairs[p - 1]);
        EXPECT_NEAR(sc.wgt[p], weight[p - 1], 2e-6) << p;
        EXPECT_NEAR(sc.st[p], sd[p - 1], 2e-6) << p;
    }
    const QList<QStringList> table = ranking::scalingTable(r, sc, {"A", "B", "C", "D"});
    EXPECT_EQ(table[0], (QStringList{"Position", "Event", "Distance", "Cum. Dist.", "Sample size",
                                     "Weight", "Stdev"}));
    EXPECT_EQ(table[1], (QStringList{"4", "D"}));
    EXPECT_EQ(table[2], (QStringList{"3", "C", "0.6837", "2.109", "2", "3.496", "0.2416"}));
    EXPECT_EQ(table[4], (QStringList{"1", "A", "0.6837", "0.6837", "2", "3.496", "0.2416"}));
}

TEST_F(RankingCalc, ReorderingPassesAndIntervalsWithoutUsablePairs) {
    // python3 ranking_reference.py: the first pass finds a negative X-Y distance and the order
    // swings between two states until the fifth pass; U shares no well with Z or W, so the
    // intervals Z-U and U-W have distance 0 and deviation 999.9999.
    const ranking::Ranking r = ranking::rank(rankingExample, 7, 6, {});
    const ranking::Scaling sc = ranking::scale(r, 7, 1);
    EXPECT_EQ(sc.passes, 5);
    EXPECT_EQ(sc.ircode, (TarrayI{0, 2, 6, 1, 3, 4, 5}));  // Y V X Z U W
    const double cumulative[] = {0, 0.1454167, 0.2448851, 0.4392462, 0.4392462, 0.4392462};
    for (int p = 1; p <= 6; ++p) EXPECT_NEAR(sc.qdar[p], cumulative[p - 1], 1e-5) << p;
    EXPECT_EQ(sc.st[3], 999.9999);
    EXPECT_EQ(sc.st[4], 999.9999);
    EXPECT_EQ(sc.wgt[3], 0);
    EXPECT_EQ(sc.ssize[3], 0);
}

TEST_F(RankingCalc, NormalTailAndDendrogram) {
    // Phi(1.645) = 0.9500151 (R: pnorm(1.645)); the polynomial is within 7.5e-8.
    EXPECT_NEAR(ranking::ZTOF(1.645), 0.9500151, 1e-7);
    EXPECT_NEAR(ranking::ZTOF(-1.645), 1 - 0.9500151, 1e-7);
    EXPECT_NEAR(ranking::ZTOF(0), 0.5, 1e-7);

    // Distances 1, 0.5, 2: position 3 joins 2 first, then 2 joins 1, then 4 joins 1.
    const std::vector<ranking::DendroMerge> m = ranking::dendrogram({0, 0, 1, 1.5, 3.5}, 4);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].g, 3);
    EXPECT_EQ(m[0].r, 2);
    EXPECT_EQ(m[0].delta, 0.5);
    EXPECT_EQ(m[1].g, 2);
    EXPECT_EQ(m[1].r, 1);
    EXPECT_EQ(m[2].g, 4);
    EXPECT_EQ(m[2].r, 1);
    EXPECT_EQ(m[2].delta, 2);

    // Three distances of 0.1 (0.3 - 0.2 is a little less in floating point): equal, so the
    // lowest position merges first, each into position 1.
    const std::vector<ranking::DendroMerge> tie = ranking::dendrogram({0, 0, 0.1, 0.2, 0.3}, 4);
    ASSERT_EQ(tie.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tie[std::size_t(k)].g, k + 2);
        EXPECT_EQ(tie[std::size_t(k)].r, 1);
    }

    EXPECT_EQ(ranking::eventDistribution(rankingExample, 7, 6), (TarrayD{0, 4, 4, 4, 4, 3, 2, 2}));
}

TEST_F(RankingCalc, FewerThanTwoEventsRetained) {
    for (const int kc : {6, 8}) {  // Y alone is in six wells or more (all seven)
        ranking::Options o;
        o.kc = kc;
        const ranking::Ranking r = ranking::rank(rankingExample, 7, 6, o);
        EXPECT_EQ(r.N, kc == 6 ? 1 : 0);
        const ranking::Scaling sc = ranking::scale(r, 7, 1);
        EXPECT_EQ(sc.passes, 0);
        EXPECT_EQ(ranking::rankingTable(r, rankingNames).size(), r.N + 1);
        EXPECT_EQ(ranking::scalingTable(r, sc, rankingNames).size(), r.N + 1);
        EXPECT_TRUE(ranking::dendrogram(sc.qdar, r.N).empty());
    }
}
