// The range confidence window through the test driver: typed values, Compute, the report's Copy
// text. Values from tests/analyses/stratigraphy/rangeconf_reference.R (H = 8, 10 to 25 m).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RangeconfEndToEnd = VornTest;

TEST_F(RangeconfEndToEnd, TypedValuesInACommaLocale) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(
        {"--locale", "de_DE", "--command", "Stratigraphy>Range confidence interval", "--set",
         "NEdit=8", "--set", "x1Edit=10", "--set", "x2Edit=25,0", "--click", "computeButton"},
        stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("Oldest occurrence\n80% conf: (6,1225, 10)\n95% conf: (1,9881, 10)\n"
                     "99% conf: (-3,9605, 10)"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("Youngest occurrence\n80% conf: (25, 28,877)")) << out.toStdString();
}
