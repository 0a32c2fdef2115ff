// EFA common allometric component through the test driver, on the 76 T2 vertebra outlines of
// the mouse data of Dryden and Mardia (R package shapes, data(mice);
// tests/data/mouse_t2_outlines.tsv), all outlines one group. Expected values:
// tests/data/mouse_t2_efacac.R (the definitions written out in R, prcomp of the residual).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using EfaCacEndToEnd = VornTest;

TEST_F(EfaCacEndToEnd, MouseVertebraOutlines) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver({"--paste", QStringLiteral(VORN_TEST_DATA) + "/mouse_t2_outlines.tsv",
                              "--select", "A1:DP76", "--command",
                              "Geometry>Elliptic Fourier (2D outlines)>EFA Common Allom. Component",
                              "--click", "recomputeButton"},
                             stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nRSC\tEigenvalue\t% variance\n"
                     "1\t0.0778961\t83.688\n2\t0.00678839\t7.2932\n"
                     "3\t0.00327766\t3.5214\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scores\n\tCAC\tRSC 1\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nc1\t1.4951\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nc2\t1.6402\t")) << out.toStdString();
    for (const char* page : {"=== Scatter plot\ngraph: ",
                             "\ngraph x axis: Commmon Allometric Component\ngraph y axis: Residual "
                             "Shape Component 1\n",
                             "=== Deformations\ngraph: "})
        EXPECT_TRUE(out.contains(page)) << page << "\n" << out.toStdString();
}
