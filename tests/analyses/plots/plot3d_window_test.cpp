// The 3-D scatter/bubble plot through the menu: points from column triples, the scene's scale
// and ticks, bubble and bar sizes (worked out by hand from the size rules), the camera, bad
// selections and ranges beyond the double range, the layout of the texts, and the JPG picture.
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPolygonF>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

#include "analyses/plots/plot3dUnit.h"
#include "platform/arcdial.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "plotwindowkit.h"
#include "support/textboxes.h"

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
    // The texts of the view as they stand on the screen, written as an SVG document of the
    // view's size in the view's font, for the collision checker.
    static QString textsAsSvg(const Tplot3dForm* w) {
        const QSize view = w->viewport->size();
        const QFont font = w->viewport->font();
        const QFontInfo info(font);
        const QFontMetricsF fm(font);
        QString svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">\n")
                          .arg(view.width())
                          .arg(view.height());
        for (const auto& t : w->viewport->scene.placeTexts(view, font))
            svg +=
                QString("<text x=\"%1\" y=\"%2\" font-size=\"%3\" font-family=\"%4\">%5</text>\n")
                    .arg(t.box.left())
                    .arg(t.box.bottom() - fm.descent())
                    .arg(info.pixelSize())
                    .arg(info.family(), t.text.toHtmlEscaped());
        return svg + "</svg>\n";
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

// The axis titles stand clear of the tick labels at the window's size and camera, on R's
// datasets::iris (sepal length, sepal width, petal length).
TEST_F(Plot3dTest, AxisTitlesStandClearOfTheTickLabels) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(f.readAll()));
    Tplot3dForm* w = run3d("A1:C150");
    ASSERT_NE(w, nullptr);
    const QSize view = w->viewport->size();
    const auto texts = w->viewport->scene.placeTexts(view, w->viewport->font());
    QStringList titles;
    for (const auto& t : texts) {
        if (!t.text.contains("Length") && !t.text.contains("Width")) continue;  // the titles
        titles << t.text;
        for (const auto& other : texts) {
            if (&other == &t) continue;
            EXPECT_FALSE(t.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.box))
                << t.text.toStdString() << " over " << other.text.toStdString();
        }
    }
    EXPECT_EQ(titles, (QStringList{"Sepal.Length", "Sepal.Width", "Petal.Length"}));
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

// iris B:D (sepal width, petal length, petal width). The ticks by hand from the box (the range
// widened by a tenth about its centre), the largest half-range R = 1.1 * 2.95 and the tick rule
// (checked in double arithmetic with python3):
//   x [1.88, 4.52]: floor(6 * 2.64 / 3.245) = 4 ticks asked, step 1: 2, 3, 4;
//   y [0.705, 7.195]: floor(6 * 6.49 / 3.245) = 11 (12 less a rounding), step 0.8 from 0: 0.8 ..
//     6.4, every label with one decimal ("4.0" beside "4.8");
//   z [-0.02, 2.62]: 4 ticks asked, step 1, the lowest left out: 1, 2.
TEST_F(Plot3dTest, TickLabelsOfAnAxisShareTheirDecimals) {
    Tplot3dForm* w = runIris("B1:D150");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->xticktexts, (QStringList{"2", "3", "4"}));
    EXPECT_EQ(w->yticktexts, (QStringList{"0.8", "1.6", "2.4", "3.2", "4.0", "4.8", "5.6", "6.4"}));
    EXPECT_EQ(w->zticktexts, (QStringList{"1", "2"}));
}

