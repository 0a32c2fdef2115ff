// The 3-D landmark PCA window through its menu command: the view (spheres, sticks, arrow heads
// and axes, rebuilt by each computation), the columns beyond whole landmarks, the camera from
// its controls, the JPG export and the size error.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

#include "analyses/geometry/landPCA3DUnit.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/arcdial.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "support/mainkit.h"

namespace {

const char* const landPCA3DMenuPath = "Geometry>Landmarks (3D)>PCA (relative warps)";

// Five specimens of three 3-D landmarks and one extra column.
const char* const shapes =
    "\tx1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tw\n"
    "a\t0\t0\t0\t10\t0\t0\t0\t10\t5\t1\n"
    "b\t1\t0\t0\t11\t1\t0\t0\t9\t6\t2\n"
    "c\t0\t1\t1\t9\t0\t1\t1\t10\t4\t4\n"
    "d\t-1\t0\t0\t10\t-1\t2\t0\t12\t5\t3\n"
    "e\t0\t-1\t1\t10\t0\t0\t-1\t11\t7\t5\n";

class LandPca3dWindow : public MainFormTest {
protected:
    TlandPCA3DForm* run() {
        form().menuAction(landPCA3DMenuPath)->trigger();
        return form().findChild<TlandPCA3DForm*>();
    }
    // Meshes with tag t: the scene's polygons by tag, counted once per mesh is not available,
    // so the projected triangles of each tag are counted.
    int triangles(TlandPCA3DForm* w, int tag) {
        int n = 0;
        for (const TProjectedPolygon& p : w->Viewport3D1->scene.project(QSize(400, 300)))
            n += p.tag == tag;
        return n;
    }
};

}  // namespace

TEST_F(LandPca3dWindow, BuildsTheViewAndFollowsItsControls) {
    fill(shapes);
    select("A1:J5");
    TlandPCA3DForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("\n").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "3D landmarks PCA");
    EXPECT_EQ(w->pageTabs->currentIndex(), 0);  // the summary
    // Its design size, which its pages' controls fit (the view's panel included).
    EXPECT_EQ(w->size(), QSize(555, 440));
    EXPECT_LE(w->minimumSizeHint().height(), 440);
    // Ten columns in the analysis, three landmarks in the view.
    EXPECT_EQ(w->result.N, 10);
    EXPECT_EQ(w->vecx.size(), 4u);
    // Three spheres, three sticks with arrow heads (Score 0.1), three axes: 12 meshes.
    const int items = w->Viewport3D1->scene.count();
    EXPECT_EQ(items, 12);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GT(triangles(w, i), 0) << i;
        EXPECT_GT(triangles(w, -i), 0) << i;
    }
    // Score 0: the landmarks stay and have no sticks; the spheres do not move.
    const auto spheres = [&] {
        std::vector<QPointF> at;
        QPointF p;
        for (int i = 1; i <= 3; ++i) {
            w->Viewport3D1->scene.toScreen({(w->vecx[i] - w->box.cx) / w->box.radius,
                                            -(w->vecz[i] - w->box.cz) / w->box.radius,
                                            (w->vecy[i] - w->box.cy) / w->box.radius},
                                           QSize(400, 300), p);
            at.push_back(p);
        }
        return at;
    };
    const std::vector<QPointF> before = spheres();
    w->scoreSpin->setValue(0);
    EXPECT_EQ(w->Viewport3D1->scene.count(), 6);
    w->scoreSpin->setValue(-3);
    w->compoCombo->setCurrentIndex(1);
    EXPECT_EQ(w->Viewport3D1->scene.count(), 12);
    EXPECT_EQ(spheres(), before);

    // A second computation shows the same scene, not a doubled one.
    w->recomputeButton->click();
    EXPECT_EQ(w->Viewport3D1->scene.count(), 12);

    // The default camera: 4 units from the centre, 20° up, on the viewer's side.
    w->zoomTrack->setValue(7);
    w->eleTrack->setValue(20);
    w->AziDial->setValue(-90);
    const Vec3 c = w->Viewport3D1->scene.camera.position;
    EXPECT_NEAR(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), 4, 1e-12);
    EXPECT_NEAR(c.x, 0, 1e-12);
    EXPECT_LT(c.z, 0);
    EXPECT_NEAR(-c.y, 4 * std::sin(20 * M_PI / 180), 1e-12);  // up is the scene's negative y
    EXPECT_EQ(w->zoomLabel->text(), "7");

    QTemporaryDir dir;
    const QString path = dir.filePath("view");
    dialogs().answer(path);
    w->savejpgButton->click();
    QImage saved(path + ".jpg");
    EXPECT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), w->Viewport3D1->size());
}

TEST_F(LandPca3dWindow, NeedsThreeColumns) {
    fill(
        "\tx1\ty1\n"
        "a\t0\t0\n"
        "b\t1\t1\n");
    select("A1:B2");
    TlandPCA3DForm* w = run();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows and 3 columns required"});
    if (w) {
        EXPECT_FALSE(w->isVisible());
    }
}

// "Eigenvalue scale" of the scatter page redraws the scatter plot at once; the score table takes
// it at the next computation, where each score is divided by the root of its eigenvalue. (The
// 2-D window's table follows the box at once: LandPcaWindow.ScoreTableFollowsTheScaleAtOnce.)
TEST_F(LandPca3dWindow, ScoreTableTakesTheEigenvalueScaleAtTheNextComputation) {
    fill(shapes);
    select("A1:J5");
    TlandPCA3DForm* w = run();
    ASSERT_NE(w, nullptr);
    const QString before = w->scoresGrid->Cells(1, 1);
    const auto scatterX = [&] {
        for (const auto& o : w->scatterGraph.grc->grobjects)
            if (o->otyp == otype::Dot) return o->x1;
        return 0.0;
    };
    const double x0 = scatterX();
    w->scaleCheck->setChecked(true);
    EXPECT_NE(scatterX(), x0);  // the scatter plot redrawn scaled
    EXPECT_EQ(w->scoresGrid->Cells(1, 1), before);
    w->recomputeButton->click();
    const double d1 = w->result.d[1];
    ASSERT_GT(d1, 0);
    EXPECT_NEAR(w->scoresGrid->Cells(1, 1).toDouble(), before.toDouble() / std::sqrt(d1),
                1e-4 * std::fabs(before.toDouble() / std::sqrt(d1)));
}
