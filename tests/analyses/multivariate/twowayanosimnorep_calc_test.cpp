// Two-way ANOSIM without replication on dune meadow sites 1-12 as a 4 x 3 design: R of each
// factor (twowayanosimnorep_reference.R) and its permutation p (norep_dune12_replay.py),
// identical distance patterns, no permutations, and the selections refused.
#include <gtest/gtest.h>

#include <functional>

#include "analyses/multivariate/twowayanosimNorepReport.h"
#include "communitydata.h"
#include "core/random.h"

namespace {

// Sites 1-12, A = (site - 1) mod 4 + 1, B = (site - 1) div 4 + 1.
Tmyarray duneNorep() {
    const CommunityTable t = readCommunity("dune_management.tsv");
    Tmyarray a;
    a.numrows = 12;
    a.numcolumns = t.columns() - 1;
    const TarrayDD all = columnsOf(t, 1, a.numcolumns);
    a.arr = newMatrix(12, a.numcolumns);
    a.group1nums.assign(13, 0);
    a.group2nums.assign(13, 0);
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = all[i][j];
        a.group1nums[std::size_t(i)] = (i - 1) % 4 + 1;
        a.group2nums[std::size_t(i)] = (i - 1) / 4 + 1;
    }
    a.numgroups = 2;
    a.numgroups1 = 4;
    a.numgroups2 = 3;
    a.group1name = "A";
    a.group2name = "B";
    return a;
}

}  // namespace

TEST(TwowayAnosimNorep, MatchesHandComputation) {
    setseed(-2);
    const Tmyarray a = duneNorep();
    ASSERT_TRUE(twowayanosimnorep::check(a).isEmpty());
    const int P = 9999;
    const twowayanosimnorep::NorepResult r =
        twowayanosimnorep::twowayanosimNorep(a, SimilarityIndex::BrayCurtis, P, {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.RA, 0.00952380952380953, 1e-12);
    EXPECT_NEAR(r.RB, -0.0833333333333333, 1e-12);
    // The permutations' p replayed by an independent port (norep_dune12_replay.py): the
    // order vector carries on from level to level, so p_A stands apart from the p of all
    // independent reorderings (0.4323), and a labelling whose R equals R_A counts.
    EXPECT_DOUBLE_EQ(r.pA, 0.4581);
    EXPECT_DOUBLE_EQ(r.pB, 0.6502);

    const QString text = twowayanosimnorep::twowayanosimNorepReport(a, r);
    EXPECT_TRUE(text.startsWith("<b>Two-way ANOSIM without replicates</b><br><br>"));
    EXPECT_TRUE(text.contains("<b>Factor B</b><br><b><i>R</i>:</b><ind x=\"150\">-0.083333<br>"))
        << text.toStdString();
}

TEST(TwowayAnosimNorep, IdenticalPatternsAndNoPermutations) {
    setseed(-2);
    Tmyarray a = duneNorep();
    // Every level of B repeats the rows of B = 1 (scaled by level, which Bray-Curtis ignores).
    for (int i = 5; i <= 12; ++i)
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[i][j] = a.arr[(i - 1) % 4 + 1][j] * ((i - 1) / 4 + 1);
    twowayanosimnorep::NorepResult r =
        twowayanosimnorep::twowayanosimNorep(a, SimilarityIndex::BrayCurtis, 999, {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.RA, 1.0, 1e-12);
    EXPECT_LT(r.pA, 0.02);

    r = twowayanosimnorep::twowayanosimNorep(duneNorep(), SimilarityIndex::BrayCurtis, 0, {});
    EXPECT_EQ(r.pA, 1.0);
    EXPECT_EQ(r.pB, 1.0);
}

TEST(TwowayAnosimNorep, Refusals) {
    struct Case {
        const char* what;
        std::function<void(Tmyarray&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"two rows", [](Tmyarray& a) { a.numrows = 2; }, "At least 2 rows required"},
        {"one group column", [](Tmyarray& a) { a.numgroups = 1; }, "Two group columns required"},
        {"two levels of B",
         [](Tmyarray& a) {
             a.numrows = 8;
             a.numgroups2 = 2;
         },
         "At least 3 levels required for each factor"},
        {"missing code", [](Tmyarray& a) { a.group2nums[5] = 0; },
         "Group column can not contain unknown values"},
        {"missing cell", [](Tmyarray& a) { a.numrows = 11; },
         "There must be one row for each group combination"},
        // The right total, but cell (1, 1) doubled and cell (2, 1) empty.
        {"doubled cell", [](Tmyarray& a) { a.group1nums[2] = 1; },
         "There must be one row for each group combination"},
    };
    for (const Case& c : cases) {
        Tmyarray a = duneNorep();
        c.change(a);
        EXPECT_EQ(twowayanosimnorep::check(a), c.message) << c.what;
    }
}
