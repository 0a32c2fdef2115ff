// The software 3-D viewport: projection worked out by hand (focal length 1/tan 22.5° for a 45°
// view), drawing order by depth, Lambert shading, and the silhouette of a sphere.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/view3d.h"

namespace {

const QSize view(200, 200);
const double focal = 1 / std::tan(22.5 * M_PI / 180);  // 2.41421356

// A square of side 2 facing the camera at depth z.
void addSquare(TScene3D& s, double z, TAlphaColor color) {
    s.addMesh({{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}}, {{{0, 1, 2}}, {{0, 2, 3}}},
              {color, 0xFF000000}, 0);
}

}  // namespace

TEST(View3d, ProjectsThroughTheCamera) {
    TScene3D s;  // camera at (0, 0, -10) looking at the origin; the scene's y points down
    QPointF p;
    ASSERT_TRUE(s.toScreen({0, 0, 0}, view, p));
    EXPECT_DOUBLE_EQ(p.x(), 100);
    EXPECT_DOUBLE_EQ(p.y(), 100);
    ASSERT_TRUE(s.toScreen({1, 0, 0}, view, p));
    EXPECT_NEAR(p.x(), 100 + focal * 0.1 * 100, 1e-9);  // 124.142
    ASSERT_TRUE(s.toScreen({0, -1, 0}, view, p));       // up on screen
    EXPECT_NEAR(p.y(), 100 - focal * 0.1 * 100, 1e-9);
    EXPECT_FALSE(s.toScreen({0, 0, -11}, view, p));  // behind the camera
    // Seen from straight above (camera at -y), the scene's +z runs up the screen.
    s.camera.position = {0, -10, 0};
    ASSERT_TRUE(s.toScreen({0, 0, 1}, view, p));
    EXPECT_NEAR(p.x(), 100, 1e-9);
    EXPECT_NEAR(p.y(), 100 - focal * 0.1 * 100, 1e-9);
}

TEST(View3d, NearerSurfacesCoverFartherOnesWhateverTheOrder) {
    for (bool nearFirst : {true, false}) {
        TScene3D s;
        s.lightDirection = {0, 0, 1};  // straight from the camera: full diffuse colour
        if (nearFirst) addSquare(s, 0, 0xFFFF0000);
        addSquare(s, 2, 0xFF0000FF);
        if (!nearFirst) addSquare(s, 0, 0xFFFF0000);
        const QImage image = s.render(view);
        EXPECT_EQ(image.pixel(100, 100), 0xFFFF0000u) << nearFirst;
        // The farther square is smaller on screen (side 2·focal/12·100 = 40 px against 48).
        EXPECT_EQ(image.pixel(100 - 22, 100), 0xFFFF0000u);
        EXPECT_EQ(image.pixel(100 - 30, 100), 0xFFFFFFFFu);
        const auto polys = s.project(view);
        ASSERT_EQ(polys.size(), 4u);
        EXPECT_GT(polys.front().depth, polys.back().depth);
        EXPECT_EQ(s.render(view), image);  // deterministic
    }
}

TEST(View3d, LambertShading) {
    const TMaterial3D m{0xFFC86432, 0xFF0A0A0A};  // diffuse (200, 100, 50), ambient (10, 10, 10)
    struct Case {
        Vec3 light;
        TAlphaColor want;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0xFFD26E3C},               // head on: 210, 110, 60
        {{0, std::sqrt(3.0), 1}, 0xFF6E3C23},  // 60°: 10 + half of each
        {{0, 0, -1}, 0xFF0A0A0A},              // from behind: ambient only
        {{0, 1, 0}, 0xFF0A0A0A},               // grazing
    };
    for (const Case& c : cases)
        EXPECT_EQ(shade3d(m, {0, 0, -1}, c.light), c.want) << c.light.y << " " << c.light.z;
    EXPECT_EQ(shade3d({0xFFFAFAFA, 0xFF101010}, {0, 0, -1}, {0, 0, 1}), 0xFFFFFFFFu);  // clipped
}

