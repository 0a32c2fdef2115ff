// The diversity t tests window through the test driver on plots 1 and 2 of vegan's BCI data
// (Condit et al. 2002; tests/data/bci.tsv holds t(BCI), species in rows and plots P1..P50 in
// columns). Expected values: Hutcheson's formulas worked by hand in R
// (tests/analyses/diversity/divttest_reference.R), as the report writes them.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DivttestEndToEnd = VornTest;

TEST_F(DivttestEndToEnd, BciPlotsOneAndTwo) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv", "--select",
                              "A1:B225", "--command", "Diversity>Diversity t test"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"Shannon index\n\nP1\tP2\nH:\t4.0184\tH:\t3.8485\nVariance:\t0.0022325\tVariance:\t"
          "0.0025672\n\nt:\t2.453\ndf:\t876.74\np(same):\t0.014363\n\n",
          "Simpson index\n\nD:\t0.025371\tD:\t0.031661\nVariance:\t2.8826E-6\tVariance:\t"
          "5.5942E-6\n\nt:\t-2.1604\ndf:\t794.07\np(same):\t0.03104\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
