// The paired Hotelling test through the test driver on Anderson's iris measurements (Fisher
// 1936; R's datasets::iris): setosa paired in order with versicolor over the four measurements.
// Expected values: tests/analyses/multivariate/pairhotel_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using PairhotelEndToEnd = VornTest;

TEST_F(PairhotelEndToEnd, IrisSetosaAgainstVersicolor) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:E100",
                              "--command", "Multivariate>Tests>Paired Hotelling"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"2293.3", "538.22", "5.5486E-38"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains("Exact"));  // 50 pairs
}
