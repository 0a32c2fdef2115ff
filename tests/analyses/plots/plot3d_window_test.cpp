// The 3-D scatter/bubble plot through the menu: points from column triples, the scene's scale
// and ticks, bubble and bar sizes (worked out by hand from the size rules), the camera, bad
// selections and ranges beyond the double range, the layout of the texts, and the JPG picture.
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

#include "analyses/plots/plot3dUnit.h"
#include "platform/arcdial.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "plotwindowkit.h"

namespace {

class Plot3dTest : public PlotWindowTest {
protected:
    Tplot3dForm* run3d(const QString& range) {
        return run<Tplot3dForm>("Plot>3D scatter/bubble plot", range);
    }
    Tplot3dForm* runIris(const QString& range) {
        QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
        if (!f.open(QIODevice::ReadOnly)) return nullptr;
        fill(QString::fromUtf8(f.readAll()));
        return run3d(range);
    }
    // Polygons of points' spheres (tag > 0) and sticks (tag < 0).
    static int tagged(const Tplot3dForm* w, bool spheres) {
        int n = 0;
        for (const auto& p : w->viewport->scene.project(QSize(400, 400)))
            if (spheres ? p.tag > 0 : p.tag < 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(Plot3dTest, ScaleAndTicksOfTheBox) {
    fill("\tX\tY\tZ\nr1\t0\t0\t0\nr2\t10\t2\t2\nr3\t5\t1\t?\n");
    Tplot3dForm* w = run3d("A1:C3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->num, 2);                          // the row with a missing value gives no point
    EXPECT_DOUBLE_EQ(w->boundsphere_radius, 5.5);  // 1.1 · 10 / 2
    EXPECT_EQ(w->tickmarks(11), 12);               // ⌊6 · 11 / 5.5⌋
    EXPECT_DOUBLE_EQ(w->minx2, -0.5);
    EXPECT_DOUBLE_EQ(w->maxz2, 2.1);
    // Ticks strictly inside the drawn box.
    ASSERT_FALSE(w->xticks.empty());
    EXPECT_GT(w->xticks.front(), -0.5);
    EXPECT_LT(w->xticks.back(), 10.5);
    EXPECT_DOUBLE_EQ(w->spheresize(1), 0.04);
    EXPECT_GT(tagged(w, true), 0);
    EXPECT_EQ(tagged(w, false), 0);
}

TEST_F(Plot3dTest, SixColumnsGiveTwoPointsPerRow) {
    fill("\tA\tB\tC\tD\tE\tF\nr1\t1\t2\t3\t4\t5\t6\nr2\t7\t8\t9\t10\t11\t12\n");
    Tplot3dForm* w = run3d("A1:F2");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->num, 4);
    EXPECT_EQ(w->vecx, (TarrayD{0, 1, 4, 7, 10}));
    EXPECT_EQ(w->vecz, (TarrayD{0, 3, 6, 9, 12}));
}

TEST_F(Plot3dTest, BubbleSizesAndBars) {
    fill("\tX\tY\tZ\tW\nr1\t0\t0\t0\t1\nr2\t1\t1\t1\t3\n");
    Tplot3dForm* w = run3d("A1:D2");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasbubble);
    EXPECT_NEAR(w->spheresize(1), 0.02, 1e-15);  // (0 + 0.2) · 0.1
    EXPECT_NEAR(w->spheresize(2), 0.12, 1e-15);  // (1 + 0.2) · 0.1
    w->typeComboBox->setCurrentIndex(2);         // Bars: no spheres, columns from the floor
    EXPECT_EQ(tagged(w, true), 0);
    EXPECT_GT(tagged(w, false), 0);
    w->typeComboBox->setCurrentIndex(1);
    EXPECT_GT(tagged(w, true), 0);
    EXPECT_GT(tagged(w, false), 0);
}

TEST_F(Plot3dTest, EqualBubblesAndFlatDataDrawWithoutDividingByZero) {
    fill("\tX\tY\tZ\tW\nr1\t1\t1\t1\t5\nr2\t1\t1\t1\t5\n");
    Tplot3dForm* w = run3d("A1:D2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->spheresize(1), w->spheresize(2));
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
    EXPECT_NEAR(std::hypot(c.x, c.z), std::cos(89 * M_PI / 180), 1e-12);
    w->eleTrack->setValue(20);
    const QImage before = w->viewport->screenshot();
    w->AziDial->setValue(-45);
    EXPECT_NE(w->viewport->screenshot(), before);
}

TEST_F(Plot3dTest, BadSelectionsAreRefused) {
    fill("\tA\tB\tC\tD\tE\nr1\t1\t2\t3\t4\t5\nr2\t1\t2\t3\t4\t5\n");
    for (const char* range : {"A1:B2", "A1:E2", "A1:C1"}) {
        dialogs().clear();
        Tplot3dForm* w = run3d(range);
        EXPECT_EQ(
            dialogs().errors(),
            QStringList{"Need at least 2 rows, and either a multiple of 3 or exactly 4 columns"})
            << range;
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
    dialogs().answer(dir.filePath("view"));
    w->savejpgButtonClick();
    QImageReader reader(dir.filePath("view.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_FALSE(reader.read().isNull());
}

// A box whose width lies beyond the double range has no scale to draw by: the window says which
// axis, as the graphs do, and stays hidden. A range from 0 to 1E308 still fits and draws.
TEST_F(Plot3dTest, RangesBeyondTheDoubleRangeAreRefused) {
    fill("\tX\tY\tZ\tV\nr1\t-1E308\t0\t0\t-1E308\nr2\t1E308\t1\t1\t1E308\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {{"A1:C2", "The x range is too wide to draw"},
                 {"B1:D2", "The z range is too wide to draw"}};
    for (const auto& c : cases) {
        dialogs().clear();
        Tplot3dForm* w = run3d(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        if (w) {
            EXPECT_FALSE(w->isVisible()) << c.range;
        }
    }
}

TEST_F(Plot3dTest, ARangeUpTo1E308DrawsWithFiniteTicks) {
    fill("\tX\tY\tZ\nr1\t0\t0\t0\nr2\t1E308\t1\t1\n");
    Tplot3dForm* w = run3d("A1:C2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_FALSE(w->xticks.empty());
    for (double t : w->xticks) EXPECT_TRUE(std::isfinite(t));
    const auto texts = w->viewport->scene.placeTexts(w->viewport->size(), w->viewport->font());
    for (const auto& t : texts) {
        EXPECT_FALSE(t.text.contains("nan", Qt::CaseInsensitive)) << t.text.toStdString();
        EXPECT_FALSE(t.text.contains("inf", Qt::CaseInsensitive)) << t.text.toStdString();
    }
    for (const auto& p : w->viewport->scene.project(w->viewport->size()))
        for (const QPointF& q : p.points) ASSERT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()));
}

// iris B:D (sepal width 2.0..4.4, petal length 1.0..6.9, petal width 0.1..2.5). By hand: the
// box, each range widened by a tenth about its centre: x [1.88, 4.52] about 3.2, y [0.705,
// 7.195] about 3.95, z [-0.02, 2.62] about 1.3; R = 1.1 * 2.95 = 3.245; floor (1.3 + 0.02) / R.
// Ticks asked: x and z floor(6 * 2.64 / 3.245) = 4, step 1; y floor(6 * 6.49 / 3.245) = 11 (12
// less a rounding; python3 gives 11.999999999999998), step 0.8 from 0; the lowest z tick is
// left out. Each value in general format with 5 digits ("4" beside "4.8"); the texts are boxes
// of 100 x 10 scaled by 0.23 * 0.04: x values at ((t - cx)/R, floor, (miny2 - cy)/R - 13 * 0.04)
// lying on the floor and reading outwards (towards -z), y values at ((maxx2 - cx)/R + 0.52,
// floor, (t - cy)/R) reading along +x, z values at ((maxx2 - cx)/R + 0.52, (cz - t)/R, (maxy2 -
// cy)/R) upright; the titles centred, 10 and 9 * 0.04 out. They stand there whatever the view.
TEST_F(Plot3dTest, TickValuesAndTitlesStandWhereTheBoxPutsThem) {
    Tplot3dForm* w = runIris("B1:D150");
    ASSERT_NE(w, nullptr);
    const double R = 3.245, floor = 1.32 / R, x1 = 1.32 / R, y0 = -1, y1 = 1;
    const Vec3 east{1, 0, 0}, near{0, 0, -1}, far{0, 0, 1}, upward{0, -1, 0}, west{-1, 0, 0};
    struct Want {
        QString text;
        Vec3 at, right, up;
        TTextAlign3D align;
    };
    std::vector<Want> want;
    for (double t : {2, 3, 4})
        want.push_back({QString::number(t),
                        {(t - 3.2) / R, floor, y0 - 0.52},
                        near,
                        east,
                        TTextAlign3D::Leading});
    const char* y[] = {"0.8", "1.6", "2.4", "3.2", "4", "4.8", "5.6", "6.4"};
    for (int i = 0; i < 8; ++i)
        want.push_back({y[i],
                        {x1 + 0.52, floor, (0.8 * (i + 1) - 3.95) / R},
                        east,
                        far,
                        TTextAlign3D::Leading});
    for (double t : {1, 2})
        want.push_back({QString::number(t),
                        {x1 + 0.52, (1.3 - t) / R, y1},
                        east,
                        upward,
                        TTextAlign3D::Leading});
    want.push_back({"Sepal.Width", {0, floor, y0 - 0.4}, east, far, TTextAlign3D::Center});
    want.push_back({"Petal.Length", {x1 + 0.36, floor, 0}, near, east, TTextAlign3D::Center});
    want.push_back({"Petal.Width", {x1 + 0.36, 0, y1}, upward, west, TTextAlign3D::Center});

    auto same = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12 &&
               std::fabs(a.z - b.z) < 1e-12;
    };
    const struct { int azimuth, elevation; } views[] = {{-90, 20}, {40, 60}, {130, -10}};
    for (const auto& v : views) {
        w->AziDial->setValue(v.azimuth);
        w->eleTrack->setValue(v.elevation);
        SCOPED_TRACE(
            QString("azimuth %1, elevation %2").arg(v.azimuth).arg(v.elevation).toStdString());
        const std::vector<TText3D> texts = w->viewport->scene.texts();
        ASSERT_EQ(texts.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].text.toStdString());
            EXPECT_EQ(texts[i].text, want[i].text);
            EXPECT_TRUE(same(texts[i].at, want[i].at))
                << texts[i].at.x << " " << texts[i].at.y << " " << texts[i].at.z;
            EXPECT_TRUE(same(texts[i].right, want[i].right));
            EXPECT_TRUE(same(texts[i].up, want[i].up));
            EXPECT_EQ(texts[i].align, want[i].align);
            EXPECT_NEAR(texts[i].width, 0.92, 1e-12);
            EXPECT_NEAR(texts[i].height, 0.092, 1e-12);
        }
    }
    // As the window opens every text shows its front; from behind the upright ones do not.
    w->AziDial->setValue(-90);
    w->eleTrack->setValue(20);
    const QSize view = w->viewport->size();
    EXPECT_EQ(w->viewport->scene.placeTexts(view, w->viewport->font()).size(), want.size());
    w->AziDial->setValue(90);
    QStringList shown;
    for (const auto& t : w->viewport->scene.placeTexts(view, w->viewport->font())) shown << t.text;
    EXPECT_EQ(shown.size(), int(want.size()) - 3);
    EXPECT_FALSE(shown.contains("Petal.Width"));
}
