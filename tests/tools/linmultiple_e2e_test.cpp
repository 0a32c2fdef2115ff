// End to end through the driver: the multiple linear regression window on Brownlee's stack loss
// data (R's datasets::stackloss, tests/data/stackloss.tsv, the loss first). Numbers from R 4.2,
// summary(lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc.)): R^2 0.9135769045, F 59.9022 on
// 3 and 17 df, p 3.016327e-09; Air.Flow 0.7156402 (se 0.1348582).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using LinmultipleEndToEnd = VornTest;

TEST_F(LinmultipleEndToEnd, StackLoss) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/stackloss.tsv", "--select", "A1:D21",
                              "--command", "Model>Linear>Multiple (1 dependent, n independent)"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"=== Statistics\n", "Dependent variable:\tstack.loss\n", "N:\t21\n",
          "Multiple R2:\t0.91358\n", "Multiple R2 adj.:\t0.89833\n", "F:\t59.902\n",
          "df1, df2:\t3, 17\n", "p:\t3.0163E-9\n", "=== Numbers\n",
          "Air.Flow\t0.71564\t0.13486\t5.3066\t0.00005799\t0.84578"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
