// Beta diversity: the eight indices of a pair against vegan's betadiver (Routledge's index as
// vegan's "I" in base 10), the global indices of vegan's dune data against the formulas worked
// in R (community_reference.R), and the edge cases of the indices and the pairwise table.
#include <gtest/gtest.h>

#include "analyses/diversity/betadivCalc.h"
#include "analyses/diversity/betadivReport.h"
#include "diversitytestdata.h"

namespace betadiv {

TEST(BetadivCalc, PairAndGlobalAgreeWithVegan) {
    const TarrayDD dune = divtestdata::duneTable();
    // betadiver(dune[c(1, 3), ], i) for i = "w", "-1", "c", "I" / log(10), "t", "me", "-2", "-3".
    const Values pair = {0.466666666666667, 0.466666666666667, 3.5, 0.115885259922885,
                         0.466666666666667, 0.466666666666667, 0.1, 0.0909090909090909};
    const Values v = betaIndices(dune, 30, {1, 3});
    for (int i = 0; i < nindices; ++i)
        EXPECT_NEAR(v[i], pair[i], 1e-12) << indexNames()[i].toStdString();

    std::vector<int> all;
    for (int s = 1; s <= 20; ++s) all.push_back(s);
    const Values global = {2.0456852791878175, 0.1076676462730430, 71.5,
                           0.3676957813696227, 7.2588832487309647, 0.3820464867753139,
                           0.0601503759398496, 0.5333333333333333};
    const Values g = betaIndices(dune, 30, all);
    for (int i = 0; i < nindices; ++i)
        EXPECT_NEAR(g[i], global[i], 1e-12) << indexNames()[i].toStdString();
}

TEST(BetadivCalc, EdgeCases) {
    // Columns: A, a copy of A, B sharing no taxon with A, an empty sample, a missing cell.
    const TarrayDD a = {
        {}, {0, 1, 3, 0, 0, missing}, {0, 2, 1, 0, 0, 0}, {0, 0, 0, 5, 0, 0}, {0, 0, 0, 1, 0, 0}};
    const Values same = betaIndices(a, 4, {1, 2});
    for (int i = 0; i < nindices; ++i) EXPECT_EQ(same[i], 0.0) << indexNames()[i].toStdString();
    EXPECT_EQ(betaIndices(a, 4, {1, 3})[int(Index::Whittaker)], 1.0);
    // A missing cell is no presence: two empty samples have no indices.
    EXPECT_FALSE(hasPresence(a, 4, 5));
    EXPECT_TRUE(std::isnan(betaIndices(a, 4, {4, 5})[0]));

    const QList<QStringList> rows =
        pairwiseRows(a, 4, {"A", "A2", "B", "E", "M"}, Index::Whittaker);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList({"", "A", "A2", "B", "E", "M"}));
    EXPECT_EQ(rows[1], QStringList({"A", "0", "0", "1", "1", "1"}));
    EXPECT_EQ(rows[4][5], "NA");
    EXPECT_EQ(rows[5][4], "NA");

    // Gains and losses run along the columns in order: Cody of the whole set depends on it.
    const TarrayDD b = {{}, {0, 1, 0, 1}, {0, 0, 1, 0}};
    EXPECT_EQ(betaIndices(b, 2, {1, 2, 3})[int(Index::Cody)], 2.0);
    EXPECT_EQ(betaIndices(b, 2, {1, 3, 2})[int(Index::Cody)], 1.0);
}

TEST(BetadivReport, ReportLinesInOrder) {
    Values v;
    v.fill(0.5);
    v[int(Index::Williams)] = NAN;
    const QString r = betadivReport(v);
    EXPECT_TRUE(
        r.startsWith("<b>Global beta diversities</b><br><br><b>Whittaker:</b><ind "
                     "x=\"150\">0.5<br><b>Harrison:</b>"));
    EXPECT_TRUE(
        r.endsWith("<b>Harrison 2:</b><ind x=\"150\">0.5<br><b>Williams:</b><ind "
                   "x=\"150\">?<br>"));
}

}  // namespace betadiv
