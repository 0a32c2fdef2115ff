// SIMPER on the dune meadows by Management (Bray-Curtis), against vegan's simper
// (simper_reference.R; vegan's fractions times 100), and the identities of the table.
#include <gtest/gtest.h>

#include "analyses/multivariate/simperReport.h"
#include "communitydata.h"

namespace {

// Group 1 = SF, 2 = BF, 3 = HF, 4 = NM (first-seen order).
Tmyarray duneByManagement() {
    const CommunityTable t = readCommunity("dune_management.tsv");
    Tmyarray a;
    a.numrows = t.rows();
    // The last column holds the Management names, so it is left out of the numeric variables and
    // of the column names.
    a.numcolumns = t.columns() - 1;
    a.arr = columnsOf(t, 1, a.numcolumns);
    a.colnames = t.colnames.mid(0, a.numcolumns);
    const QStringList lines = communityTsv("dune_management.tsv").split('\n', Qt::SkipEmptyParts);
    // Rows count from 1, so slot 0 stays unused. In the same way lines[0] is the header and
    // lines[i] is row i.
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    for (int i = 1; i <= a.numrows; ++i) {
        const QString g = lines[i].split('\t').last();
        // A name is appended when first met, and its position plus 1 becomes the group number: the
        // first name gets 1, and later rows with that name get 1 again.
        if (!a.group1names.contains(g)) a.group1names << g;
        a.group1nums[std::size_t(i)] = int(a.group1names.indexOf(g)) + 1;
    }
    a.numgroups1 = int(a.group1names.size());
    a.numgroups = 1;
    return a;
}

}  // namespace

TEST(Simper, DuneMatchesVegan) {
    const Tmyarray a = duneByManagement();
    ASSERT_TRUE(simper::check(a).isEmpty());
    // Groups 1 and 2 are SF and BF, which is why the last two headers of the table name them.
    const simper::SimperResult r = simper::simper(a, simper::Measure::BrayCurtis, 1, 2, false);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_NEAR(r.delta, 62.4716862902828, 1e-11);
    struct Ref {
        const char* taxon;
        double average, cumsum;
    };
    const Ref top[] = {{"Agrostol", 6.13738749701877, 9.82427057995617},
                       {"Alopgeni", 5.26671242628408, 18.25482966845527},
                       {"Lolipere", 4.81164938051416, 25.95695789044084},
                       {"Trifrepe", 4.62972152329721, 33.36786961416894},
                       {"Poatriv", 4.60202313151186, 40.73444382528909}};
    const QList<QStringList> rows = simper::tableRows(a, r);
    EXPECT_EQ(rows[0], QStringList({"Taxon", "Av. dissim", "Contrib. %", "Cumulative %", "Mean SF",
                                    "Mean BF"}));
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(top[k].taxon);
        // The order list counts from 0 but holds variable numbers from 1, hence v - 1 for the name
        // and plain v for the contribution.
        const int v = r.order[std::size_t(k)];
        EXPECT_EQ(a.colnames[v - 1], top[k].taxon);
        EXPECT_NEAR(r.contribution[std::size_t(v)], top[k].average, 1e-11);
        // Row 0 is the header, so taxon k is in row k + 1. The first cumulative value is 6.137 /
        // 62.47 * 100 = 9.824, shown with four significant digits.
        EXPECT_EQ(rows[k + 1][3], QString::number(top[k].cumsum, 'g', 4));
    }
    EXPECT_EQ(rows[1][4], "4.67");  // mean Agrostol in SF
    EXPECT_EQ(rows.last()[3], "100");
}

TEST(Simper, PooledAndRefusals) {
    Tmyarray a = duneByManagement();
    // Pooled: P = sum of n_g n_h pairs; the contributions still add up to delta.
    const simper::SimperResult r = simper::simper(a, simper::Measure::Euclidean, 1, 1, true);
    // Pooling takes in the four groups, so the equal group numbers 1 and 1 are accepted here,
    // while 2 and 2 without pooling are refused below.
    EXPECT_EQ(r.groups.size(), 4u);
    double sum = 0.0;
    for (int i = 1; i <= a.numcolumns; ++i) sum += r.contribution[std::size_t(i)];
    EXPECT_NEAR(sum, r.delta, 1e-9);
    EXPECT_EQ(simper::simper(a, simper::Measure::BrayCurtis, 2, 2, false).error,
              "Please select two different groups");

    a.arr[3][4] = missing;
    EXPECT_EQ(simper::check(a), "Missing values not supported");
    // The cell gets a number again before the group is spoiled, so that the second message can
    // come only from the group column.
    a.arr[3][4] = 0;
    a.group1nums[2] = missinggroup;
    EXPECT_EQ(simper::check(a), "Group column can not contain unknown values");
}
