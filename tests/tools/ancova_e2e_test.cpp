// End to end: the one-way ANCOVA window through the test driver on Anderson's irises (Fisher
// 1936; R's datasets::iris; tests/data/iris_sepals_by_species.tsv: sepal length and width of
// each species as column pairs): sepal width adjusted for sepal length. Reference:
// tests/analyses/univariate/ancova_reference.R (anova of nested linear models).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, AncovaOfIrisSepals) {
    const PlotRun r = drivePlot({"--paste", plotData("iris_sepals_by_species.tsv"), "--select",
                                 "A1:F50", "--command", "Univariate>One-way ANCOVA"});
    EXPECT_EQ(r.rc, 0);
    const QString& out = r.full;
    EXPECT_TRUE(out.contains("Adj. mean:\t15.7225\t2\t7.86126\t94.13\t5.489E-27"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("Adj. error:\t12.1931\t146\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("Adj. total:\t27.9157\t148")) << out.toStdString();
    EXPECT_TRUE(out.contains("F :\t10.2\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("p (same)\t0.0000719")) << out.toStdString();
    EXPECT_TRUE(out.contains("setosa_width\t3.428\t3.721\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("virginica_width\t2.974\t2.7135\t")) << out.toStdString();
    // The plot page between the report and the groups' table.
    EXPECT_TRUE(r.out.contains("\n=== Plot\n=== Groups\n")) << r.out.toStdString();
}