TEST(View3d, SphereSilhouetteAndHiddenItems) {
    TScene3D s;
    const int id = s.addSphere({0, 0, 0}, {2, 2, 2}, {0xFF00FF00, 0xFF000000});
    // The true silhouette radius: focal · tan(asin(1/10)) · 100 = 24.26 px; the mesh's vertices
    // lie on the sphere, so its outline stays inside and close to it.
    double extent = 0;
    for (const auto& p : s.project(view))
        for (const QPointF& q : p.points) extent = std::max(extent, std::fabs(q.x() - 100));
    EXPECT_GT(extent, 24.0);
    EXPECT_LE(extent, focal * std::tan(std::asin(0.1)) * 100 + 1e-9);
    s.setVisible(id, false);
    EXPECT_TRUE(s.project(view).empty());
    EXPECT_EQ(s.render(view).pixel(100, 100), 0xFFFFFFFFu);
    s.setVisible(id, true);
    const int cyl = s.addCylinder({3, 0, 0}, 1, 2, 1, {0xFF0000FF, 0xFF000000}, 7);
    EXPECT_EQ(s.count(), 2);
    bool tagged = false;
    for (const auto& p : s.project(view)) tagged = tagged || p.tag == 7;
    EXPECT_TRUE(tagged);
    Q_UNUSED(cyl);
}

// A label off an edge of a square floor stands wholly on the outer side of the edge's line on
// the screen, whichever way the camera looks at the floor.
TEST(View3d, LabelsOffAnEdgeStayOutside) {
    const QFont font;
    for (double azimuth : {0.0, 40.0, 130.0, 200.0, 310.0}) {
        TScene3D s;
        const double a = azimuth * M_PI / 180;
        s.camera.position = {6 * std::cos(a), -3, 6 * std::sin(a)};
        // The floor y = 0 from -1 to 1; the label just beyond its edge z = -1.
        s.addLabel({0.3, 0, -1.05}, {1, 0, 0}, {0.3, 0, 0}, "12.5", 0xFF000000);
        const auto placed = s.placeTexts(view, font);
        ASSERT_EQ(placed.size(), 1u);
        QPointF e0, e1, inside;
        ASSERT_TRUE(s.toScreen({-1, 0, -1}, view, e0));
        ASSERT_TRUE(s.toScreen({1, 0, -1}, view, e1));
        ASSERT_TRUE(s.toScreen({0, 0, 0}, view, inside));
        // Signed distance from the edge's line, positive on the side away from the floor.
        const QPointF e = e1 - e0;
        auto side = [&](QPointF p) {
            return (e.x() * (p.y() - e0.y()) - e.y() * (p.x() - e0.x())) / std::hypot(e.x(), e.y());
        };
        const double sign = side(inside) < 0 ? 1 : -1;
        const QRectF box = placed[0].box;
        for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_GT(sign * side(corner), 0) << "azimuth " << azimuth;
    }
}

// Lines are hidden where a surface nearer to the camera covers them, and drawn over one that
// lies behind them. The square of side 2 at z = 0 covers pixels 76 to 123 (centre 100, half
// side focal · 1/10 · 100 = 24.14 px).
TEST(View3d, LinesHideBehindNearerSurfaces) {
    TScene3D s;
    s.lightDirection = {0, 0, 1};
    addSquare(s, 0, 0xFFFF0000);
    // Behind the square, at depth 12: y = 0.5 lies on row 100 + focal · 0.5/12 · 100 = 110.06.
    s.addLine({-3, 0.5, 2}, {3, 0.5, 2}, 0xFF0000FF);
    // In front, at depth 8: y = -0.5 on row 100 - focal · 0.5/8 · 100 = 84.91.
    s.addLine({-3, -0.5, -2}, {3, -0.5, -2}, 0xFF00FF00);
    const QImage image = s.render(view);
    EXPECT_EQ(image.pixel(100, 110), 0xFFFF0000u);  // hidden
    EXPECT_EQ(image.pixel(150, 110), 0xFF0000FFu);  // x = 2.5 at 150.3, beside the square
    EXPECT_EQ(image.pixel(100, 84), 0xFF00FF00u);   // over the square
    EXPECT_EQ(image.pixel(100, 85), 0xFFFF0000u);
}

