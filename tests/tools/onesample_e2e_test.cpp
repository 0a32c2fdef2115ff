// End to end through the driver: the one-sample tests on the control group of R's PlantGrowth
// data (Dobson 1983), each page computed with a typed value. Numbers from t.test(mu = 4.8),
// wilcox.test(mu = 5.17) with psignrank and the single-case formula:
// tests/analyses/univariate/onesample_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using OnesampleEndToEnd = VornTest;

TEST_F(OnesampleEndToEnd, PlantGrowthControls) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/plantgrowth_ctrl.tsv", "--select", "A1:A10", "--command",
         "Univariate>One-sample tests (t, Wilcoxon, single-case)", "--set", "meanEdit=4.8",
         "--click", "tcomputeButton", "--set", "medianEdit=5.17", "--click", "wilcox_computeButton",
         "--set", "singleEdit=3.5", "--click", "single_computeButton"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"=== t test\nGiven mean:\t4.8\nSample mean:\t5.032\n", "\nt :\t1.2582\n",
          "\np (same mean):\t0.23998\n", "=== Wilcoxon test\n", "\nW :\t29\n",
          "\nNormal appr. z :\t0.77005\np (same median):\t0.44127\np (exact):\t0.49609\n",
          "\nZ:\t-2.6274\np(two tailed):\t0.0086046\n", "\nt:\t-2.5051\np(two tailed):\t0.033579\n",
          "Single case is significantly different from sample"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
