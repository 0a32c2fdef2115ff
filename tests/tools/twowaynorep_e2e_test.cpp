// End to end through the driver: two-way ANOVA without replication on R's VADeaths (death rates
// per 1000 in Virginia in 1940 by age group and population group). Numbers from
// aov(rate ~ age + group): tests/analyses/univariate/twoway_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwowayNorepEndToEnd = VornTest;

TEST_F(TwowayNorepEndToEnd, VADeaths) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/vadeaths.tsv", "--select", "A1:D5", "--command",
                   "Univariate>ANOVA etc. (several samples)>Two-way ANOVA without "
                   "replication"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"\nRows:\t6288.5\t4\t1572.12\t135.4\t7.141E-10\n",
                             "\nColumns:\t797.316\t3\t265.772\t22.88\t0.00002973\n",
                             "\nError:\t139.379\t12\t11.6149\n", "\nTotal:\t7225.19\t19\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
