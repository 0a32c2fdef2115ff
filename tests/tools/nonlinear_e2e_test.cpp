// End to end: the nonlinear fit window through the test driver on NIST's Rat42 (Ratkowsky 1983,
// pasture yield against growing time; NIST Statistical Reference Datasets, nonlinear regression,
// higher difficulty; tests/data/rat42.tsv). NIST's model y = b1 / (1 + exp(b2 - b3 x)) is the
// logistic a / (1 + b exp(-c x)) with a = b1, b = exp(b2), c = b3; the certified values
// b1 = 7.2462237576E+01, b2 = 2.6180768402E+00, b3 = 6.7359200066E-02 give a = 72.462,
// b = 13.709, c = 0.067359 at five digits, and the certified residual sum of squares
// 8.0565229338 the Akaike value 2*3 + 8.0565229338 + 2*3*4/(9 - 3 - 1) = 18.857.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, NonlinearLogisticFitOfRat42) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("rat42.tsv"), "--select", "A1:B9", "--command",
                                 "Model>Nonlinear fit", "--set", "TMSFMXTableView1=Logistic",
                                 "--set", "confCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(),
              QStringList({"graph title: y = 72.462 / (1 + 13.709*exp(-0.067359x))"}));
    const QStringList lines = r.fullLines();
    for (const char* line : {"label: aLabel: 72.462", "label: bLabel: 13.709",
                             "label: cLabel: 0.067359", "label: aicLabel: 18.857"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << r.full.toStdString();
    // The bootstrap intervals (random: their presence and form).
    for (const char* name : {"aconfLabel", "bconfLabel", "cconfLabel"}) {
        const QStringList found = lines.filter(QString("label: ") + name + ": (");
        EXPECT_EQ(found.size(), 1) << name;
    }
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains(">y = 72.462 / (1 + 13.709*exp(-0.067359x))</text>"));
    // The ticks from 0 over the growing times (9 to 79) and over the yields (8.93 to 67.08) and
    // the curve.
    const QStringList ticks = {"0", "8", "16", "24", "32", "40", "48", "56", "64", "72", "80"};
    EXPECT_EQ(svgTexts(svg, "middle"),
              ticks + QStringList{"y = 72.462 / (1 + 13.709*exp(-0.067359x))"});
    EXPECT_EQ(svgTexts(svg, "end"), ticks);
}

// Fisher's irises (R's datasets::iris, tests/data/iris.tsv), sepal width on sepal length, the
// exponential: the fit at the least-squares optimum, a 7.95684238774, b -0.767229162859,
// c 2.94924745383, RSS 27.708249052 (R: the root of the profile's derivative in b,
// tests/analyses/fitting/nonlinear_frames_test.cpp), so the Akaike value
// 2*3 + 27.708249052 + 2*3*4/(150 - 3 - 1) = 33.873. The minimiser's own stop, in the flat valley
// about it, would show a 7.9569.
TEST_F(PlotE2eTest, NonlinearExponentialOfIrisSepals) {
    const PlotRun r =
        drivePlot({"--paste", plotData("iris.tsv"), "--select", "A1:B150", "--command",
                   "Model>Nonlinear fit", "--set", "TMSFMXTableView1=Exponential"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.graphTexts(), QStringList({"graph title: y = 7.9568*exp(-0.76723x) + 2.9492"}));
    const QStringList lines = r.fullLines();
    for (const char* line : {"label: aLabel: 7.9568", "label: bLabel: -0.76723",
                             "label: cLabel: 2.9492", "label: aicLabel: 33.873"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << r.full.toStdString();
}
