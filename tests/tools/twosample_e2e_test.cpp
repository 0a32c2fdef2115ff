// End to end through the driver: the two-sample tests on Student's sleep data (Cushny and
// Peebles; R's datasets::sleep), the two drugs as two columns, from a fresh start. The Monte
// Carlo permutation p's of the t, F and Kolmogorov-Smirnov pages come from
// tests/analyses/univariate/twosample_replay.py ("window"), which replays the window's ran1
// stream from its written steps; the exact p's (0.081448, 0.6854, 0.39683) lie within their
// Monte Carlo error.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwosampleEndToEnd = VornTest;

TEST_F(TwosampleEndToEnd, SleepData) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/sleep.tsv", "--select", "A1:B10", "--command",
                   "Univariate>Two-sample tests (F, t, Mann-Wh, Kolm-Sm etc.)"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"\nMonte Carlo permutation:\tp (same mean):\t0.0797\n",
                             "\nMonte Carlo permutation:\tp (same var.):\t0.6833\n",
                             "\nMonte Carlo permutation:\tp (same dist.):\t0.3967\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
