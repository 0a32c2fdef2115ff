// Bar chart and box plot (with outliers) of the four measurements of Fisher's iris data (R's
// datasets::iris): a bar or box per selected column. The quartiles and fences are checked in
// tests/core/plotstats_test.cpp.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, BarChartAndBoxPlotOfIris) {
    PlotRun r = drivePlot({"--paste", plotData("iris.tsv"), "--select", "A1:D150", "--command",
                           "Plot>Barchart/Boxplot"});
    EXPECT_EQ(r.rc, 0);
    // A bar per measurement, under its column's name.
    const QStringList names = {"graph category: Sepal.Length", "graph category: Sepal.Width",
                               "graph category: Petal.Length", "graph category: Petal.Width"};
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), names);
    r = drivePlot({"--paste", plotData("iris.tsv"), "--select", "A1:D150", "--command",
                   "Plot>Barchart/Boxplot", "--set", "typeComboBox=Box plot", "--set",
                   "outlierCheck=1"});
    EXPECT_EQ(r.rc, 0);
    // A box per measurement.
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), names);
}
