// The surface plot through the menu: the mesh of a small matrix fitted into its box (heights
// worked out by hand from the fitting rule), box scales, exaggeration, the camera, styles, bad
// selections and the JPG picture.
#include <QComboBox>
#include <QImageReader>
#include <QPolygonF>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "analyses/plots/surfaceUnit.h"
#include "platform/arcdial.h"
#include "platform/trackbar.h"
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
    w->exaTrack->setValue(2);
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

// A 20 x 20 plane tilted along the columns (each cell holds its column number), in the picture
// that "Save JPG image" writes (the lossless one it is compressed from), seen as the window opens
// and turned. Along five rows across the surface:
// - every pixel inside the plane's outline on the screen (2 pixels in from it) shows the
//   surface: in "Colored" a colour of the ramp, in "Lighted" the one grey of the plane. A pixel
//   there that shows anything else (a grid line drawn over the surface, a gap) is a line pixel.
// - neighbouring pixels lie close on the ramp: at most 3 of its 360 entries apart in "Colored"
//   (the plane is about 330 pixels across for 360 entries, so the colour moves about one entry
//   per pixel); a larger difference is a colour step. In "Lighted" every pixel shows the grey.
TEST_F(SurfaceTest, TiltedPlaneShowsSmoothColoursAndNoGridOverIt) {
    QString tsv = "\t";
    for (int c = 1; c <= 20; ++c) tsv += QString("C%1%2").arg(c).arg(c < 20 ? "\t" : "\n");
    for (int r = 1; r <= 20; ++r) {
        tsv += QString("r%1").arg(r);
        for (int c = 1; c <= 20; ++c) tsv += QString("\t%1").arg(c);
        tsv += "\n";
    }
    fill(tsv);
    TsurfaceForm* w = runSurface("A1:T20");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->BMP.size(), 360u);
    // The ramp entry whose colour this is (every channel within 2), or -1.
    std::map<QRgb, int> known;
    const auto rampIndex = [&](QRgb c) {
        const auto found = known.find(c);
        if (found != known.end()) return found->second;
        int index = -1;
        for (int i = 0; i < 360 && index < 0; ++i) {
            const QRgb b = w->BMP[size_t(i)];
            if (std::abs(qRed(c) - qRed(b)) <= 2 && std::abs(qGreen(c) - qGreen(b)) <= 2 &&
                std::abs(qBlue(c) - qBlue(b)) <= 2)
                index = i;
        }
        known[c] = index;
        return index;
    };
    struct View {
        int azimuth, elevation;
    };
    // Turned between azimuths 0 and -90 the camera stays on the side of the surface away from
    // the two walls, which it then sees behind the surface.
    for (const View& v : {View{0, 45}, View{-30, 60}, View{-60, 70}, View{-80, 85}}) {
        w->AziDial->setValue(v.azimuth);
        w->eleTrack->setValue(v.elevation);
        for (int style : {0, 1}) {
            w->shadingCombo->setCurrentIndex(style);
            const QImage image = w->viewport->screenshot();
            ASSERT_GE(image.width(), 400);
            // The plane's outline on the screen: its corners (the lowest values, column 1, at
            // z = -20 and the bottom of the box, y = 9.5; column 20 at z = 20, y = -9.5).
            QPolygonF outline;
            for (const Vec3& corner : {Vec3{-20, 9.5, -20}, Vec3{20, 9.5, -20}, Vec3{20, -9.5, 20},
                                       Vec3{-20, -9.5, 20}}) {
                QPointF p;
                ASSERT_TRUE(w->viewport->scene.toScreen(corner, image.size(), p));
                outline << p;
            }
            // A row's span: the pixel centres inside the outline, 2 pixels in from it.
            const auto span = [&](double y) {
                double lo = 1e9, hi = -1e9;
                for (int i = 0; i < 4; ++i) {
                    const QPointF p = outline[i], q = outline[(i + 1) % 4];
                    if ((p.y() - y) * (q.y() - y) > 0 || p.y() == q.y()) continue;
                    const double x = p.x() + (y - p.y()) / (q.y() - p.y()) * (q.x() - p.x());
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
                return std::make_pair(int(std::ceil(lo + 1.5)), int(std::floor(hi - 2.5)));
            };
            const QRectF box = outline.boundingRect();
            std::vector<std::pair<int, std::vector<QRgb>>> rows;
            for (int k = 1; k <= 5; ++k) {
                const int y = int(box.top() + box.height() * k / 6);
                const auto [first, last] = span(y + 0.5);
                ASSERT_LT(first + 20, last) << v.azimuth << " " << v.elevation << " row " << y;
                std::vector<QRgb> pixels;
                for (int x = first; x <= last; ++x) pixels.push_back(image.pixel(x, y));
                rows.push_back({y, pixels});
            }
            int linePixels = 0, steps = 0;
            if (style == 0) {
                for (const auto& [y, pixels] : rows)
                    for (size_t x = 0; x < pixels.size(); ++x) {
                        if (rampIndex(pixels[x]) < 0)
                            ++linePixels;
                        else if (x > 0 && rampIndex(pixels[x - 1]) >= 0 &&
                                 std::abs(rampIndex(pixels[x - 1]) - rampIndex(pixels[x])) > 3)
                            ++steps;
                    }
            } else {
                // The plane's grey: the colour most of these pixels show.
                std::map<QRgb, int> count;
                for (const auto& [y, pixels] : rows)
                    for (QRgb c : pixels) ++count[c];
                const QRgb grey =
                    std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                    })->first;
                EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
                for (const auto& [y, pixels] : rows)
                    for (QRgb c : pixels) linePixels += c != grey;
            }
            EXPECT_EQ(linePixels, 0)
                << "style " << style << ", view " << v.azimuth << " " << v.elevation;
            EXPECT_EQ(steps, 0) << "style " << style << ", view " << v.azimuth << " "
                                << v.elevation;
        }
    }
}

