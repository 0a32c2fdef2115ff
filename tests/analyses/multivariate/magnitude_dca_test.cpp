// Detrended correspondence analysis of a table of time stamps: the dune meadows table plus
// 1.7E9 (and 1.7E8). Its profiles are nearly equal, so the rescaling meets columns whose
// position in segment widths lies far beyond the range of an int (about -1E10 and 2.2E9 here):
// they take the first or the last segment, and the analysis runs to its end. The sanitizer
// build stops a conversion of such a position to int, which this case would otherwise make.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/dcaCalc.h"
#include "communitydata.h"

TEST(MagnitudeDca, TimeStampsRunToTheEnd) {
    const CommunityTable t = readCommunity("dune.tsv");
    for (double offset : {1.7e9, 1.7e8}) {
        SCOPED_TRACE(offset);
        TarrayDD dcarr = newMatrix(t.columns(), t.rows());
        for (int i = 1; i <= t.rows(); ++i)
            for (int j = 1; j <= t.columns(); ++j) dcarr[j][i] = offset + t.x[i][j];
        const dca::Result r = dca::decorana(dcarr, t.columns(), t.rows(), {});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.axisError, "");
        EXPECT_EQ(r.extracted, 4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(std::isfinite(r.eig[k])) << k;
            EXPECT_GE(r.eig[k], 0.0);
            EXPECT_LE(r.eig[k], 1.0);
        }
    }
}
