// Detrended correspondence analysis of tables of time stamps: the dune meadows table, and its
// transpose, plus 1.7E9 (and 1.7E8). Their profiles are nearly equal, so the rescaling meets
// columns whose position in segment widths lies far beyond the range of an int (from about
// -3.8E9 to 1.3E10 here): they take the first or the last segment, as the positions within the
// range would, and the analysis runs to its end. Converted to int as they are, these positions
// are undefined behaviour, which the sanitizer build stops on.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/dcaCalc.h"
#include "communitydata.h"

TEST(MagnitudeDca, TimeStampsRunToTheEnd) {
    const CommunityTable t = readCommunity("dune.tsv");
    for (bool transposed : {false, true}) {
        // dcarr[column][row]: the dune table's species are its columns; transposed, its rows.
        const int columns = transposed ? t.rows() : t.columns();
        const int rows = transposed ? t.columns() : t.rows();
        for (double offset : {1.7e9, 1.7e8}) {
            SCOPED_TRACE(offset);
            SCOPED_TRACE(transposed);
            TarrayDD dcarr = newMatrix(columns, rows);
            for (int i = 1; i <= t.rows(); ++i)
                for (int j = 1; j <= t.columns(); ++j)
                    (transposed ? dcarr[i][j] : dcarr[j][i]) = offset + t.x[i][j];
            const dca::Result r = dca::decorana(dcarr, columns, rows, {});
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
}
