// End to end through the driver: the reports' rows at their window's size keep together. The
// repeated-measures window on Hollander & Wolfe's (1973, p. 140) times of 22 players rounding
// first base by three methods (R's example data of friedman.test): its Between-groups row reaches
// the tab stop at 500 pixels of a window 562 pixels wide.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ReportRowsEndToEnd = VornTest;

TEST_F(ReportRowsEndToEnd, RepeatedMeasuresRowsKeepTogether) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/roundingtimes.tsv", "--select", "A1:C22", "--command",
         "Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "--check-reports"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* report : {"report fit: Repeated-measures ANOVA: anova_HTMLText: page ",
                               "report fit: Friedman test: friedman_HTMLText: page "}) {
        const qsizetype at = out.indexOf(report);
        ASSERT_GE(at, 0) << report << "\n" << out.toStdString();
        const QString line = out.mid(at, out.indexOf('\n', at) - at);
        EXPECT_TRUE(line.contains("; 0 broken rows,")) << line.toStdString();
        EXPECT_TRUE(line.endsWith(", 0 out of reach")) << line.toStdString();
    }
    EXPECT_FALSE(out.contains("broken row:")) << out.toStdString();
    // The row as Copy gives it, one line.
    EXPECT_TRUE(out.contains("\nBetween groups:\t0.0937121\t2\t0.0468561\t6.288\t0.004084\n"));
}
