// The individual rarefaction window through the test driver on plots 1 and 2 of vegan's BCI data
// (Condit et al. 2002; tests/data/bci.tsv holds t(BCI)). Expected values: rarefy(BCI[1:2, ], se =
// TRUE) (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using RarefactEndToEnd = VornTest;

TEST_F(RarefactEndToEnd, BciPlotsOneAndTwo) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv", "--select",
                              "A1:B225", "--command", "Diversity>Individual rarefaction"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"graph text: P1\ngraph text: P2\ngraph x axis: Specimens\n",
          "=== Numbers\nSamp size\tP1\tStd.err 1s\tP2\tStd.err 1s\n1\t1\t0\t1\t0\n",
          "\n100\t48.2535\t3.29172\t44.3166\t3.16373\n", "\n448\t93\t0\t\t\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
