// The multivariate normality tests through the test driver on Anderson's iris measurements
// (Fisher 1936; R's datasets::iris), all four measurements of the 150 flowers. Expected values:
// the formulas written out in R, tests/analyses/multivariate/multinorm_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using MultinormEndToEnd = VornTest;

TEST_F(MultinormEndToEnd, IrisMeasurements) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:D150",
                              "--command", "Multivariate>Tests>Multivariate normality"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"Doornik and Hansen omnibus", "23.42", "54.02", "6.827E-9"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
