// End to end through the driver: the Mantel-Cochran-Haenszel test on R's UCBAdmissions
// (Bickel, Hammel & O'Connell 1975: Berkeley graduate admissions by sex in six departments),
// and the risk and odds ratios of department A. References: mantelhaen.test and Wald
// intervals by hand, tests/analyses/univariate/riskodds_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RiskOddsEndToEnd = VornTest;

TEST_F(RiskOddsEndToEnd, UCBAdmissions) {
    QString out;
    QTextStream s(&out);
    int rc = runDriver({"--paste", VORN_TEST_DATA "/ucbadmissions.tsv", "--select", "A1:B12",
                        "--command", "Univariate>Mantel-Cochran-Haenszel test"},
                       s);
    EXPECT_EQ(rc, driverOk);
    for (const char* line : {"chi2MH:\t1.4269", "p (same):\t0.23226", "Common odds ratio:\t0.9047"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();

    out.clear();
    rc = runDriver({"--paste", VORN_TEST_DATA "/ucbadmissions.tsv", "--select", "A1:B2",
                    "--command", "Univariate>Risk/odds"},
                   s);
    EXPECT_EQ(rc, driverOk);
    for (const char* line : {"Odds ratio:\t0.34921", "Risk ratio:\t0.75309\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
