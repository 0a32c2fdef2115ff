// Box's M through the test driver on Anderson's iris measurements (Fisher 1936; R's
// datasets::iris), opened from a file in the program's own format with the species as group
// column. Expected values: the statistic by hand in R, tests/analyses/multivariate/
// boxm_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using BoxmEndToEnd = VornTest;

TEST_F(BoxmEndToEnd, IrisSpecies) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:E150",
                              "--command", "Multivariate>Tests>Box's M for equal var-covar"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"146.66", "7.0453", "20; 77567", "3.5781E-20"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
