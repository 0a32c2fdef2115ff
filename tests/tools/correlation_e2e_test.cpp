// End to end through the driver: the correlation table of R's trees data (Ryan, Joiner and Ryan:
// 31 black cherry trees), Pearson's r and then the partial correlations. Numbers from cor.test
// and the inverse correlation matrix: tests/analyses/univariate/correlation_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using CorrelationEndToEnd = VornTest;

TEST_F(CorrelationEndToEnd, Trees) {
    for (const char* partial : {"0", "1"}) {
        QString out;
        QTextStream s(&out);
        const int rc =
            runDriver({"--paste", VORN_TEST_DATA "/trees.tsv", "--select", "A1:C31", "--command",
                       "Univariate>Correlation", "--set", QString("partialRadio=") + partial},
                      s);
        EXPECT_EQ(rc, driverOk);
        EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
        const QString expected =
            partial == QString("0")
                ? "=== Correlation\n\tGirth\tHeight\tVolume\nGirth\t\t0.0027578\t8.6443E-19\n"
                  "Height\t0.51928\t\t0.00037838\nVolume\t0.96712\t0.59825\t\n"
                : "=== Correlation\n\tGirth\tHeight\tVolume\nGirth\t\t0.11876\t8.2233E-17\n"
                  "Height\t-0.29098\t\t0.014491\nVolume\t0.95861\t0.44189\t\n";
        EXPECT_TRUE(out.contains(expected)) << out.toStdString();
    }
}
