// Bar chart and box plot of the four measurements of Fisher's iris data (R's datasets::iris).
// With rounded ranks the quartiles of sepal width are 2.8 and 3.3, and four widths lie beyond
// 1.5 IQR; the other measurements have none (R: the ranks 0.25 * 151 and 0.75 * 151 rounded).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, BarChartAndBoxPlotOfIris) {
    PlotRun r = drivePlot({"--paste", plotData("iris.tsv"), "--select", "A1:D150", "--command",
                           "Plot>Barchart/Boxplot"});
    EXPECT_EQ(r.rc, 0);
    // Four bars, each with a standard-error whisker and two caps.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 16 objects\n");
    r = drivePlot({"--paste", plotData("iris.tsv"), "--select", "A1:D150", "--command",
                   "Plot>Barchart/Boxplot", "--set", "typeComboBox=Box plot", "--set",
                   "outlierCheck=1"});
    EXPECT_EQ(r.rc, 0);
    // Per measurement five lines and a box, and the four outlying sepal widths.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 28 objects\n");
}
