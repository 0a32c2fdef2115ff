// The SHE analysis window through the test driver on plots 1 to 5 of vegan's BCI data (Condit et
// al. 2002; tests/data/bci.tsv holds t(BCI)). Expected values: the pooled series worked in R
// (tests/analyses/diversity/community_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SheEndToEnd = VornTest;

TEST_F(SheEndToEnd, BciPlotsOneToFive) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv", "--select",
                              "A1:E225", "--command", "Diversity>SHE analysis"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"graph legend: ln S\ngraph legend: ln E\ngraph legend: H\n",
          "=== Numbers\nSample\tN\tln N\tln S\tH\tln E\n1\t448\t6.1048\t4.5326\t4.0184\t-0.51419\n",
          "\n5\t2359\t7.766\t5.0239\t4.1308\t-0.89309\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
