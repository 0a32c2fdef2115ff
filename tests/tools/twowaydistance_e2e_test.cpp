// End to end through the driver: two-way PERMANOVA of R's ToothGrowth (tooth length of 60
// guinea pigs by supplement x dose, 10 per cell), Euclidean distances on the one column, so the
// pseudo-F values are those of the two-way analysis of variance. Reference: vegan's
// adonis2(dist(len) ~ supp * dose, by = "terms") (tests/analyses/multivariate/
// twowaypermanova_reference.R): F = 15.572 (supp), 92.000 (dose), 4.107 (interaction).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwowayDistanceEndToEnd = VornTest;

TEST_F(TwowayDistanceEndToEnd, PermanovaOnToothGrowth) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/toothgrowth.dat", "--select", "A1:C60",
                              "--command", "Multivariate>Tests>Two-way PERMANOVA"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"15.572", "4.107"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
