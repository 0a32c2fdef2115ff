// The surface plot through the menu: the mesh of a small matrix fitted into its box (heights
// worked out by hand from the fitting rule), box scales, exaggeration, the camera, styles, bad
// selections and the JPG picture.
#include <QComboBox>
#include <QImageReader>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>

#include "analyses/plots/surfaceUnit.h"
#include "plotwindowkit.h"

namespace {

class SurfaceTest : public PlotWindowTest {
protected:
    TsurfaceForm* runSurface(const QString& range) {
        return run<TsurfaceForm>("Plot>Surface plot", range);
    }
};

}  // namespace

TEST_F(SurfaceTest, OneCellWithOneRaisedCorner) {
    fill("\tA\tB\nr1\t0\t0\nr2\t0\t1\n");
    TsurfaceForm* w = runSurface("A1:B2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->meshVertices.size(), 4u);
    ASSERT_EQ(w->meshTriangles.size(), 2u);
    EXPECT_EQ(w->meshTriangles[0], (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(w->meshTriangles[1], (std::array<int, 3>{3, 0, 1}));
    // Fitted into the 40 x 19 x 40 box: the value 1 (cell r2, c2, vertex 2) at the top (y = -9.5,
    // the scene's y is down), the zeros at the bottom; the corners at ±20.
    EXPECT_DOUBLE_EQ(w->meshVertices[2].y, -9.5);
    EXPECT_DOUBLE_EQ(w->meshVertices[0].y, 9.5);
    EXPECT_DOUBLE_EQ(w->meshVertices[0].x, -20);
    EXPECT_DOUBLE_EQ(w->meshVertices[2].z, 20);
    EXPECT_DOUBLE_EQ(w->meshTexture[2], 1);
    EXPECT_DOUBLE_EQ(w->meshTexture[0], 0);
}

TEST_F(SurfaceTest, BoxScalesFollowTheMatrixShape) {
    QString tsv = "\tA\tB\tC\tD\tE\n";
    for (int r = 1; r <= 10; ++r) tsv += QString("r%1\t1\t2\t3\t4\t%2\n").arg(r).arg(r);
    fill(tsv);
    TsurfaceForm* w = runSurface("A1:E10");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->xscale, 40);
    EXPECT_EQ(w->zscale, 20);
    EXPECT_EQ(w->meshTriangles.size(), 2u * 9 * 4);
    // Exaggeration 2: the surface 38 high.
    w->exaTrack->setValue(20);
    EXPECT_EQ(w->exag, 2);
    double lo = 1e9, hi = -1e9;
    for (const Vec3& v : w->meshVertices) {
        lo = std::min(lo, v.y * w->exag);
        hi = std::max(hi, v.y * w->exag);
    }
    EXPECT_DOUBLE_EQ(hi - lo, 38);
}

TEST_F(SurfaceTest, FlatDataAndMissingCells) {
    fill("\tA\tB\tC\nr1\t5\t5\t5\nr2\t5\t5\t5\n");
    TsurfaceForm* w = runSurface("A1:C2");
    ASSERT_NE(w, nullptr);
    for (const Vec3& v : w->meshVertices) EXPECT_EQ(v.y, 0);  // flat, in the middle
    for (double t : w->meshTexture) EXPECT_TRUE(std::isfinite(t));

    fill("\tA\tB\tC\nr1\t1\t2\t3\nr2\t4\t?\t6\nr3\t7\t8\t9\n");
    w = runSurface("A1:C3");
    ASSERT_NE(w, nullptr);
    // Every cell touches the missing middle value: nothing is drawn, nothing rises to its code.
    EXPECT_TRUE(w->meshTriangles.empty());
}

TEST_F(SurfaceTest, CameraAndStyles) {
    fill("\tA\tB\nr1\t0\t1\nr2\t2\t3\n");
    TsurfaceForm* w = runSurface("A1:B2");
    ASSERT_NE(w, nullptr);
    w->eleTrack->setValue(90);
    for (int azimuth : {0, 77}) {
        w->AziDial->setValue(azimuth);
        const Vec3 c = w->viewport->scene.camera.position;
        EXPECT_NEAR(c.x, 0, 1e-12);
        EXPECT_NEAR(c.y, -80, 1e-12);
        EXPECT_NEAR(c.z, 0, 1e-12);
    }
    w->eleTrack->setValue(45);
    const QImage colored = w->viewport->screenshot();
    w->shadingCombo->setCurrentIndex(1);  // lit grey
    const auto polys = w->viewport->scene.project(QSize(300, 300));
    ASSERT_FALSE(polys.empty());
    for (const auto& p : polys) {
        const QRgb c = p.color;
        EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
    }
    EXPECT_NE(w->viewport->screenshot(), colored);
}

TEST_F(SurfaceTest, BadSelectionAndJpg) {
    fill("\tA\tB\nr1\t0\t1\nr2\t2\t3\n");
    dialogs().clear();
    runSurface("A1:A2");
    EXPECT_EQ(dialogs().errors(), QStringList{"Need at least 2 rows and 2 columns"});
    TsurfaceForm* w = runSurface("A1:B2");
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    dialogs().answer(dir.filePath("surface.jpg"));
    w->savejpgButtonClick();
    QImageReader reader(dir.filePath("surface.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
}

// Values at both ends of the double range: the heights come out as for any other range (the
// lowest at the bottom of the box, 0 in the middle, the highest at the top), with no undefined
// heights or colours.
TEST_F(SurfaceTest, ValuesNearTheEndsOfTheDoubleRange) {
    fill("\tA\tB\nr1\t-1E308\t0\nr2\t0\t1E308\n");
    TsurfaceForm* w = runSurface("A1:B2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_EQ(w->meshVertices.size(), 4u);
    // Vertex 0 is cell r1, c1; 1 is r2, c1; 2 is r2, c2; 3 is r1, c2. The fitted box is 19 high.
    EXPECT_DOUBLE_EQ(w->meshVertices[0].y, 9.5);
    EXPECT_DOUBLE_EQ(w->meshVertices[1].y, 0);
    EXPECT_DOUBLE_EQ(w->meshVertices[2].y, -9.5);
    EXPECT_DOUBLE_EQ(w->meshVertices[3].y, 0);
    EXPECT_EQ(w->meshTexture, (std::vector<double>{0, 0.5, 1, 0.5}));
    for (const auto& p : w->viewport->scene.project(w->viewport->size()))
        for (const QPointF& q : p.points) ASSERT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()));
}
