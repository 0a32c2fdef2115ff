// End to end through the driver: the similarity matrix and principal coordinates of the whole
// dune meadow table (vegan's dune: 20 sites x 30 species; Jongman, ter Braak & van Tongeren
// 1987), pasted, selected and run from the menus. References from R:
//   1 - as.matrix(vegdist(dune, "bray"))[1, 2] = 0.533333333
//   p <- cmdscale(vegdist(dune, "bray"), k = 19, eig = TRUE)
//   p$eig[1:2] = 1.716266 1.022398; 100 * p$eig / sum(abs(p$eig)) = 35.10557 20.91276
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString drive(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = runDriver(args, o, e);
    return QString("exit=%1\n").arg(rc) + out + err;
}

const QString dune = QString(VORN_TEST_DATA) + "/dune.tsv";

}  // namespace

using MultivariateEndToEnd = VornTest;

TEST_F(MultivariateEndToEnd, BrayCurtisSimilarityMatrixOfTheDuneTable) {
    const QString out =
        drive({"--paste", dune, "--select", "A1:AD20", "--command",
               "Multivariate>Similarity and distance indices", "--set", "corrCombo=Bray-Curtis"});
    EXPECT_TRUE(out.startsWith("exit=0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n1\t1\t0.53333333\t")) << out.toStdString();
}

TEST_F(MultivariateEndToEnd, PrincipalCoordinatesOfTheDuneTable) {
    const QString out = drive({"--paste", dune, "--select", "A1:AD20", "--command",
                               "Multivariate>Ordination>Principal coordinates (PCoA)", "--set",
                               "corrCombo=Bray-Curtis", "--click", "recomputeButton"});
    EXPECT_TRUE(out.startsWith("exit=0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("1\t1.7163\t35.106")) << out.toStdString();
    EXPECT_TRUE(out.contains("2\t1.0224\t20.913")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scatter plot")) << out.toStdString();
}

TEST_F(MultivariateEndToEnd, NonMetricScalingOfTheDuneTable) {
    const QString out = drive({"--paste", dune, "--select", "A1:AD20", "--command",
                               "Multivariate>Ordination>Non-metric MDS", "--set",
                               "corrCombo=Bray-Curtis", "--click", "recomputeButton"});
    EXPECT_TRUE(out.startsWith("exit=0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Scores\nName\tAxis 1\tAxis 2\n1\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Shepard plot\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("\ngraph x axis: Target rank\ngraph y axis: Obtained rank\n"))
        << out.toStdString();
}