// Each cell has vertices of its own and the light shades each triangle by its face normal: the
// lit surface is made of facets. The matrix v(r, c) = g(r) + h(c), g = (0, 0, 2), h = (0, 1, 1),
// has four plane cells at four slopes. Fitted into the box (cells 20 wide, heights
// y = 9.5 - 19·v/3), a cell rising by a per row and b per column has the upward normal
// (-19a/60, -1, -19b/60); with the light from 30° (direction (0, 1/2, √3/2)) Lambert's cosine is
// (1/2 + √3/2 · 19b/60)/|n|, and the grey of "Lighted" 64 + 160 · cosine:
//   level cell (0, 0): 1/2 -> 144 (0x90); (0, 1): 0.7379 -> 182; (2, 1): 0.6318 -> 165;
//   (2, 0): 0.4224 -> 132.
// Every pixel at least 1.5 pixels inside a triangle shows its triangle's one grey, and the
// triangles show just these four.
TEST_F(SurfaceTest, LitCellsAreFacetsOfOneShadeEach) {
    fill("\tA\tB\tC\nr1\t0\t1\t1\nr2\t0\t1\t1\nr3\t2\t3\t3\n");
    TsurfaceForm* w = runSurface("A1:C3");
    ASSERT_NE(w, nullptr);
    w->shadingCombo->setCurrentIndex(1);  // Lighted
    const QImage image = w->viewport->screenshot();
    std::set<int> greys;
    int checked = 0;
    for (const auto& p : w->viewport->scene.project(image.size())) {
        std::set<QRgb> seen;
        const QPolygonF tri({p.points[0], p.points[1], p.points[2]});
        const QRect bounds = tri.boundingRect().toAlignedRect() & image.rect();
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x) {
                const QPointF c(x + 0.5, y + 0.5);
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const QPointF a = p.points[size_t(k)], b = p.points[size_t((k + 1) % 3)],
                                  o = p.points[size_t((k + 2) % 3)];
                    const QPointF e = b - a;
                    const double len = std::hypot(e.x(), e.y());
                    const auto side = [&](QPointF q) {
                        return (e.x() * (q.y() - a.y()) - e.y() * (q.x() - a.x())) / len;
                    };
                    inside = side(c) * (side(o) > 0 ? 1 : -1) >= 1.5;
                }
                if (inside) seen.insert(image.pixel(x, y));
            }
        if (seen.empty()) continue;
        ++checked;
        EXPECT_EQ(seen.size(), 1u) << "a triangle shows " << seen.size() << " shades";
        const QRgb c = *seen.begin();
        EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
        greys.insert(qRed(c));
    }
    EXPECT_EQ(checked, 8);
    EXPECT_EQ(greys, (std::set<int>{132, 144, 165, 182}));
}