// At the window's size, turned as the window starts and turned further (at -50 degrees the box's
// contents reach beyond the floor's near edge on the screen): no two texts touch, none leaves
// the view, and no tick label lies over the box as the camera sees it (the hull of its eight
// projected corners, which holds the points).
TEST_F(Plot3dTest, TextsStandApart) {
    Tplot3dForm* w = runIris("B1:D150");
    ASSERT_NE(w, nullptr);
    const double R = w->boundsphere_radius;
    std::vector<Vec3> corners;
    for (double x : {w->minx2, w->maxx2})
        for (double y : {w->miny2, w->maxy2})
            for (double z : {w->minz2, w->maxz2})
                corners.push_back({(x - w->cx) / R, (w->cz - z) / R, (y - w->cy) / R});
    const struct {
        int azimuth, elevation;
    } views[] = {{-90, 20}, {-50, 20}, {0, 20}, {40, 20}, {-50, 60}, {130, 20}, {-50, -20}};
    for (const auto& v : views) {
        w->AziDial->setValue(v.azimuth);
        w->eleTrack->setValue(v.elevation);
        const QString where = QString("azimuth %1, elevation %2").arg(v.azimuth).arg(v.elevation);
        EXPECT_EQ(testkit::textCollisions(textsAsSvg(w)).join("\n").toStdString(), "")
            << where.toStdString();
        const QSize view = w->viewport->size();
        // The hull of the projected corners (gift wrapping).
        std::vector<QPointF> pts;
        for (const Vec3& c : corners) {
            QPointF p;
            ASSERT_TRUE(w->viewport->scene.toScreen(c, view, p));
            pts.push_back(p);
        }
        std::size_t start = 0;
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (pts[i].x() < pts[start].x()) start = i;
        QPolygonF hull;
        std::size_t at = start;
        do {
            hull << pts[at];
            std::size_t next = (at + 1) % pts.size();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const QPointF a = pts[next] - pts[at], b = pts[i] - pts[at];
                if (a.x() * b.y() - a.y() * b.x() < 0) next = i;
            }
            at = next;
        } while (at != start && hull.size() <= 8);
        const QStringList ticks = w->xticktexts + w->yticktexts + w->zticktexts;
        int labels = 0;
        for (const auto& t : w->viewport->scene.placeTexts(view, w->viewport->font())) {
            if (!ticks.contains(t.text)) continue;
            ++labels;
            EXPECT_FALSE(hull.intersects(QPolygonF(t.box.adjusted(0.5, 0.5, -0.5, -0.5))))
                << where.toStdString() << ": " << t.text.toStdString();
        }
        EXPECT_GE(labels, 4) << where.toStdString();
    }
}

// The tick labels of R's datasets::iris (sepal length, sepal width, petal length) at the window's
// size, as the window starts and lowered to elevation 10 (the sepal width axis seen almost end
// on, its ticks crowding at the box's far corner): every two tick labels stand at least a space
// apart, no line of the box or of the ticks crosses one, and each axis keeps at least two.
TEST_F(Plot3dTest, TickLabelsStandApartAndClearOfTheLines) {
    Tplot3dForm* w = runIris("A1:C150");
    ASSERT_NE(w, nullptr);
    const QFont font = w->viewport->font();
    const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
    for (int elevation : {20, 10}) {
        w->eleTrack->setValue(elevation);
        const QSize view = w->viewport->size();
        std::vector<TScene3D::PlacedText> labels;
        int perAxis[3] = {0, 0, 0};
        for (const auto& t : w->viewport->scene.placeTexts(view, font)) {
            const QStringList* axes[] = {&w->xticktexts, &w->yticktexts, &w->zticktexts};
            for (int a = 0; a < 3; ++a)
                if (axes[a]->contains(t.text)) {
                    ++perAxis[a];
                    labels.push_back(t);
                    break;
                }
        }
        for (int a = 0; a < 3; ++a) EXPECT_GE(perAxis[a], 2) << "axis " << a << ", " << elevation;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRectF near = labels[i].box.adjusted(-space, -space, space, space);
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(near.intersects(labels[j].box))
                    << "\"" << labels[i].text.toStdString() << "\" and \""
                    << labels[j].text.toStdString() << "\" at elevation " << elevation;
            const QRectF box = labels[i].box;
            const QLineF sides[] = {{box.topLeft(), box.topRight()},
                                    {box.topRight(), box.bottomRight()},
                                    {box.bottomRight(), box.bottomLeft()},
                                    {box.bottomLeft(), box.topLeft()}};
            for (const QLineF& line : w->viewport->scene.placeLines(view)) {
                bool crosses = box.contains(line.p1()) || box.contains(line.p2());
                for (const QLineF& side : sides)
                    crosses = crosses || line.intersects(side) == QLineF::BoundedIntersection;
                EXPECT_FALSE(crosses) << "a line crosses \"" << labels[i].text.toStdString()
                                      << "\" at elevation " << elevation;
            }
        }
    }
}
