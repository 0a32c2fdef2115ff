// Summary statistics through the test driver on the first seven sepal lengths of Anderson's
// iris flowers (Fisher 1936; R's datasets::iris, tests/data/iris.tsv): BCa intervals of 999
// replicates from the generator as the main window seeds it. 57 replicate means equal the mean
// 4.9 from other values; they are ties, not replicates below it. Expected limits in exact
// arithmetic on the same draws: tests/analyses/univariate/unisummary_bca_ties.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using UnisummaryEndToEnd = VornTest;

TEST_F(UnisummaryEndToEnd, BcaOfSepalLengthsCountsTiesAsTies) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/iris.tsv", "--select",
                              "A1:A7", "--command", "Univariate>Summary statistics", "--set",
                              "bootComb=BCa", "--set", "bootnEdit=999", "--set", "bootCheck=1"},
                             stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nSum\t34.3\t32.9\t35.8\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nMean\t4.9\t4.7\t5.114286\n")) << out.toStdString();
}

// The first eight sepal lengths of the iris flowers (tests/data/iris.tsv) in units of 1E-307 cm
// (tests/data/iris_sepal_length_e307.tsv): the coefficient of variation does not depend on the
// unit (R: x <- iris$Sepal.Length[1:8]; 100 * sd(x) / mean(x) is 5.5946588), though 100 s
// passes the double range. The sum (3.93E308) and the variance lie beyond it: "?" without an
// interval.
TEST_F(UnisummaryEndToEnd, CoefficientOfVariationOfValuesNearTheLargestDouble) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/iris_sepal_length_e307.tsv",
                   "--select", "A1:A8", "--command", "Univariate>Summary statistics", "--set",
                   "bootComb=BCa", "--set", "bootnEdit=999", "--set", "bootCheck=1"},
                  stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nCoeff. var\t5.594659\t")) << out.toStdString();
    EXPECT_FALSE(out.contains("\nCoeff. var\t5.594659\t?")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nSum\t?\t?\t?\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nVariance\t?\t?\t?\n")) << out.toStdString();
}
