// End to end: the LOESS window through the test driver on Ezekiel's stopping distances of cars
// (Ezekiel 1930, Methods of Correlation Analysis; R's datasets::cars; tests/data/cars.tsv).
// Reference: lowess(cars$speed, cars$dist, f = 0.2, iter = 2, delta = 0)$y in
// R 4.2: 6.0304013135880581 at speed 4, 93.102570401293264 at speed 25.
#include "plote2ekit.h"

namespace {

// The numbers of the grid row that starts with prefix (the row name, x and y), after them; the
// grid writes 15 significant digits, so they are compared within a few units of the 15th.
QList<double> rowNumbers(const PlotRun& r, const QString& prefix) {
    QList<double> v;
    for (const QString& line : r.fullLines())
        if (line.startsWith(prefix)) {
            for (const QString& cell : line.mid(prefix.size()).split('\t')) v << cell.toDouble();
            break;
        }
    return v;
}

void expectNumbers(const QList<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), qsizetype(want.size()));
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[qsizetype(k)], want[k], 1e-13 * std::fabs(want[k])) << "cell " << k + 1;
}

}  // namespace

TEST_F(PlotE2eTest, LoessSmoothOfCars) {
    const PlotRun r = drivePlot({"--paste", plotData("cars.tsv"), "--select", "A1:B50", "--command",
                                 "Model>LOESS smoothing"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: speed", "graph y axis: dist"}));
    expectNumbers(rowNumbers(r, "1\t4\t2\t"), {6.0304013135880581, 2 - 6.0304013135880581});
    expectNumbers(rowNumbers(r, "50\t25\t85\t"), {93.102570401293264, 85 - 93.102570401293264});
}

// The bootstrap band from the program's first random numbers: each replicate is the observed
// distance plus a centred residual drawn with replacement. Reference:
// tests/analyses/fitting/loess_bootstrap_reference.py; the first listed point is row 2 (speed 4).
TEST_F(PlotE2eTest, LoessBootstrapBandOfCars) {
    const PlotRun r = drivePlot({"--paste", plotData("cars.tsv"), "--select", "A1:B50", "--command",
                                 "Model>LOESS smoothing", "--set", "bootCheck=1"});
    EXPECT_EQ(r.rc, 0);
    expectNumbers(rowNumbers(r, "2\t4\t10\t"),
                  {6.03040131358806, 3.96959868641194, -12.9720482912572, 21.7525570839428});
}
