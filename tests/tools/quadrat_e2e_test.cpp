// The quadrat richness window through the test driver on vegan's dune data (Jongman et al. 1987;
// tests/data/dune_taxa.tsv holds t(dune), the 20 plots as quadrats). Expected values:
// specpool(dune) for the jackknives and the bootstrap, the formulas worked in R for Chao 2 and the
// standard deviations (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using QuadratEndToEnd = VornTest;

TEST_F(QuadratEndToEnd, DuneMeadows) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune_taxa.tsv",
                              "--select", "A1:T30", "--command", "Diversity>Quadrat richness"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"Chao 2:\t30.95\t1.74091\nJackknife 1:\t32.85\t1.55644\nJackknife 2:\t33.8447\tNA\n"
          "Bootstrap:\t31.5404\tNA\n\nBootstrap replicates, means:\tStandard devs:\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
