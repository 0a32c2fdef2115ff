// XY graphs of the Old Faithful data (R's datasets::faithful: eruption duration against waiting
// time, 272 eruptions; range(faithful$eruptions) 1.6 5.1, range(faithful$waiting) 43 96, and
// the convex hull through 10 of them, length(chull(faithful))), and of the iris species means with
// their standard deviations as error bars (Fisher 1936, R's datasets::iris aggregated by species).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, XYGraphOfOldFaithful) {
    QTemporaryDir dir;
    const PlotRun r =
        drivePlot({"--paste", plotData("faithful.tsv"), "--select", "A1:B272", "--command",
                   "Plot>XY graph", "--set", "convexCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: eruptions", "graph y axis: waiting"}));
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    // The ticks over the data: 1.6 to 5.1 minutes of eruption, 43 to 96 minutes of waiting.
    EXPECT_EQ(svgTexts(svg, "middle"), QStringList({"1.6", "2.0", "2.4", "2.8", "3.2", "3.6", "4.0",
                                                    "4.4", "4.8", "eruptions"}));
    EXPECT_EQ(svgTexts(svg, "end"),
              QStringList({"42", "48", "54", "60", "66", "72", "78", "84", "90", "96"}));
    EXPECT_EQ(svg.count("<circle "), 272);  // a dot per eruption
    // The hull as one closed path: its 10 corners and the first again.
    const QRegularExpression hull("<path d=\"M ([^\"]*)\"");
    ASSERT_EQ(svg.count("<path "), 1);
    const QStringList xy = hull.match(svg).captured(1).remove("L ").split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(xy.size(), 2 * 11);
}

TEST_F(PlotE2eTest, XYGraphWithErrorBarsOfIrisMeans) {
    const PlotRun r = drivePlot({"--paste", plotData("iris_means.tsv"), "--select", "A1:D3",
                                 "--command", "Plot>XY with error bars", "--set", "labelsCheck=1"});
    EXPECT_EQ(r.rc, 0);
    // The species' names beside their points, on the axes of the two means' columns.
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(),
              QStringList({"graph text: setosa", "graph text: versicolor", "graph text: virginica",
                           "graph x axis: Sepal.Length", "graph y axis: Petal.Length"}));
}
