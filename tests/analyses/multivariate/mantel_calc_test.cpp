// Mantel and partial Mantel tests on vegan's lichen pastures: Bray-Curtis of the species against
// Euclidean distances of the soil variables, given N, P and K (mantel_reference.R: vegan's
// mantel and mantel.partial), with the blocks taken from the group column.
#include <gtest/gtest.h>

#include <algorithm>

#include "analyses/multivariate/mantelCalc.h"
#include "communitydata.h"
#include "core/random.h"
#include "support/numkit.h"

namespace {

// tests/data/vare_blocks.tsv: 72 rows, 44 value columns (empty cells missing), the block in the
// last column. rows lists the file rows in the order the selection holds them.
Tmyarray vareBlocks(const std::vector<int>& rows) {
    const QStringList lines = communityTsv("vare_blocks.tsv").split('\n', Qt::SkipEmptyParts);
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = 44;
    a.arr = newMatrix(a.numrows, 44);
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    for (int i = 1; i <= a.numrows; ++i) {
        const QStringList cells = lines[rows[std::size_t(i - 1)]].split('\t');
        for (int j = 1; j <= 44; ++j)
            a.arr[i][j] = cells[j].isEmpty() ? missing : cells[j].toDouble();
        a.group1nums[std::size_t(i)] = cells[45].toInt();
    }
    a.numgroups = 1;
    a.numgroups1 = *std::max_element(a.group1nums.begin(), a.group1nums.end());
    a.group1names = QStringList({"1", "2", "3"}).mid(0, a.numgroups1);
    return a;
}

std::vector<int> fileRows(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

const SimilarityIndex brayEuclid[4] = {SimilarityIndex::Euclidean, SimilarityIndex::BrayCurtis,
                                       SimilarityIndex::Euclidean, SimilarityIndex::Euclidean};

class MantelTests : public ::testing::Test {
protected:
    void SetUp() override { setseed(-2); }
};

}  // namespace

TEST_F(MantelTests, MatchesVegan) {
    const mantel::Blocks two = mantel::splitBlocks(vareBlocks(fileRows(1, 48)));
    ASSERT_TRUE(two.error.isEmpty()) << two.error.toStdString();
    EXPECT_EQ(two.M, 24);
    EXPECT_EQ(two.block[1].numcolumns, 44);
    EXPECT_EQ(two.block[2].numcolumns, 14);  // its last known column
    const mantel::MantelResult r = mantel::mantel(two, brayEuclid, 9999, {});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.partial);
    EXPECT_NEAR(r.R, 0.182100180107251, 1e-12);
    numkit::expectWithinMonteCarloError(r.p, 0.021, 9999);

    const mantel::Blocks three = mantel::splitBlocks(vareBlocks(fileRows(1, 72)));
    ASSERT_EQ(three.count, 3);
    EXPECT_EQ(three.block[3].numcolumns, 3);
    const mantel::MantelResult rp = mantel::mantel(three, brayEuclid, 9999, {});
    EXPECT_TRUE(rp.partial);
    EXPECT_NEAR(rp.R, 0.0984489767244175, 1e-12);
    numkit::expectWithinMonteCarloError(rp.p, 0.1444, 9999);
}

TEST_F(MantelTests, BlocksComeFromTheGroupColumn) {
    // The rows of the two blocks interleaved: block k is still the rows of group k in order.
    std::vector<int> mixed;
    for (int i = 1; i <= 24; ++i) {
        mixed.push_back(24 + i);
        mixed.push_back(i);
    }
    const mantel::Blocks b = mantel::splitBlocks(vareBlocks(mixed));
    ASSERT_TRUE(b.error.isEmpty());
    EXPECT_EQ(b.block[1].numcolumns, 44);
    const mantel::MantelResult r = mantel::mantel(b, brayEuclid, 99, {});
    EXPECT_NEAR(r.R, 0.182100180107251, 1e-12);
}

TEST_F(MantelTests, Refusals) {
    struct Case {
        std::vector<int> rows;
        int groupColumns;
        const char* message;
    };
    const Case cases[] = {
        {fileRows(1, 3), 1, "At least 6 rows required"},
        {fileRows(1, 48), 0, "One group column required"},
        {fileRows(1, 24), 1, "Two or three groups required"},
        {fileRows(1, 47), 1, "The groups must have equal numbers of rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Tmyarray a = vareBlocks(c.rows);
        a.numgroups = c.groupColumns;
        EXPECT_EQ(mantel::splitBlocks(a).error, c.message);
    }
    Tmyarray a = vareBlocks(fileRows(1, 48));
    a.group1nums[5] = missinggroup;
    EXPECT_EQ(mantel::splitBlocks(a).error, "Group column can not contain unknown values");
}

TEST_F(MantelTests, IdenticalBlocks) {
    // The same block twice: R = 1, and no permutation exceeds it by more than rounding.
    std::vector<int> rows = fileRows(25, 48);
    rows.insert(rows.end(), rows.begin(), rows.end());
    Tmyarray a = vareBlocks(rows);
    for (int i = 1; i <= 48; ++i) a.group1nums[std::size_t(i)] = i <= 24 ? 1 : 2;
    a.numgroups1 = 2;
    const SimilarityIndex euclid[4] = {SimilarityIndex::Euclidean, SimilarityIndex::Euclidean,
                                       SimilarityIndex::Euclidean, SimilarityIndex::Euclidean};
    const mantel::MantelResult r = mantel::mantel(mantel::splitBlocks(a), euclid, 999, {});
    EXPECT_NEAR(r.R, 1.0, 1e-12);
    EXPECT_LT(r.p, 0.01);
}
