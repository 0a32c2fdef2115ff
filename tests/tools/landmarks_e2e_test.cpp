// The landmark windows through the test driver on Procrustes-fitted published landmark data:
// the skulls of 30 female and 29 male gorillas (O'Higgins and Dryden 1993; R package shapes,
// gorf.dat and gorm.dat; tests/data/gorilla_procrustes.dat, made by gorilla_procrustes.R) and
// of 9 female and 9 male macaques in 3-D (shapes, macf.dat and macm.dat;
// tests/data/macaques_procrustes.dat, made by macaques_procrustes.R). Expected eigenvalues and
// percentages: prcomp on the fitted coordinates in those scripts; regression coefficients: lm
// (tests/analyses/geometry/landlinreg_reference.R).
#include <QTextStream>

#include "core/random.h"
#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString landmarksDrive(const QStringList& args) {
    QString out;
    QTextStream stream(&out);
    const int rc = runDriver(args, stream);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

const QString gorillas = QStringLiteral(VORN_TEST_DATA) + "/gorilla_procrustes.dat";
const QString macaques = QStringLiteral(VORN_TEST_DATA) + "/macaques_procrustes.dat";

}  // namespace

using LandmarksEndToEnd = VornTest;

TEST_F(LandmarksEndToEnd, GorillaRelativeWarpsAgainstPrcomp) {
    const QString out =
        landmarksDrive({"--open", gorillas, "--select", "B1:R59", "--command",
                        "Geometry>Landmarks (2D)>PCA (relative warps)", "--set", "biplotCheck=1"});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                     "1\t96.2858\t45.931\n2\t35.459\t16.915\n3\t22.2374\t10.608\n"
                     "4\t13.2293\t6.3107\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Loadings\n\tPC 1\t")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Deformations\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("graph text: y8")) << out.toStdString();  // a biplot label

    // The groups are the sexes: between-group PCA has one component.
    const QString between =
        landmarksDrive({"--open", gorillas, "--select", "B1:R59", "--command",
                        "Geometry>Landmarks (2D)>PCA (relative warps)", "--set",
                        "groupsCombo=Between-group", "--click", "recomputeButton"});
    EXPECT_TRUE(between.contains("=== Summary\nPC\tEigenvalue\t% variance\n1\t115.614\t100\n"))
        << between.toStdString();
}

TEST_F(LandmarksEndToEnd, GorillaThinPlateSpline) {
    const QString out =
        landmarksDrive({"--open", gorillas, "--select", "B1:Q59", "--command",
                        "Geometry>Landmarks (2D)>Thin-plate splines", "--set", "strainCheck=1"});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    // The two principal strains written at each of the 8 landmarks.
    EXPECT_TRUE(out.contains("=== Thin-plate spline\ngraph: ")) << out.toStdString();
    EXPECT_EQ(out.count("\ngraph text: "), 16) << out.toStdString();
    // The principal strains at landmark 1 (landtps_reference.R: 1.111108, 0.889343).
    EXPECT_TRUE(out.contains("graph text: 1.111\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("graph text: 0.889\n")) << out.toStdString();
}

TEST_F(LandmarksEndToEnd, GorillaShapeOnSize) {
    const QString out = landmarksDrive({"--open", gorillas, "--select", "A1:Q59", "--command",
                                        "Geometry>Landmarks (2D)>Linear regression, 1 indep."});
    EXPECT_FALSE(out.contains("ERROR: Zero")) << out.toStdString();
    // lm(x1 ~ CS): slope 0.0876393, intercept -18.4295.
    EXPECT_TRUE(out.contains("label: slopeLabel: 0.087639")) << out.toStdString();
    EXPECT_TRUE(out.contains("label: intLabel: -18.43")) << out.toStdString();
    EXPECT_TRUE(out.contains("R2:\t0.2686")) << out.toStdString();
    EXPECT_TRUE(out.contains("MSE:\t9.75")) << out.toStdString();
    EXPECT_TRUE(out.contains("y1\t0.032379\t0.01245\t120.84\t3.2339\t")) << out.toStdString();

    // The first three landmarks: Wilks' lambda as summary(manova(...)) gives it.
    const QString three = landmarksDrive({"--open", gorillas, "--select", "A1:G59", "--command",
                                          "Geometry>Landmarks (2D)>Linear regression, 1 indep."});
    EXPECT_FALSE(three.contains("ERROR")) << three.toStdString();
    for (const char* text : {"lambda:\t0.2258", "F:\t29.72", "df1:\t6", "df2:\t52", "3.635E-15"})
        EXPECT_TRUE(three.contains(QString::fromUtf8(text))) << text << "\n" << three.toStdString();
}

TEST_F(LandmarksEndToEnd, MacaqueSkullsIn3d) {
    const QString out = landmarksDrive({"--open", macaques, "--select", "A1:V18", "--command",
                                        "Geometry>Landmarks (3D)>PCA (relative warps)"});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nPC\tEigenvalue\t% variance\n"
                     "1\t20.1842\t31.047\n2\t13.0657\t20.098\n3\t9.53696\t14.67\n"
                     "4\t6.89051\t10.599\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("=== Deformations\npicture")) << out.toStdString();
}

// The bootstrap of the 3-D window on the macaque skulls, fewer specimens than coordinates:
// every replicate keeps all 21 axes. Limits of 1000 replicates drawn after rtlRandSeed(5489):
// tests/analyses/multivariate/pca_bootstrap_wide_reference.R.
TEST_F(LandmarksEndToEnd, MacaqueBootstrapMatchesAmongAllAxes) {
    rtlRandSeed(5489);
    const QString out = landmarksDrive({"--open", macaques, "--select", "A1:V18", "--command",
                                        "Geometry>Landmarks (3D)>PCA (relative warps)", "--set",
                                        "bootEdit=1000", "--click", "recomputeButton"});
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nPC\tEigenvalue\t% variance\tEig 2.5%\tEig 97.5%\n"
                     "1\t20.1842\t31.047\t1.6166\t54.373\n"
                     "2\t13.0657\t20.098\t7.7706\t41.047\n"
                     "3\t9.53696\t14.67\t4.1753\t33.64\n"
                     "4\t6.89051\t10.599\t1.643\t26.832\n"
                     "5\t4.05159\t6.2321\t0.60578\t14.129\n"))
        << out.toStdString();
}

// The first landmark of the last three male macaque skulls: a bootstrap replicate that draws one
// skull three times (one in nine do) holds only the rounding residue of its centring, no
// variance, and stops the bootstrap with its message; the summary keeps its two interval
// columns without header and values. Eigenvalues from prcomp on those coordinates
// (macaques_procrustes.R's fit, rows 16 to 18, x1 y1 z1): 3.262744247 and 0.3393356976,
// 90.57945124 % and 9.420548761 %.
TEST_F(LandmarksEndToEnd, MacaqueReplicateOfOneSkullHasNoVariance) {
    rtlRandSeed(5489);
    const QString out = landmarksDrive({"--open", macaques, "--select", "A16:C18", "--command",
                                        "Geometry>Landmarks (3D)>PCA (relative warps)", "--set",
                                        "bootEdit=100", "--click", "recomputeButton"});
    EXPECT_TRUE(out.contains("ERROR: Total variance is zero in bootstrap replicate\n"))
        << out.toStdString();
    EXPECT_TRUE(
        out.contains("=== Summary\nPC\tEigenvalue\t% variance\t\t\n"
                     "1\t3.26274\t90.579\t\t\n2\t0.339336\t9.4205\t\t\n"))
        << out.toStdString();
}
