// The 3-D scatter/bubble plot through the menu: points from column triples, the scene's scale
// and ticks, bubble and bar sizes (worked out by hand from the size rules), the camera, bad
// selections, and the JPG picture.
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>

#include "graphics/plots/plot3dUnit.h"
#include "platform/view3d.h"
#include "plotwindowkit.h"

namespace {

class Plot3dTest : public PlotWindowTest {
protected:
    // Goes through the menu command with the given cells selected. The result can be null, so
    // callers check it before use.
    Tplot3dForm* run3d(const QString& range) {
        return run<Tplot3dForm>("Plot>3D scatter/bubble plot", range);
    }
    // Polygons of points' spheres (tag > 0) and sticks (tag < 0).
    static int tagged(const Tplot3dForm* w, bool spheres) {
        // Counts projected polygons, not points: a sphere may give many, so the tests compare the
        // count with zero only. Polygons with tag 0 belong to neither group.
        int n = 0;
        for (const auto& p : w->viewport->scene.project(QSize(400, 400)))
            if (spheres ? p.tag > 0 : p.tag < 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(Plot3dTest, ScaleAndTicksOfTheBox) {
    // Tab-separated cells with column names in the first line and row names in the first column;
    // neither counts in a range, so A1 is the X of r1. The "?" is a missing value.
    fill("\tX\tY\tZ\nr1\t0\t0\t0\nr2\t10\t2\t2\nr3\t5\t1\t?\n");
    Tplot3dForm* w = run3d("A1:C3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->num, 2);                          // the row with a missing value gives no point
    EXPECT_DOUBLE_EQ(w->boundsphere_radius, 5.5);  // 1.1 · 10 / 2
    EXPECT_EQ(w->tickmarks(11), 12);               // ⌊6 · 11 / 5.5⌋
    // The box is wider than the data by 5% of the range on each side: 0 - 0.05 · 10 = -0.5 and 2 +
    // 0.05 · 2 = 2.1. The x side is thus 11 long, the length passed to tickmarks above.
    EXPECT_DOUBLE_EQ(w->minx2, -0.5);
    EXPECT_DOUBLE_EQ(w->maxz2, 2.1);
    // Ticks strictly inside the drawn box.
    ASSERT_FALSE(w->xticks.empty());
    EXPECT_GT(w->xticks.front(), -0.5);
    EXPECT_LT(w->xticks.back(), 10.5);
    // Without a fourth column there are no bubble sizes, and a point gets this fixed size.
    EXPECT_DOUBLE_EQ(w->spheresize(1), 0.04);
    EXPECT_GT(tagged(w, true), 0);
    EXPECT_EQ(tagged(w, false), 0);
}

TEST_F(Plot3dTest, SixColumnsGiveTwoPointsPerRow) {
    fill("\tA\tB\tC\tD\tE\tF\nr1\t1\t2\t3\t4\t5\t6\nr2\t7\t8\t9\t10\t11\t12\n");
    Tplot3dForm* w = run3d("A1:F2");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->num, 4);
    // Element 0 is a filler and points count from 1. Each row gives its first triple, then its
    // second: (1, 2, 3), (4, 5, 6), (7, 8, 9), (10, 11, 12).
    EXPECT_EQ(w->vecx, (TarrayD{0, 1, 4, 7, 10}));
    EXPECT_EQ(w->vecz, (TarrayD{0, 3, 6, 9, 12}));
}

TEST_F(Plot3dTest, BubbleSizesAndBars) {
    fill("\tX\tY\tZ\tW\nr1\t0\t0\t0\t1\nr2\t1\t1\t1\t3\n");
    Tplot3dForm* w = run3d("A1:D2");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasbubble);
    // W runs from 1 to 3, so the two points scale to 0 and 1. The added 0.2 keeps the smallest
    // bubble from vanishing.
    EXPECT_NEAR(w->spheresize(1), 0.02, 1e-15);  // (0 + 0.2) · 0.1
    EXPECT_NEAR(w->spheresize(2), 0.12, 1e-15);  // (1 + 0.2) · 0.1
    w->typeComboBox->setCurrentIndex(2);         // Bars: no spheres, columns from the floor
    EXPECT_EQ(tagged(w, true), 0);
    EXPECT_GT(tagged(w, false), 0);
    // Type 1 draws both the spheres and the sticks.
    w->typeComboBox->setCurrentIndex(1);
    EXPECT_GT(tagged(w, true), 0);
    EXPECT_GT(tagged(w, false), 0);
}

TEST_F(Plot3dTest, EqualBubblesAndFlatDataDrawWithoutDividingByZero) {
    fill("\tX\tY\tZ\tW\nr1\t1\t1\t1\t5\nr2\t1\t1\t1\t5\n");
    Tplot3dForm* w = run3d("A1:D2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->spheresize(1), w->spheresize(2));
    // Needed beside the equality above, since two infinite sizes would also compare equal.
    EXPECT_TRUE(std::isfinite(w->spheresize(1)));
    EXPECT_TRUE(std::isfinite(w->boundsphere_radius));
    for (const auto& p : w->viewport->scene.project(QSize(400, 400)))
        for (const QPointF& q : p.points) ASSERT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()));
}

TEST_F(Plot3dTest, CameraFromAboveAndTurning) {
    fill("\tX\tY\tZ\nr1\t0\t0\t0\nr2\t1\t1\t1\n");
    Tplot3dForm* w = run3d("A1:C2");
    ASSERT_NE(w, nullptr);
    w->zoomTrack->setValue(10);
    w->eleTrack->setValue(89);
    const Vec3 c = w->viewport->scene.camera.position;
    EXPECT_NEAR(c.y, -std::sin(89 * M_PI / 180), 1e-12);  // one unit up (the scene's y is down)
    // The horizontal distance does not depend on the azimuth. With the height above it gives sin²
    // + cos² = 1, a camera one unit from the origin at this zoom.
    EXPECT_NEAR(std::hypot(c.x, c.z), std::cos(89 * M_PI / 180), 1e-12);
    w->eleTrack->setValue(20);
    const QImage before = w->viewport->screenshot();
    w->AziDial->setValue(-45);
    // QImage compares pixel contents, so turning the dial must change the picture itself and not
    // just a stored angle.
    EXPECT_NE(w->viewport->screenshot(), before);
}

TEST_F(Plot3dTest, BadSelectionsAreRefused) {
    fill("\tA\tB\tC\tD\tE\nr1\t1\t2\t3\t4\t5\nr2\t1\t2\t3\t4\t5\n");
    // Two columns and five columns fit neither rule; A1:C1 has three columns but a single row.
    for (const char* range : {"A1:B2", "A1:E2", "A1:C1"}) {
        // Emptied for each range, so that the list must hold exactly the one message of this run.
        dialogs().clear();
        Tplot3dForm* w = run3d(range);
        EXPECT_EQ(
            dialogs().errors(),
            QStringList{"Need at least 2 rows, and either a multiple of 3 or exactly 4 columns"})
            << range;
        // A refused run may still hand back a window, which must then stay hidden.
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_F(Plot3dTest, SavesAJpgPicture) {
    fill("\tX\tY\tZ\nr1\t0\t0\t0\nr2\t1\t1\t1\n");
    Tplot3dForm* w = run3d("A1:C2");
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // The answer has to be queued before the click that asks for the file name. It has no
    // extension, yet the picture is read back from view.jpg, so saving must add it.
    dialogs().answer(dir.filePath("view"));
    w->savejpgButtonClick();
    QImageReader reader(dir.filePath("view.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_FALSE(reader.read().isNull());
}

// The axis titles stand clear of the tick labels at the window's size and camera, on R's
// datasets::iris (sepal length, sepal width, petal length).
TEST_F(Plot3dTest, AxisTitlesStandClearOfTheTickLabels) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(f.readAll()));
    Tplot3dForm* w = run3d("A1:C150");
    ASSERT_NE(w, nullptr);
    const QSize view = w->viewport->size();
    // Uses the viewport's own size and font, because the boxes, and so any overlap, depend on
    // both.
    const auto texts = w->viewport->scene.placeTexts(view, w->viewport->font());
    QStringList titles;
    for (const auto& t : texts) {
        if (!t.text.contains("Length") && !t.text.contains("Width")) continue;  // the titles
        titles << t.text;
        for (const auto& other : texts) {
            // Both loops refer to elements of the same list, so equal addresses mean the title
            // itself, which would overlap its own box.
            if (&other == &t) continue;
            // The title's box is shrunk by half a unit on each side, so a slight graze from
            // rounding does not count as an overlap.
            EXPECT_FALSE(t.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.box))
                << t.text.toStdString() << " over " << other.text.toStdString();
        }
    }
    // Without this check the test would pass if no title had been placed, as the loop would
    // compare nothing.
    EXPECT_EQ(titles, (QStringList{"Sepal.Length", "Sepal.Width", "Petal.Length"}));
}
