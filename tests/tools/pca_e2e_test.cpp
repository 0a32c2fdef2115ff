// Principal components through the test driver, on Anderson's iris measurements (Fisher 1936;
// R's datasets::iris, tests/data/iris.tsv): the menu command on the four measurements, then
// the correlation matrix by its combo box and Recompute. Expected values: prcomp in R
// (tests/analyses/multivariate/pca_reference.R), written as the grids write them.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString irisPath = QStringLiteral(VORN_TEST_DATA) + "/iris.tsv";

QString runPca(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(QStringList{"--paste", irisPath, "--select", "A1:D150", "--command",
                                         "Multivariate>Ordination>Principal components (PCA)"} +
                                 extra,
                             stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

}  // namespace

using PcaEndToEnd = VornTest;

TEST_F(PcaEndToEnd, IrisOnCovarianceAndCorrelationMatrices) {
    const QString cov = runPca({});
    EXPECT_FALSE(cov.contains("ERROR")) << cov.toStdString();
    EXPECT_TRUE(
        cov.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                     "1\t4.22824\t92.462\n2\t0.242671\t5.3066\n3\t0.0782095\t1.7103\n"
                     "4\t0.0238351\t0.52122\n"))
        << cov.toStdString();
    // Scores of flower 1 and loadings of petal length.
    EXPECT_TRUE(cov.contains("\n1\t-2.6841\t0.3194\t-0.027915\t0.0022624\n")) << cov.toStdString();
    EXPECT_TRUE(cov.contains("\nPetal.Length\t0.85667\t-0.17337\t0.076236\t-0.47984\n"))
        << cov.toStdString();
    for (const char* page :
         {"=== Scatter plot\ngraph: ", "=== Loadings plot\ngraph: ", "=== Scree plot\ngraph: "})
        EXPECT_TRUE(cov.contains(page)) << page;

    const QString cor = runPca({"--set", "matrixCombo=Correlation", "--click", "recomputeButton"});
    EXPECT_TRUE(
        cor.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                     "1\t2.9185\t72.962\n2\t0.91403\t22.851\n3\t0.146757\t3.6689\n"
                     "4\t0.0207148\t0.51787\n"))
        << cor.toStdString();
}
