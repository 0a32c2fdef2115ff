// Constrained optimization through the test driver on tests/data/strat/sections.tsv: four taxa
// in four sections that agree with one composite order (a FAD, b FAD, a LAD, c FAD, d FAD,
// b LAD, c LAD, d LAD), three of them lacking a taxon, and a fifth section without levels.
// S4 holds every event, so that order is the one sequence of penalty 0.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ConopEndToEnd = VornTest;

TEST_F(ConopEndToEnd, AgreeingSectionsReachZeroPenalty) {
    QString out;
    QTextStream stream(&out);
    const QString path = QStringLiteral(VORN_TEST_DATA) + "/strat/sections.tsv";
    const int rc = runDriver(
        {"--paste", path, "--select", "all", "--command", "Stratigraphy>Constrained optimization",
         "--set", "coolstepsEdit=100", "--click", "goButton"},
        stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("WARNING: I>TWOSPC\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: penaltyLabel: 0   \n")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Composite ranges\nTaxon\tFAD\tLAD\naF\t1\t3\nbF\t2\t6\ncF\t4\t7\n"
                     "dF\t5\t8\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Optimization history\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("graph category: dF")) << out.toStdString();
}
