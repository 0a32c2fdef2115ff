// End to end through the driver: SIMPER of vegan's dune meadows (Jongman, ter Braak & van
// Tongeren 1987) by management type, Bray-Curtis, SF against BF. The overall dissimilarity and
// the cumulative contribution of the first taxon are vegan's
// simper(dune, dune.env$Management, permutations = 0) (tests/analyses/multivariate/
// simper_reference.R; vegan's fractions times 100).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SimperEndToEnd = VornTest;

TEST_F(SimperEndToEnd, DuneSfAgainstBf) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/dune_management.dat", "--select",
                              "A1:AE20", "--command", "Multivariate>Tests>SIMPER"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"62.47", "Agrostol\t", "9.824"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
