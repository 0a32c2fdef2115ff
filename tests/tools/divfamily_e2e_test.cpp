// The diversity profiles window through the test driver on plots 1 to 3 of vegan's dune data
// (Jongman et al. 1987; tests/data/dune_taxa.tsv holds t(dune)). Expected values: renyi(dune[1:3,
// ], hill = TRUE) (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DivfamilyEndToEnd = VornTest;

TEST_F(DivfamilyEndToEnd, DuneMeadows) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune_taxa.tsv",
                              "--select", "A1:C30", "--command", "Diversity>Diversity profiles"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"graph legend: S1\ngraph legend: S2\ngraph legend: S3\n",
                             "=== Numbers\nalpha\tS1\tS2\tS3\n0\t5\t10\t10\n0.04\t4.9607\t9.979\t",
                             "\n2\t3.7674\t9.0928\t8.2474\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
