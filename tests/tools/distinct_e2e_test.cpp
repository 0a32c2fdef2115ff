// The taxonomic distinctness window through the test driver on vegan's dune data with its
// taxonomy dune.taxon (genus, family, order, superorder, subclass as five group columns;
// tests/data/dune_taxon.dat). Expected values: taxondive(dune, taxa2dist(dune.taxon)) times 6/100
// (vegan's steps are 100/6; tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DistinctEndToEnd = VornTest;

TEST_F(DistinctEndToEnd, DuneMeadowsWithTaxonomy) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver({"--open", QStringLiteral(VORN_TEST_DATA) + "/dune_taxon.dat", "--select",
                   "A1:Y30", "--command", "Diversity>Taxonomic distinctness"},
                  stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"\tS1\tS2\tS3\tS4\tS5\t", "\nDiversity\t1.837\t3.432\t2.923\t3.421\t4.115\t",
          "\nDistinctness\t2.361\t3.764\t3.243\t3.714\t4.398\t"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
