// End to end through the driver: the one-sample circular window on the orientations of 100
// termite mounds (Fisher 1993, Statistical Analysis of Circular Data, data set B.13 set 1;
// R's circular::fisherB13$set1) as axial data. Numbers from R's circular package and hand
// computations: tests/analyses/geometry/circone_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using CirconeEndToEnd = VornTest;

TEST_F(CirconeEndToEnd, TermiteMoundsAxial) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/termite_mounds.tsv", "--select", "A1:A100",
                   "--command", "Geometry>Directional analysis>Circular, one sample", "--set",
                   "orientCheck=1", "--set", "meanCheck=1"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"Circular mean:\t0.64431\n", "95% confidence:\t(-3.848, 5.137)\n",
                             "Rayleigh´s R:\t0.7208\tp (uniform):\t3.7406E-22\n",
                             "Rao´s U:\t207.6\t", "chi2 (df=7):\t140.2\t"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}
