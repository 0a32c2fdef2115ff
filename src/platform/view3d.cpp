#include "platform/view3d.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace {

Vec3 sub3(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot3(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross3(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 unit3(const Vec3& a) {
    const double n = std::sqrt(dot3(a, a));
    if (n == 0) return a;
    return {a.x / n, a.y / n, a.z / n};
}

// The camera's frame: forward, right and up (screen up is the scene's -y).
struct CameraFrame {
    Vec3 eye, forward, right, up;
    double focal = 1;
};

CameraFrame cameraFrame(const TCamera3D& c) {
    CameraFrame f;
    f.eye = c.position;
    f.forward = unit3(sub3(c.target, c.position));
    Vec3 worldUp{0, -1, 0};
    if (std::fabs(dot3(f.forward, worldUp)) > 0.999999) worldUp = {0, 0, 1};
    f.right = unit3(cross3(f.forward, worldUp));
    f.up = cross3(f.right, f.forward);
    f.focal = 1 / std::tan(c.angleOfView * pi / 360);
    return f;
}

// Screen position and distance along the view direction of a scene point; false behind the
// camera.
bool screenPoint(const CameraFrame& f, const Vec3& p, QSize view, QPointF& out, double& depth) {
    const Vec3 d = sub3(p, f.eye);
    depth = dot3(d, f.forward);
    if (depth <= 1e-9) return false;
    const double half = view.height() / 2.0;
    out = QPointF(view.width() / 2.0 + f.focal * dot3(d, f.right) / depth * half,
                  half - f.focal * dot3(d, f.up) / depth * half);
    return true;
}

// The ramp colour at place t (0 .. 1) of a texture: the entry that t falls in.
TAlphaColor rampAt(const std::vector<TAlphaColor>& texture, double t) {
    const int n = int(texture.size());
    return texture[size_t(std::clamp(int(std::floor(t * n)), 0, n - 1))];
}

// The colour of material m lit at Lambert's cosine lambert: ambient plus lambert times diffuse,
// channel by channel, each multiplied by the texture colour tex (white leaves it as it is).
TAlphaColor litColour(const TMaterial3D& m, double lambert, TAlphaColor tex = 0xFFFFFFFFu) {
    auto channel = [&](int shift) {
        const double v = (((m.ambient >> shift) & 0xFF) + lambert * ((m.diffuse >> shift) & 0xFF)) *
                         (((tex >> shift) & 0xFF) / 255.0);
        return TAlphaColor(std::min(255.0, std::round(v))) << shift;
    };
    return (m.diffuse & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Puts colour (not premultiplied) over the pixel dst of a premultiplied picture: replaced when
// opaque, else blended by its alpha.
inline void putPixel(QRgb& dst, TAlphaColor color) {
    const uint a = color >> 24;
    if (a == 255) {
        dst = color;
        return;
    }
    const uint keep = 255 - a;
    auto mix = [&](uint src, int shift) {
        return ((src * a + ((dst >> shift) & 0xFF) * keep + 127) / 255) << shift;
    };
    dst = mix(255, 24) | mix((color >> 16) & 0xFF, 16) | mix((color >> 8) & 0xFF, 8) |
          mix(color & 0xFF, 0);
}

// Screen coordinates of a vertex in sixteenths of a pixel (so that edge tests are exact integer
// arithmetic and neighbouring triangles share their edges without gap or overlap), with the
// reciprocal of its depth, which runs linearly over a triangle on the screen.
struct RasterVertex {
    qint64 x = 0, y = 0;
    double invDepth = 0;
    bool ok = false;
};
constexpr int subpixel = 16;
// Beyond this many pixels off the picture a vertex is taken as unusable (it lies next to the
// eye plane); the edge products then stay well within 64 bits.
constexpr double farOff = 1 << 24;

// The edge function of (a, b) at p: twice the signed area of the triangle a, b, p.
inline qint64 edgeAt(const RasterVertex& a, const RasterVertex& b, qint64 px, qint64 py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Fills the triangle a, b, c: each pixel whose centre lies inside (a centre on an edge counts
// for one side only) and nearer than the depth held there takes its depth and the colour
// colourAt(w0, w1, w2), with w the weights of the three vertices at the point seen there (the
// screen's barycentric weights corrected for perspective).
template <class ColourAt>
void fillTriangle(RasterVertex a, RasterVertex b, RasterVertex c, QImage& image,
                  std::vector<float>& depth, ColourAt colourAt) {
    qint64 area = edgeAt(a, b, c.x, c.y);
    if (area == 0) return;
    // Wound the other way on the screen: b and c trade places, and their weights back.
    const bool swapped = area < 0;
    if (swapped) {
        std::swap(b, c);
        area = -area;
    }
    const int w = image.width(), h = image.height();
    const qint64 minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const qint64 minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Pixel x has its centre at subpixel·x + subpixel/2.
    auto firstPixel = [](qint64 v) {
        const qint64 t = v - subpixel / 2;
        return t <= 0 ? -((-t) / subpixel) : (t + subpixel - 1) / subpixel;
    };
    auto lastPixel = [](qint64 v) {
        const qint64 t = v - subpixel / 2;
        return t >= 0 ? t / subpixel : -((-t + subpixel - 1) / subpixel);
    };
    const int x0 = int(std::max<qint64>(0, firstPixel(minX)));
    const int x1 = int(std::min<qint64>(w - 1, lastPixel(maxX)));
    const int y0 = int(std::max<qint64>(0, firstPixel(minY)));
    const int y1 = int(std::min<qint64>(h - 1, lastPixel(maxY)));
    if (x0 > x1 || y0 > y1) return;
    // A centre on an edge belongs to the triangle for which the edge runs down the screen (or
    // leftwards, when level); its neighbour runs the edge the other way and leaves it.
    auto bias = [](const RasterVertex& p, const RasterVertex& q) {
        const qint64 dx = q.x - p.x, dy = q.y - p.y;
        return dy > 0 || (dy == 0 && dx < 0) ? 0 : -1;
    };
    const qint64 bias0 = bias(b, c), bias1 = bias(c, a), bias2 = bias(a, b);
    const qint64 px0 = qint64(x0) * subpixel + subpixel / 2;
    const double inv = 1.0 / double(area);
    for (int y = y0; y <= y1; ++y) {
        const qint64 py = qint64(y) * subpixel + subpixel / 2;
        qint64 e0 = edgeAt(b, c, px0, py), e1 = edgeAt(c, a, px0, py), e2 = edgeAt(a, b, px0, py);
        const qint64 s0 = -(c.y - b.y) * subpixel, s1 = -(a.y - c.y) * subpixel,
                     s2 = -(b.y - a.y) * subpixel;
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        float* drow = depth.data() + size_t(y) * size_t(w);
        for (int x = x0; x <= x1; ++x, e0 += s0, e1 += s1, e2 += s2) {
            if ((e0 + bias0) < 0 || (e1 + bias1) < 0 || (e2 + bias2) < 0) continue;
            const double l0 = double(e0) * inv, l1 = double(e1) * inv, l2 = double(e2) * inv;
            const double invDepth = l0 * a.invDepth + l1 * b.invDepth + l2 * c.invDepth;
            const float z = float(invDepth);
            if (!(z > drow[x])) continue;  // the nearer keeps the pixel; the first of equals
            drow[x] = z;
            const double k = 1 / invDepth;
            const double wb = l1 * b.invDepth * k, wc = l2 * c.invDepth * k;
            putPixel(row[x], swapped ? colourAt(l0 * a.invDepth * k, wc, wb)
                                     : colourAt(l0 * a.invDepth * k, wb, wc));
        }
    }
}

}  // namespace

TAlphaColor shade3d(const TMaterial3D& m, const Vec3& normal, const Vec3& lightDirection) {
    return litColour(m, std::max(0.0, -dot3(unit3(normal), unit3(lightDirection))));
}

int TScene3D::addMesh(const std::vector<Vec3>& vertices,
                      const std::vector<std::array<int, 3>>& triangles, const TMaterial3D& material,
                      int tag) {
    Item it;
    it.vertices = vertices;
    it.triangles = triangles;
    it.material = material;
    it.tag = tag;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

int TScene3D::addMesh(const std::vector<Vec3>& vertices,
                      const std::vector<std::array<int, 3>>& triangles,
                      const std::vector<TMaterial3D>& faceMaterials, int tag) {
    const int id = addMesh(vertices, triangles, TMaterial3D{}, tag);
    items_.back().faceMaterials = faceMaterials;
    return id;
}

int TScene3D::addTexturedMesh(const std::vector<Vec3>& vertices,
                              const std::vector<std::array<int, 3>>& triangles,
                              const std::vector<double>& texCoords,
                              const std::vector<TAlphaColor>& texture, const TMaterial3D& material,
                              int tag) {
    const int id = addMesh(vertices, triangles, material, tag);
    if (!texture.empty() && texCoords.size() == vertices.size()) {
        items_.back().texCoords = texCoords;
        items_.back().texture = texture;
    }
    return id;
}

int TScene3D::addSphere(const Vec3& c, const Vec3& size, const TMaterial3D& material, int tag) {
    constexpr int rings = 12, segments = 24;
    std::vector<Vec3> v;
    std::vector<std::array<int, 3>> t;
    for (int i = 0; i <= rings; ++i) {
        const double phi = pi * i / rings;
        for (int j = 0; j < segments; ++j) {
            const double th = 2 * pi * j / segments;
            v.push_back({c.x + size.x / 2 * std::sin(phi) * std::cos(th),
                         c.y + size.y / 2 * std::cos(phi),
                         c.z + size.z / 2 * std::sin(phi) * std::sin(th)});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int a = i * segments + j, b = i * segments + (j + 1) % segments;
            const int c2 = a + segments, d = b + segments;
            if (i > 0) t.push_back({a, b, c2});
            if (i < rings - 1) t.push_back({b, d, c2});
        }
    return addMesh(v, t, material, tag);
}

int TScene3D::addCylinder(const Vec3& c, double width, double height, double depth,
                          const TMaterial3D& material, int tag) {
    constexpr int segments = 16;
    std::vector<Vec3> v;
    std::vector<std::array<int, 3>> t;
    for (int end = 0; end < 2; ++end)
        for (int j = 0; j < segments; ++j) {
            const double th = 2 * pi * j / segments;
            v.push_back({c.x + width / 2 * std::cos(th), c.y + (end ? height / 2 : -height / 2),
                         c.z + depth / 2 * std::sin(th)});
        }
    const int top = int(v.size());
    v.push_back({c.x, c.y - height / 2, c.z});
    v.push_back({c.x, c.y + height / 2, c.z});
    for (int j = 0; j < segments; ++j) {
        const int a = j, b = (j + 1) % segments;
        t.push_back({a, b, a + segments});
        t.push_back({b, b + segments, a + segments});
        t.push_back({top, b, a});
        t.push_back({top + 1, a + segments, b + segments});
    }
    return addMesh(v, t, material, tag);
}

int TScene3D::addLine(const Vec3& a, const Vec3& b, TAlphaColor color, int tag) {
    Item it;
    it.kind = Kind::Line;
    it.vertices = {a, b};
    it.color = color;
    it.tag = tag;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

int TScene3D::addText(const Vec3& at, const Vec3& right, const Vec3& up, double width,
                      double height, TTextAlign3D align, const QString& text, TAlphaColor color,
                      int tag) {
    Item it;
    it.kind = Kind::Text;
    it.vertices = {at};
    it.label = {text, at, right, up, width, height, align, color, tag, true};
    it.color = color;
    it.tag = tag;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

std::vector<TText3D> TScene3D::texts() const {
    std::vector<TText3D> out;
    for (const Item& it : items_)
        if (it.kind == Kind::Text) {
            out.push_back(it.label);
            out.back().visible = it.visible;
        }
    return out;
}

namespace {

// The font the 3-D texts are shaped in: large, so that the glyphs keep their form when the
// projection shrinks them.
QFont textShapeFont(const QFont& family) {
    QFont f(family);
    f.setPixelSize(100);
    return f;
}

}  // namespace

std::vector<TScene3D::PlacedText> TScene3D::placeTexts(QSize view, const QFont& font) const {
    const QFontMetricsF fm(textShapeFont(font));
    const Vec3 eye = camera.position;
    std::vector<PlacedText> placed;
    for (const Item& it : items_) {
        const TText3D& t = it.label;
        if (!it.visible || it.kind != Kind::Text || t.text.isEmpty()) continue;
        // Front face only.
        if (dot3(cross3(t.right, t.up), sub3(eye, t.at)) <= 0) continue;
        // The glyphs' box: as high as the text's box, as long as the text at that height.
        const double k = t.height / fm.height();
        const double w = fm.horizontalAdvance(t.text) * k;
        const double lead = t.align == TTextAlign3D::Leading ? t.width / 2 : w / 2;
        auto at = [&](double along, double above) {
            return Vec3{t.at.x + along * t.right.x + above * t.up.x,
                        t.at.y + along * t.right.y + above * t.up.y,
                        t.at.z + along * t.right.z + above * t.up.z};
        };
        const Vec3 corners[] = {at(-lead, t.height / 2), at(w - lead, t.height / 2),
                                at(w - lead, -t.height / 2), at(-lead, -t.height / 2)};
        QPolygonF quad;
        bool inFront = true;
        for (const Vec3& c : corners) {
            QPointF p;
            inFront = inFront && toScreen(c, view, p);
            quad << p;
        }
        if (!inFront) continue;
        placed.push_back({t.text, quad, quad.boundingRect(), t.color});
    }
    return placed;
}

std::vector<QLineF> TScene3D::placeLines(QSize view) const {
    std::vector<QLineF> lines;
    for (const Item& it : items_) {
        QPointF a, b;
        if (it.visible && it.kind == Kind::Line && toScreen(it.vertices[0], view, a) &&
            toScreen(it.vertices[1], view, b))
            lines.emplace_back(a, b);
    }
    return lines;
}

void TScene3D::setVisible(int id, bool visible) {
    if (id >= 0 && id < int(items_.size())) items_[size_t(id)].visible = visible;
}

void TScene3D::clear() {
    items_.clear();
}

bool TScene3D::toScreen(const Vec3& p, QSize view, QPointF& out, double* depth) const {
    double z = 0;
    const bool inFront = screenPoint(cameraFrame(camera), p, view, out, z);
    if (depth) *depth = z;
    return inFront;
}

std::vector<TProjectedPolygon> TScene3D::project(QSize view) const {
    std::vector<TProjectedPolygon> out;
    const CameraFrame f = cameraFrame(camera);
    for (const Item& it : items_) {
        if (!it.visible || it.kind != Kind::Mesh) continue;
        for (size_t ti = 0; ti < it.triangles.size(); ++ti) {
            const auto& tri = it.triangles[ti];
            const Vec3& a = it.vertices[size_t(tri[0])];
            const Vec3& b = it.vertices[size_t(tri[1])];
            const Vec3& c = it.vertices[size_t(tri[2])];
            Vec3 n = cross3(sub3(b, a), sub3(c, a));
            // Faces are lit on the side that looks at the camera.
            const Vec3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
            if (dot3(n, sub3(f.eye, centre)) < 0) n = {-n.x, -n.y, -n.z};
            TProjectedPolygon p;
            double da, db, dc;
            if (!toScreen(a, view, p.points[0], &da) || !toScreen(b, view, p.points[1], &db) ||
                !toScreen(c, view, p.points[2], &dc))
                continue;
            p.depth = (da + db + dc) / 3;
            const TMaterial3D& m =
                ti < it.faceMaterials.size() ? it.faceMaterials[ti] : it.material;
            if (it.texture.empty()) {
                p.color = shade3d(m, n, lightDirection);
            } else {
                const double t = (it.texCoords[size_t(tri[0])] + it.texCoords[size_t(tri[1])] +
                                  it.texCoords[size_t(tri[2])]) /
                                 3;
                p.color = litColour(m, std::max(0.0, -dot3(unit3(n), unit3(lightDirection))),
                                    rampAt(it.texture, t));
            }
            p.tag = it.tag;
            out.push_back(p);
        }
    }
    std::stable_sort(
        out.begin(), out.end(),
        [](const TProjectedPolygon& x, const TProjectedPolygon& y) { return x.depth > y.depth; });
    return out;
}

void TScene3D::rasterMesh(const Item& it, QImage& image, std::vector<float>& depth) const {
    const CameraFrame f = cameraFrame(camera);
    const QSize view = image.size();
    const bool textured = !it.texture.empty();
    std::vector<RasterVertex> rv(it.vertices.size());
    for (size_t i = 0; i < rv.size(); ++i) {
        QPointF s;
        double z = 0;
        if (!screenPoint(f, it.vertices[i], view, s, z) || !(std::fabs(s.x()) < farOff) ||
            !(std::fabs(s.y()) < farOff))
            continue;
        RasterVertex& v = rv[i];
        v.x = qint64(std::llround(s.x() * subpixel));
        v.y = qint64(std::llround(s.y() * subpixel));
        v.invDepth = 1 / z;
        v.ok = true;
    }
    const Vec3 light = unit3(lightDirection);
    for (size_t ti = 0; ti < it.triangles.size(); ++ti) {
        const auto& tri = it.triangles[ti];
        const RasterVertex &ra = rv[size_t(tri[0])], &rb = rv[size_t(tri[1])],
                           &rc = rv[size_t(tri[2])];
        if (!ra.ok || !rb.ok || !rc.ok) continue;
        const Vec3& a = it.vertices[size_t(tri[0])];
        const Vec3& b = it.vertices[size_t(tri[1])];
        const Vec3& c = it.vertices[size_t(tri[2])];
        // Faces are lit on the side that looks at the camera.
        Vec3 n = cross3(sub3(b, a), sub3(c, a));
        if (dot3(n, sub3(f.eye, a)) < 0) n = {-n.x, -n.y, -n.z};
        const TMaterial3D& m = ti < it.faceMaterials.size() ? it.faceMaterials[ti] : it.material;
        if (!textured) {
            const TAlphaColor color = shade3d(m, n, lightDirection);
            fillTriangle(ra, rb, rc, image, depth,
                         [color](double, double, double) { return color; });
            continue;
        }
        // Coloured at each pixel: the ramp colour there times ambient plus Lambert's cosine of
        // the face's normal times diffuse, channel by channel; the light is the face's, so each
        // triangle is one facet.
        const double lambert = std::max(0.0, -dot3(unit3(n), light));
        const double t0 = it.texCoords[size_t(tri[0])], t1 = it.texCoords[size_t(tri[1])],
                     t2 = it.texCoords[size_t(tri[2])];
        fillTriangle(ra, rb, rc, image, depth, [&](double w0, double w1, double w2) {
            return litColour(m, lambert, rampAt(it.texture, w0 * t0 + w1 * t1 + w2 * t2));
        });
    }
}

void TScene3D::rasterLine(const Item& it, QImage& image, const std::vector<float>& depth) const {
    const CameraFrame f = cameraFrame(camera);
    const QSize view = image.size();
    QPointF a, b;
    double za = 0, zb = 0;
    if (!screenPoint(f, it.vertices[0], view, a, za) ||
        !screenPoint(f, it.vertices[1], view, b, zb))
        return;
    const int w = image.width(), h = image.height();
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool steep = std::fabs(dy) > std::fabs(dx);
    // One pixel per column (or per row, when steep) whose centre the line passes; the reciprocal
    // depth runs linearly along the line on the screen. A line on a face is not hidden by it.
    const double from = steep ? std::min(a.y(), b.y()) : std::min(a.x(), b.x());
    const double to = steep ? std::max(a.y(), b.y()) : std::max(a.x(), b.x());
    const int limit = steep ? h - 1 : w - 1;
    const double lo = std::max(0.0, std::ceil(from - 0.5)),
                 hi = std::min(double(limit), std::floor(to - 0.5));
    if (!(lo <= hi)) return;
    const double major = steep ? dy : dx;
    for (int i = int(lo); i <= int(hi); ++i) {
        const double t = (i + 0.5 - (steep ? a.y() : a.x())) / major;
        const double minor = steep ? a.x() + t * dx : a.y() + t * dy;
        if (!(minor >= 0 && minor < (steep ? w : h))) continue;
        const int x = steep ? int(minor) : i, y = steep ? i : int(minor);
        const double invDepth = (1 - t) / za + t / zb;
        const float held = depth[size_t(y) * size_t(w) + size_t(x)];
        if (float(invDepth * (1 + 1e-5)) < held) continue;
        putPixel(reinterpret_cast<QRgb*>(image.scanLine(y))[x], it.color);
    }
}

QImage TScene3D::render(QSize view) const {
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(background));
    // The reciprocal of the depth of what each pixel shows; 0 for nothing.
    std::vector<float> depth(size_t(view.width()) * size_t(std::max(0, view.height())), 0.0f);
    for (const Item& it : items_)
        if (it.visible && it.kind == Kind::Mesh) rasterMesh(it, image, depth);
    // Lines after the surfaces, shown where nothing nearer covers them.
    for (const Item& it : items_)
        if (it.visible && it.kind == Kind::Line) rasterLine(it, image, depth);
    // Texts over everything, each shaped in the text font and laid on its projected box.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont shape = textShapeFont(painter.font());
    const QFontMetricsF fm(shape);
    painter.setFont(shape);
    for (const PlacedText& t : placeTexts(view, painter.font())) {
        const QRectF glyphs(0, 0, fm.horizontalAdvance(t.text), fm.height());
        QTransform onto;
        if (!QTransform::quadToQuad(QPolygonF(glyphs).mid(0, 4), t.quad, onto)) continue;
        painter.setTransform(onto);
        painter.setPen(QColor::fromRgba(t.color));
        painter.drawText(QPointF(0, fm.ascent()), t.text);
    }
    return image;
}

TViewport3D::TViewport3D(QWidget* parent) : QWidget(parent) {
    setMinimumSize(100, 100);
}

QImage TViewport3D::screenshot() const {
    return scene.render(QSize(std::max(1, width()), std::max(1, height())));
}

void TViewport3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, screenshot());
}

void TViewport3D::mousePressEvent(QMouseEvent* event) {
    last_ = event->position();
}

void TViewport3D::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPointF d = event->position() - last_;
    last_ = event->position();
    if (onTurn) onTurn(d.x(), d.y());
}
