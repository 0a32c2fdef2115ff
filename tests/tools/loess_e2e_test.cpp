// End to end: the LOESS window through the test driver on Ezekiel's stopping distances of cars
// (Ezekiel 1930, Methods of Correlation Analysis; R's datasets::cars; tests/data/cars.tsv).
// Reference: lowess(cars$speed, cars$dist, f = 0.2, iter = 2, delta = 0)$y in
// R 4.2: 6.0304013135880581 at speed 4, 93.102570401293264 at speed 25.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, LoessSmoothOfCars) {
    const PlotRun r = drivePlot({"--paste", plotData("cars.tsv"), "--select", "A1:B50", "--command",
                                 "Model>LOESS smoothing"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: speed", "graph y axis: dist"}));
    EXPECT_TRUE(r.full.contains("\t4\t2\t6.03040131358806")) << r.full.toStdString();
    EXPECT_TRUE(r.full.contains("\t25\t85\t93.10257040129")) << r.full.toStdString();
}

// The bootstrap band from the program's first random numbers: each replicate is the observed
// distance plus a centred residual drawn with replacement. Reference:
// tests/analyses/fitting/loess_bootstrap_reference.py; the first listed point is row 2 (speed 4).
TEST_F(PlotE2eTest, LoessBootstrapBandOfCars) {
    const PlotRun r = drivePlot({"--paste", plotData("cars.tsv"), "--select", "A1:B50", "--command",
                                 "Model>LOESS smoothing", "--set", "bootCheck=1"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(
        r.full.contains("\t4\t10\t6.03040131358806\t3.96959868641194\t-12.9720482912572\t"
                        "21.7525570839428"))
        << r.full.toStdString();
}
