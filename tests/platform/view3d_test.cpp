// The software 3-D viewport: projection worked out by hand (focal length 1/tan 22.5° for a 45°
// view), drawing order by depth, Lambert shading, and the silhouette of a sphere.
#include <gtest/gtest.h>

#include <QPolygonF>
#include <cmath>
#include <set>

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

// A 3-D text lies on its box: as high as the box, starting at the box's left end (left-aligned)
// or centred on its point, reading along its right direction; seen from behind it is not drawn.
// At depth 10 one scene unit is focal / 10 * 100 = 24.142 pixels from the centre 100.
TEST(View3d, TextsLieOnTheirBoxAndShowOnlyTheirFront) {
    const QFont font;
    const double unit = focal / 10 * 100;
    TScene3D s;
    s.addText({0.5, 0.3, 0}, {1, 0, 0}, {0, -1, 0}, 2, 0.4, TTextAlign3D::Leading, "12.5",
              0xFF000000);
    s.addText({0, -1, 0}, {1, 0, 0}, {0, -1, 0}, 2, 0.4, TTextAlign3D::Center, "12.5", 0xFF000000);
    s.addText({0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, 2, 0.4, TTextAlign3D::Center, "back", 0xFF000000);
    const auto placed = s.placeTexts(view, font);
    ASSERT_EQ(placed.size(), 2u);
    const QPolygonF& left = placed[0].quad;
    ASSERT_EQ(left.size(), 4);
    // Top-left at (0.5 - 1, 0.3 - 0.2), bottom-left at (-0.5, 0.5); reading to the right.
    EXPECT_NEAR(left[0].x(), 100 - 0.5 * unit, 1e-9);
    EXPECT_NEAR(left[0].y(), 100 + 0.1 * unit, 1e-9);
    EXPECT_NEAR(left[3].y(), 100 + 0.5 * unit, 1e-9);
    EXPECT_NEAR(left[1].y(), left[0].y(), 1e-9);
    EXPECT_GT(left[1].x(), left[0].x() + 5);
    const QRectF centred = placed[1].box;
    EXPECT_NEAR(centred.center().x(), 100, 1e-9);
    EXPECT_NEAR(centred.center().y(), 100 - unit, 1e-9);
    EXPECT_NEAR(centred.width(), placed[0].box.width(), 1e-9);
    // Drawn inside its box and nowhere else.
    s.background = 0xFFFFFFFF;
    const QImage image = s.render(view);
    int inside = 0, outside = 0;
    const QRectF around = placed[0].box.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            if (image.pixel(x, y) == 0xFFFFFFFFu) continue;
            const bool in = around.contains(x + 0.5, y + 0.5) ||
                            placed[1].box.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5);
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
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

// The planes of a cylinder as addCylinder builds it (a prism on a 16-gon: vertex j of a rim at
// angle 2πj/16), each with its outward normal n through the point p.
struct PrismPlane {
    Vec3 n, p;
};
std::vector<PrismPlane> prismPlanes(const Vec3& centre, double width, double height, double depth) {
    std::vector<PrismPlane> planes;
    for (int j = 0; j < 16; ++j) {
        const double t0 = 2 * M_PI * j / 16, t1 = 2 * M_PI * (j + 1) / 16;
        const Vec3 a{centre.x + width / 2 * std::cos(t0), 0, centre.z + depth / 2 * std::sin(t0)};
        const Vec3 b{centre.x + width / 2 * std::cos(t1), 0, centre.z + depth / 2 * std::sin(t1)};
        planes.push_back({{b.z - a.z, 0, a.x - b.x}, a});  // outward: the rim runs anticlockwise
    }
    planes.push_back({{0, -1, 0}, {0, centre.y - height / 2, 0}});
    planes.push_back({{0, 1, 0}, {0, centre.y + height / 2, 0}});
    return planes;
}

// Where a ray from the eye first enters the prism: the outward normal of the face it enters
// through. False when the ray misses it.
bool enteredFace(const std::vector<PrismPlane>& planes, const Vec3& eye, const Vec3& ray,
                 Vec3& normal) {
    double in = -1e300, out = 1e300;
    for (const PrismPlane& pl : planes) {
        const double den = pl.n.x * ray.x + pl.n.y * ray.y + pl.n.z * ray.z;
        const double num =
            pl.n.x * (pl.p.x - eye.x) + pl.n.y * (pl.p.y - eye.y) + pl.n.z * (pl.p.z - eye.z);
        if (den < 0 && num / den > in) {
            in = num / den;
            normal = pl.n;
        } else if (den > 0) {
            out = std::min(out, num / den);
        } else if (den == 0 && num < 0) {
            return false;
        }
    }
    return in <= out;
}

// Every pixel of a cylinder's picture shows the colour of one of its faces that look at the
// camera: along its outline, where the faces that look away meet them edge to edge at almost the
// same depth, none of those shows through in its own light (a light streak down a dark side).
// Thin bars as the 3-D plot draws them and a wide cylinder, from all round and from above and
// below, lit as the 3-D plot lights them (from behind the default view: dark sides, lit tops).
// The expected colours come from a ray cast of the prism (its planes, not its triangles); a
// pixel counts as inside when rays a little off its centre each way hit the prism too: 0.002
// pixels off, it shows a front face's colour or, where the vertices' rounding to sixteenths of a
// pixel leaves it out, the background; 0.1 pixels off, a front face's colour.
TEST(View3d, SolidsShowOnlyTheirOutsideAlongTheOutline) {
    const QSize size(600, 450);
    const TMaterial3D m{0xFF3060E0, 0xFF183070};
    const double light = 210 * M_PI / 180;
    struct Solid {
        Vec3 centre;
        double width, height;
    };
    int inside = 0;
    for (const Solid& solid : {Solid{{0.1, 0.3, -0.1}, 0.04, 1.0}, Solid{{0, 0, 0}, 0.5, 1.2}})
        for (int azimuth = -180; azimuth < 180; azimuth += 30)
            for (int elevation : {-20, 20, 70}) {
                TScene3D s;
                const double e = elevation * M_PI / 180, th = M_PI - azimuth * M_PI / 180;
                s.camera.position = {4 * std::cos(e) * std::cos(th), -4 * std::sin(e),
                                     4 * std::cos(e) * std::sin(th)};
                s.lightDirection = {0, -std::sin(light), std::cos(light)};
                s.addCylinder(solid.centre, solid.width, solid.height, solid.width, m);
                const QImage image = s.render(size);
                // The camera's frame: forward, right, up (screen up is the scene's -y).
                const Vec3 eye = s.camera.position;
                const double d = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
                const Vec3 f{-eye.x / d, -eye.y / d, -eye.z / d};
                const double rl = std::hypot(f.z, f.x);
                const Vec3 r{f.z / rl, 0, -f.x / rl};  // f x (0, -1, 0), normalised
                const Vec3 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x};
                const double half = size.height() / 2.0;
                const auto planes =
                    prismPlanes(solid.centre, solid.width, solid.height, solid.width);
                std::set<QRgb> faces;  // the colours of the faces that look at the camera
                for (const PrismPlane& pl : planes)
                    if (pl.n.x * (eye.x - pl.p.x) + pl.n.y * (eye.y - pl.p.y) +
                            pl.n.z * (eye.z - pl.p.z) >
                        0)
                        faces.insert(shade3d(m, pl.n, s.lightDirection));
                // Whether rays off the pixel's centre by off each way all hit the prism.
                const auto hits = [&](int x, int y, double off) {
                    for (const QPointF o : {QPointF(0, 0), QPointF(off, 0), QPointF(-off, 0),
                                            QPointF(0, off), QPointF(0, -off)}) {
                        const double a = (x + 0.5 + o.x() - size.width() / 2.0) / (focal * half),
                                     b = (half - y - 0.5 - o.y()) / (focal * half);
                        const Vec3 ray{f.x + r.x * a + u.x * b, f.y + r.y * a + u.y * b,
                                       f.z + r.z * a + u.z * b};
                        Vec3 n;
                        if (!enteredFace(planes, eye, ray, n)) return false;
                    }
                    return true;
                };
                QRectF bounds;
                for (const auto& poly : s.project(size))
                    bounds |=
                        QPolygonF({poly.points[0], poly.points[1], poly.points[2]}).boundingRect();
                const QRect scan = bounds.toAlignedRect().adjusted(-1, -1, 1, 1) & image.rect();
                std::vector<std::pair<QPoint, bool>> pixels;  // inside, and well inside
                for (int y = scan.top(); y <= scan.bottom(); ++y)
                    for (int x = scan.left(); x <= scan.right(); ++x)
                        if (const bool well = hits(x, y, 0.1); well || hits(x, y, 0.002))
                            pixels.push_back({QPoint(x, y), well});
                for (const auto& [p, well] : pixels) {
                    ++inside;
                    const QRgb c = image.pixel(p);
                    EXPECT_TRUE(faces.count(c) || (!well && c == 0xFFFFFFFFu))
                        << "width " << solid.width << ", azimuth " << azimuth << ", elevation "
                        << elevation << ": pixel " << p.x() << " " << p.y() << " shows " << std::hex
                        << c;
                }
            }
    EXPECT_GT(inside, 30000);
}
