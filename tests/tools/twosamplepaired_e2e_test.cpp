// End to end through the driver: the two-sample paired tests on Student's sleep data (Cushny and
// Peebles; R's datasets::sleep), the two drugs as paired columns. Numbers from t.test(paired =
// TRUE), binom.test and wilcox.test(exact = FALSE, correct = FALSE):
// tests/analyses/univariate/twosamplepaired_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwosamplepairedEndToEnd = VornTest;

TEST_F(TwosamplepairedEndToEnd, SleepData) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/sleep.tsv", "--select", "A1:B10",
                              "--command", "Univariate>Two-sample paired tests"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"=== Tests\nDrug1\tDrug2\nN:\t10\n", "\nt :\t-4.0621\tp (same mean):\t0.0028329\n",
          "\nExact:\tp (same mean):\t0.0039063\n", "\nr :\t9\tp (same median):\t0.0039063\n",
          "\nW :\t45\n", "\nNormal appr. z :\t2.6679\tp (same median):\t0.0076324\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
