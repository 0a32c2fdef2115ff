// MANOVA through the test driver on Anderson's iris measurements (Fisher 1936; R's
// datasets::iris), opened from a file in the program's own format with the species as group
// column. Expected values: summary(manova(...)) in R,
// tests/analyses/multivariate/manova_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ManovaEndToEnd = VornTest;

TEST_F(ManovaEndToEnd, IrisSpecies) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:E150",
                              "--command", "Multivariate>Tests>MANOVA"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"0.02344", "Pillai trace:\t1.192", "df2:\t288", "df2:\t290", "199.1",
                             "53.47", "1.365E-112", "9.742E-53"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(text))) << text << "\n" << out.toStdString();
    // The pairwise p of versicolor against virginica.
    EXPECT_TRUE(out.contains("7.173E-34")) << out.toStdString();
}
