// End to end: the nonlinear fit window through the test driver on NIST's Rat42 (Ratkowsky 1983,
// pasture yield against growing time; NIST Statistical Reference Datasets, nonlinear regression,
// higher difficulty; tests/data/rat42.tsv). NIST's model y = b1 / (1 + exp(b2 - b3 x)) is the
// logistic a / (1 + b exp(-c x)) with a = b1, b = exp(b2), c = b3; the certified values
// b1 = 7.2462237576E+01, b2 = 2.6180768402E+00, b3 = 6.7359200066E-02 give a = 72.462,
// b = 13.709, c = 0.067359 at the five digits of the graph's title.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, NonlinearLogisticFitOfRat42) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("rat42.tsv"), "--select", "A1:B9", "--command",
                                 "Model>Nonlinear fit", "--click", "fit_logistic", "--set",
                                 "confCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    // The curve, the two lines of the bootstrap band, nine points and their nine labels.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 21 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains(">y = 72.462 / (1 + 13.709*exp(-0.067359x))</text>"));
}
