// End to end through the driver: the repeated-measures tests on Hollander & Wolfe's (1973,
// p. 140) times of 22 players rounding first base by three methods (R's example data of
// friedman.test). Numbers from aov with Error(subj/treat), friedman.test and wilcox.test:
// tests/analyses/univariate/onewayrepmeas_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RepmeasEndToEnd = VornTest;

TEST_F(RepmeasEndToEnd, RoundingTimes) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/roundingtimes.tsv", "--select", "A1:C22", "--command",
         "Univariate>ANOVA etc. (several samples)>Several-sample repeated "
         "measures tests"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"\nBetween groups:\t0.0937121\t2\t0.0468561\t6.288\t0.004084\n",
          "\nError:\t0.312955\t42\t0.0074513\n", "\nBetween subjects:\t4.21864\t21\t0.200887\n",
          "\nchi2:\t10.636\tDegrees of freedom:\t2\n", "\nchi2, tie corrected:\t11.143\n",
          "\nchi2, continuity corrected:\t11.072\n", "\np (same), asymptotic:\t0.0039416\n",
          // Wilcoxon: the first pair exact (18 differences), the others normal.
          "\nRoundOut\t\t0.4492\t0.01791\n", "\nNarrowAngle\t0.4492\t\t0.001613\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains("exact:"));
}
