// End to end: the smoothing spline window through the test driver on the motorcycle impact data
// (Silverman 1985, J. R. Statist. Soc. B 47: head acceleration against time after impact; R's
// MASS::mcycle; tests/data/mcycle.tsv): 133 rows at 94 distinct times, s(y) = 0.1 sd(accel),
// factor 1 (S = 94). Reference: deboor_e2e_reference.R beside this file (the same minimisation
// solved densely for the exact bound; the window meets S within 1 %).
#include <QRegularExpression>

#include "plote2ekit.h"

TEST_F(PlotE2eTest, SmoothingSplineOfMotorcycleData) {
    const PlotRun r = drivePlot({"--paste", plotData("mcycle.tsv"), "--select", "A1:B133",
                                 "--command", "Model>Smoothing spline"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: times", "graph y axis: accel"}));
    struct Row {
        const char* row;
        double x, ys;
    };
    const Row rows[] = {{"1", 2.4, -0.0091723885543519307},
                        {"22", 14.6, -11.65059045795565},
                        {"63", 21.4, -105.81285123261387},
                        {"91", 30.2, 36.705367185620666},
                        {"133", 57.6, 10.693300759505883}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.row);
        const QRegularExpression re(
            QString("\n%1\t%2\t[^\t]*\t([^\t]*)\t4.8322\t").arg(w.row).arg(w.x));
        const QRegularExpressionMatch m = re.match(r.full);
        ASSERT_TRUE(m.hasMatch()) << r.full.toStdString();
        // 5 significant digits; within 2 % of s(y) of the exact-S solution.
        EXPECT_NEAR(m.captured(1).toDouble(), w.ys, 0.1) << m.captured(0).toStdString();
    }
}
