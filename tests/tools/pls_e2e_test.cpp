// Two-block partial least squares through the test driver on Anderson's iris measurements
// (Fisher 1936; R's datasets::iris): the sepal measurements against the petal measurements.
// Expected values: svd(cov(X1, X2)) in R, tests/analyses/multivariate/pls_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using PlsEndToEnd = VornTest;

TEST_F(PlsEndToEnd, IrisSepalAgainstPetal) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/iris.dat", "--select", "A1:D150", "--answer", "2",
                   "--command", "Multivariate>Ordination>Partial Least Squares (PLS)"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n1\t1.4191\t99.994\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n2\t0.010701\t0.0056857\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scatter plot\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Loadings plot\ngraph: ")) << out.toStdString();
}
