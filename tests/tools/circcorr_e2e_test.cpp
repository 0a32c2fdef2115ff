// End to end through the driver: circular correlation of the Coope data (R's circular package,
// x.coope and y.coope, converted to degrees and rounded to 0.1). Numbers from cor.circular:
// tests/analyses/geometry/circcorr_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using CirccorrEndToEnd = VornTest;

TEST_F(CirccorrEndToEnd, Coope) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/coope_directions.tsv", "--select", "A1:B8",
                   "--command", "Geometry>Directional analysis>Circular correlation"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"Mean:\t347.99\tMean:\t226.27\n", "Circular correlation coefficient R :\t0.17331\n",
          "T :\t0.53769\tp (uncorr):\t0.59079\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}
