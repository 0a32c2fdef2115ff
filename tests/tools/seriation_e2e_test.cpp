// Seriation through the test driver on the dune meadow vegetation (Jongman, ter Braak & van
// Tongeren 1995; vegan's dune), every cover value above 0 a presence. Constrained seriation only
// reorders rows, so its criterion is that of the table as it stands: 0.367537 by R,
// tests/analyses/multivariate/seriation_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SeriationEndToEnd = VornTest;

TEST_F(SeriationEndToEnd, DuneConstrained) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/dune.tsv", "--select", "A1:AD20",
                              "--command", "Multivariate>Ordination>Seriation"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: critLabel: 0.367537\n")) << out.toStdString();
    // The species stand in alphabetical order, so random rows score alike: only the range.
    const int at = out.indexOf("label: meanLabel: ");
    ASSERT_GE(at, 0) << out.toStdString();
    const double mean = out.mid(at + 18, out.indexOf('\n', at) - at - 18).toDouble();
    EXPECT_GT(mean, 0);
    EXPECT_LT(mean, 1);
    EXPECT_TRUE(out.contains("label: pLabel: ")) << out.toStdString();
    // The grid: 20 sites, the species as columns.
    EXPECT_TRUE(out.contains("\tAchimill\tAgrostol\t")) << out.toStdString();
}
