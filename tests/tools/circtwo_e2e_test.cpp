// End to end through the driver: the two-sample circular tests on the directions of desert ants
// (Fisher 1993, Statistical Analysis of Circular Data, data set B.10 sets 1 and 2; R's
// circular::fisherB10), columns of 11 and 32 values. Numbers from
// tests/analyses/geometry/circtwo_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using CirctwoEndToEnd = VornTest;

TEST_F(CirctwoEndToEnd, DesertAnts) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/desert_ants.tsv", "--select", "A1:B32",
                              "--command", "Geometry>Directional analysis>Circular, two samples"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"Mean:\t2.2696\tMean:\t0.88686\n", "Overall R :\t36.79\n",
                             "U :\t0.01604\tp (same mean):\t0.89984\n", "\nW :\t"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}
