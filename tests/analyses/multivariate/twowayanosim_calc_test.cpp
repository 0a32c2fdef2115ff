// Two-way crossed ANOSIM on the dune meadows (Management x odd/even site): R of each factor
// against the mean of the one-way R inside the levels of the other factor
// (twowayanosim_reference.R), and the refusals inside the computation (on an iris design).
#include <gtest/gtest.h>

#include <QFile>

#include "analyses/multivariate/twowayanosimCalc.h"
#include "communitydata.h"
#include "core/random.h"

namespace {

// Iris rows 1-10, 51-60, 101-110 (factor B level 1) and 11-20, 61-70, 111-120 (level 2); group
// column 1 the species, group column 2 B.
Tmyarray irisDesign() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const int starts[] = {1, 51, 101, 11, 61, 111};
    Tmyarray a;
    a.numrows = 60;
    a.numcolumns = 4;
    a.arr = newMatrix(60, 4);
    a.group1nums.assign(61, 0);
    a.group2nums.assign(61, 0);
    int i = 0;
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < 10; ++k) {
            ++i;
            const QStringList cells = lines[starts[s] + k].split('\t');
            for (int j = 1; j <= 4; ++j) a.arr[i][j] = cells[j].toDouble();
            a.group1nums[std::size_t(i)] = s % 3 + 1;
            a.group2nums[std::size_t(i)] = s / 3 + 1;
        }
    a.numgroups = 2;
    a.numgroups1 = 3;
    a.numgroups2 = 2;
    a.group1name = "Species";
    a.group2name = "B";
    return a;
}

// The dune sites with Management (SF, BF, HF, NM in first-seen order) as factor A and odd or
// even site number as factor B.
Tmyarray duneTwoway() {
    const CommunityTable t = readCommunity("dune_management.tsv");
    Tmyarray a;
    a.numrows = t.rows();
    a.numcolumns = t.columns() - 1;
    a.arr = columnsOf(t, 1, a.numcolumns);
    const QStringList lines = communityTsv("dune_management.tsv").split('\n', Qt::SkipEmptyParts);
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    a.group2nums.assign(std::size_t(a.numrows) + 1, 0);
    for (int i = 1; i <= a.numrows; ++i) {
        const QString g = lines[i].split('\t').last();
        if (!a.group1names.contains(g)) a.group1names << g;
        a.group1nums[std::size_t(i)] = int(a.group1names.indexOf(g)) + 1;
        a.group2nums[std::size_t(i)] = i % 2 == 1 ? 1 : 2;
    }
    a.numgroups = 2;
    a.numgroups1 = int(a.group1names.size());
    a.numgroups2 = 2;
    return a;
}

}  // namespace

TEST(TwowayAnosim, MeanOfLevelRMatchesVegan) {
    setseed(-2);
    const Tmyarray a = duneTwoway();
    ASSERT_TRUE(twowayanosim::check(a).isEmpty());
    const twowayanosim::TwowayAnosimResult r =
        twowayanosim::twowayanosim(a, SimilarityIndex::BrayCurtis, 999, {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.RA, 0.262283116449783, 1e-12);
    EXPECT_NEAR(r.RB, 0.261574074074074, 1e-12);
    EXPECT_GT(r.pA, 0.0);
    EXPECT_LE(r.pA, 1.0);
}

TEST(TwowayAnosim, Refusals) {
    Tmyarray a = irisDesign();
    // Level 2 of B holds only species 1: nothing to compare with inside it.
    for (int i = 31; i <= 60; ++i) a.group1nums[std::size_t(i)] = 1;
    EXPECT_EQ(twowayanosim::twowayanosim(a, SimilarityIndex::Euclidean, 9, {}).error,
              "Insufficient group level combinations");
    a = irisDesign();
    a.group2nums[60] = 3;  // a level of B with one row
    a.numgroups2 = 3;
    EXPECT_EQ(twowayanosim::twowayanosim(a, SimilarityIndex::Euclidean, 9, {}).error,
              "Factor B contains level(s) with only one row");
    a.numgroups = 1;
    EXPECT_EQ(twowayanosim::check(a), "Two group columns required");
}
