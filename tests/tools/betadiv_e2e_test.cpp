// The beta diversity window through the test driver on vegan's dune data (Jongman et al. 1987:
// 30 plant species in 20 meadow plots; tests/data/dune_taxa.tsv holds t(dune)). Expected values:
// the formulas worked in R and vegan's betadiver (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using BetadivEndToEnd = VornTest;

TEST_F(BetadivEndToEnd, DuneMeadows) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune_taxa.tsv",
                              "--select", "A1:T30", "--command", "Diversity>Beta diversity"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"Whittaker:\t2.0457\nHarrison:\t0.10767\nCody:\t71.5\nRoutledge:\t0.3677\n"
          "Wilson-Shmida:\t7.2589\nMourelle:\t0.38205\nHarrison 2:\t0.06015\nWilliams:\t0.53333\n",
          // Plots 1 and 3: betadiver(dune[c(1, 3), ], "w").
          "=== Pairwise comparisons\n\tS1\tS2\tS3\t", "\nS3\t0.46667\t"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
