// The sample rarefaction window through the test driver on vegan's dune data (Jongman et al.
// 1987; tests/data/dune_taxa.tsv holds t(dune)). Expected values: specaccum(dune, "exact") for the
// curve, the unconditional formula worked in R for its standard deviation
// (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SamprarefactEndToEnd = VornTest;

TEST_F(SamprarefactEndToEnd, DuneMeadows) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/dune_taxa.tsv", "--select",
                   "A1:T30", "--command", "Diversity>Sample rarefaction (Mao's tau)"},
                  stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"graph x axis: Samples\ngraph y axis: Taxa (95% confidence)\n",
          "=== Numbers\nSamples\tTaxa\tStd.err 1s\n1\t9.85\t1.3541\n2\t15.111\t1.6338\n",
          "\n20\t30\t"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
