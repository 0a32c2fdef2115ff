// EFA PCA through the test driver, on the 76 T2 vertebra outlines of the mouse data of Dryden
// and Mardia (R package shapes, data(mice); tests/data/mouse_t2_outlines.tsv). Expected
// eigenvalues: prcomp on coefficients from Kuhl and Giardina's sums in
// tests/data/mouse_t2_efapca.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

const QString efapcaMicePath = QStringLiteral(VORN_TEST_DATA) + "/mouse_t2_outlines.tsv";

// The extra options are placed after the command, so they act on the window it has opened. A wrong
// exit code is reported but doesn't stop the test, so the caller's checks still run on whatever
// was printed.
QString runEfaPca(const QStringList& extra) {
    QString out;
    QTextStream stream(&out);
    const int rc =
        runDriver(QStringList{"--paste", efapcaMicePath, "--select", "A1:DP76", "--command",
                              "Geometry>Elliptic Fourier (2D outlines)>EFA PCA"} +
                      extra,
                  stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

}  // namespace

using EfaPcaEndToEnd = VornTest;

TEST_F(EfaPcaEndToEnd, MouseVertebraOutlinesAgainstPrcomp) {
    const QString out = runEfaPca({"--click", "recomputeButton"});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    // The percentages are shares of the total variance: 1.87932 at 98.252 % gives a total of about
    // 1.913, and 0.0199693 of that is 1.044 %.
    EXPECT_TRUE(
        out.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                     "1\t1.87932\t98.252\n2\t0.0199693\t1.044\n3\t0.00627843\t0.32824\n"
                     "4\t0.00274813\t0.14367\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Loadings\n\tPC 1\t")) << out.toStdString();
    // The leading line break ties the name to the start of a row, so it can't match inside another
    // line.
    EXPECT_TRUE(out.contains("\ncosx 1\t")) << out.toStdString();
    for (const char* page :
         {"=== Scatter plot\ngraph: ", "\ngraph x axis: Component 1\ngraph y axis: Component 2\n",
          "=== Deformations\ngraph: ", "=== Scree plot\ngraph: ",
          "\ngraph x axis: Component\ngraph y axis: Eigenvalue %\n"})
        EXPECT_TRUE(out.contains(page)) << page;

    // The value is set before the click, so that the recomputation uses it. With 4 the total
    // variance drops to about 1.906, and every eigenvalue checked differs from the first run.
    const QString four = runEfaPca({"--set", "modesSpin=4", "--click", "recomputeButton"});
    EXPECT_TRUE(
        four.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                      "1\t1.87482\t98.365\n2\t0.0198002\t1.0388\n3\t0.00590545\t0.30984\n"
                      "4\t0.00240003\t0.12592\n"))
        << four.toStdString();
}
