// The diversity permutation test window through the test driver on plots 1 and 2 of vegan's BCI
// data (Condit et al. 2002; tests/data/bci.tsv holds t(BCI)). Expected values: vegan's indices of
// the two plots (tests/analyses/diversity/community_reference.R); the p-values are checked within
// their Monte Carlo error in divcompare_calc_test.cpp.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using DivcompareEndToEnd = VornTest;

TEST_F(DivcompareEndToEnd, BciPlotsOneAndTwo) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/bci.tsv", "--select",
                              "A1:B225", "--command", "Diversity>Diversity permutation test"},
                             stream);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"\tP1\tP2\tPerm p(eq)\nTaxa S\t93\t84\t",
                             "\nIndividuals\t448\t435\t0\nDominance\t0.02537\t0.03166\t",
                             "\nShannon H\t4.018\t3.848\t", "\nFisher alpha\t35.67\t30.99\t",
                             "\nBerger-Parker\t0.0558\t0.08276\t"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
    // The p-values near those of 20000 tables of R's r2dtable: Dominance 0.0111, Berger-Parker
    // 0.0016, Fisher alpha 0.218 (four standard errors of 9999 tables).
    const auto pOf = [&](const QString& row) {
        for (const QString& line : out.split('\n'))
            if (line.startsWith(row + "\t")) return line.section('\t', 3, 3).toDouble();
        return -1.0;
    };
    EXPECT_NEAR(pOf("Dominance"), 0.0111, 0.0045);
    EXPECT_NEAR(pOf("Berger-Parker"), 0.0016, 0.0018);
    EXPECT_NEAR(pOf("Fisher alpha"), 0.218, 0.017);
}
