// SHE analysis: the pooled series of a small table worked in R (community_reference.R), and
// the two errors.
#include <gtest/gtest.h>

#include "analyses/diversity/sheCalc.h"

namespace she {

TEST(SheCalc, PooledSeriesAgreesWithR) {
    // Three taxa, samples (2, 2, 1), (4, 0, 0), (0.5, 1, 3): N sums whole parts, the pools keep
    // the exact values.
    const TarrayDD a = {{}, {0, 2, 4, 0.5}, {0, 2, 0, 1}, {0, 1, 0, 3}};
    const Result r = she(a, 3, 3);
    ASSERT_TRUE(r.error.isEmpty());
    const double expected[3][5] = {
        {5, 1.6094379124341, 1.09861228866811, 1.05492016798614, -0.0436921206819656},
        {9, 2.19722457733622, 1.09861228866811, 0.848685557726417, -0.249926730941693},
        {13, 2.56494935746154, 1.09861228866811, 1.04762214349127, -0.0509901451768398}};
    for (int i = 1; i <= 3; ++i) {
        const double* e = expected[i - 1];
        EXPECT_EQ(r.nvec[i], e[0]);
        EXPECT_NEAR(r.lnnvec[i], e[1], 1e-13);
        EXPECT_NEAR(r.lnsvec[i], e[2], 1e-13);
        EXPECT_NEAR(r.hvec[i], e[3], 1e-13);
        EXPECT_NEAR(r.lnevec[i], e[4], 1e-13);
    }
    const QList<QStringList> rows = sheRows(r);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringList({"Sample", "N", "ln N", "ln S", "H", "ln E"}));
    EXPECT_EQ(rows[2], QStringList({"2", "9", "2.1972", "1.0986", "0.84869", "-0.24993"}));
}

TEST(SheCalc, Errors) {
    const TarrayDD zeros = {{}, {0, 0, 4}, {0, 0, 1}};
    EXPECT_EQ(she(zeros, 2, 2).error, "First column contains all zero counts");
    const TarrayDD gap = {{}, {0, 1, 4}, {0, 2, missing}};
    EXPECT_EQ(she(gap, 2, 2).error, "Missing values not supported in SHE analysis");
    // A negative count, in the first sample or a later one (it would make N shrink).
    const TarrayDD negative[] = {{{}, {0, -1, 4}, {0, 5, 1}}, {{}, {0, 1, 4}, {0, 5, -8}}};
    for (const TarrayDD& t : negative)
        EXPECT_EQ(she(t, 2, 2).error, "Negative values not supported");
}

}  // namespace she