// A textured square on the plane z = x (turned 45° about the vertical axis), its ramp place
// t = (x + 1)/2 running across it. Pixel centre sx on row 100 sees the point with
// u = (sx - 100)/(100 · focal) = x/(x + 10), so x = 10u/(1 - u): the colour is ramp entry
// floor(8t) of the 8-entry ramp. Interpolating t linearly on the screen instead would miss by up
// to 0.4 entries in the middle.
TEST(View3d, TextureFollowsThePerspective) {
    const std::vector<TAlphaColor> ramp = {0xFF000010, 0xFF200020, 0xFF400030, 0xFF600040,
                                           0xFF800050, 0xFFA00060, 0xFFC00070, 0xFFE00080};
    // Either way round the triangles wind.
    for (bool reversed : {false, true}) {
        TScene3D s;
        const std::vector<std::array<int, 3>> triangles =
            reversed ? std::vector<std::array<int, 3>>{{{0, 2, 1}}, {{0, 3, 2}}}
                     : std::vector<std::array<int, 3>>{{{0, 1, 2}}, {{0, 2, 3}}};
        s.addTexturedMesh({{-1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, -1}}, triangles,
                          {0, 1, 1, 0}, ramp, {claBlack, claWhite});
        const QImage image = s.render(view);
        int checked = 0;
        for (int y : {80, 100, 120})
            for (int px = 0; px < view.width(); ++px) {
                const double u = (px + 0.5 - 100) / (100 * focal);
                const double x = 10 * u / (1 - u), t8 = 8 * (x + 1) / 2;
                if (std::fabs(x) > 0.98 || std::fabs(t8 - std::round(t8)) < 0.02) continue;
                EXPECT_EQ(image.pixel(px, y), ramp[size_t(std::floor(t8))]) << px << " " << y;
                ++checked;
            }
        EXPECT_GT(checked, 120);
        // The colour of a projected triangle is the ramp's at its mean place.
        const auto polys = s.project(view);
        ASSERT_EQ(polys.size(), 2u);
        for (const auto& p : polys) {
            // The triangle with the corner (1, -1, 1) stands right of the diagonal.
            const bool right = p.points[0].x() + p.points[1].x() + p.points[2].x() > 300;
            EXPECT_EQ(p.color, right ? ramp[5] : ramp[2]);  // t = 2/3 or 1/3
        }
    }
}

// Triangles that share edges cover each pixel once: a fan of 40 triangles (a regular 40-gon of
// radius 0.9 at depth 10, 21.7 px on the screen) in half-transparent red over white shows
// (255, 127, 127) everywhere inside, which a pixel drawn twice or left out would not.
TEST(View3d, NeighbouringTrianglesNeitherOverlapNorPart) {
    TScene3D s;
    std::vector<Vec3> v = {{0, 0, 0}};
    std::vector<std::array<int, 3>> t;
    for (int k = 0; k < 40; ++k) {
        const double a = 2 * M_PI * k / 40;
        v.push_back({0.9 * std::cos(a), 0.9 * std::sin(a), 0});
        t.push_back({0, 1 + k, 1 + (k + 1) % 40});
    }
    s.addMesh(v, t, {0x80000000, 0x00FF0000});  // alpha from the diffuse colour
    const QImage image = s.render(view);
    const double inner = 0.9 * std::cos(M_PI / 40) * focal * 10;  // 21.67 px
    int inside = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const double r = std::hypot(x + 0.5 - 100, y + 0.5 - 100);
            if (r < inner - 0.5) {
                EXPECT_EQ(image.pixel(x, y), 0xFFFF7F7Fu) << x << " " << y;
                ++inside;
            } else if (r > 0.9 * focal * 10 + 0.5) {
                EXPECT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << " " << y;
            }
        }
    EXPECT_GT(inside, 1300);
}
