#include "platform/view3d.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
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

}  // namespace

TAlphaColor shade3d(const TMaterial3D& m, const Vec3& normal, const Vec3& lightDirection) {
    const double lambert = std::max(0.0, -dot3(unit3(normal), unit3(lightDirection)));
    auto channel = [&](int shift) {
        const double v = ((m.ambient >> shift) & 0xFF) + lambert * ((m.diffuse >> shift) & 0xFF);
        return TAlphaColor(std::min(255.0, std::round(v))) << shift;
    };
    return (m.diffuse & 0xFF000000u) | channel(16) | channel(8) | channel(0);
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

int TScene3D::addText(const Vec3& at, const QString& text, TAlphaColor color, int tag) {
    Item it;
    it.kind = Kind::Text;
    it.vertices = {at};
    it.text = text;
    it.color = color;
    it.tag = tag;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

int TScene3D::addLabel(const Vec3& at, const Vec3& along, const Vec3& inside, const QString& text,
                       TAlphaColor color, int tag) {
    const int id = addText(at, text, color, tag);
    Item& it = items_[size_t(id)];
    it.vertices.push_back({at.x + 0.01 * along.x, at.y + 0.01 * along.y, at.z + 0.01 * along.z});
    it.vertices.push_back(inside);
    it.beyond = true;
    return id;
}

int TScene3D::addTitle(const Vec3& at, const QString& text, TAlphaColor color, int tag) {
    const int id = addText(at, text, color, tag);
    items_[size_t(id)].title = true;
    return id;
}

std::vector<TScene3D::PlacedText> TScene3D::placeTexts(QSize view, const QFont& font) const {
    const QFontMetricsF fm(font);
    std::vector<PlacedText> placed;
    auto boxAt = [&](const QString& text, QPointF baselineLeft) {
        return QRectF(baselineLeft.x(), baselineLeft.y() - fm.ascent(), fm.horizontalAdvance(text),
                      fm.ascent() + fm.descent());
    };
    // A label off an edge: its box touches the point from the side of the edge's screen line
    // away from the inside point, then moves a gap further out.
    const double gap = 3;
    auto beyondAt = [&](const Item& it, QPointF a) {
        QRectF box = boxAt(it.text, a);
        QPointF b, inside;
        if (!toScreen(it.vertices[1], view, b) || !toScreen(it.vertices[2], view, inside))
            return box;
        const QPointF e = b - a, out = a - inside;
        QPointF d(-e.y(), e.x());
        double len = std::hypot(d.x(), d.y());
        if (len < 1e-9) {  // the edge seen end on: straight out from the inside point
            d = out;
            len = std::hypot(d.x(), d.y());
        } else if (d.x() * out.x() + d.y() * out.y() < 0) {
            d = -d;
        }
        d = len > 1e-9 ? d / len : QPointF(1, 0);
        const double reach =
            std::fabs(d.x()) * box.width() / 2 + std::fabs(d.y()) * box.height() / 2;
        box.moveCenter(a + d * (reach + gap));
        return box;
    };
    for (const Item& it : items_) {
        QPointF a;
        if (it.visible && it.kind == Kind::Text && !it.title && toScreen(it.vertices[0], view, a)) {
            const QRectF box = it.beyond ? beyondAt(it, a) : boxAt(it.text, a);
            // A label off an edge that would touch one already placed (ticks seen along their
            // axis crowd together) is left out.
            if (it.beyond && std::any_of(placed.begin(), placed.end(), [&](const PlacedText& p) {
                    return p.box.adjusted(-1, -1, 1, 1).intersects(box);
                }))
                continue;
            placed.push_back({it.text, box, it.color});
        }
    }
    const double apartBy = std::max(gap, fm.horizontalAdvance(QLatin1Char(' ')));
    QPointF origin;
    const bool haveOrigin = toScreen({0, 0, 0}, view, origin);
    for (const Item& it : items_) {
        QPointF a;
        if (!it.visible || it.kind != Kind::Text || !it.title || !toScreen(it.vertices[0], view, a))
            continue;
        QRectF box = boxAt(it.text, a);
        box.moveCenter(a);
        QPointF d = haveOrigin ? a - origin : QPointF(0, 1);
        const double len = std::hypot(d.x(), d.y());
        d = len > 1e-9 ? d / len : QPointF(0, 1);
        // Out in steps of two pixels, at most a third of the view.
        const int steps = std::max(view.width(), view.height()) / 6;
        for (int k = 0; k <= steps; ++k) {
            const QRectF tried = box.translated(d * (2.0 * k));
            const QRectF apart = tried.adjusted(-apartBy, -apartBy, apartBy, apartBy);
            bool clear = true;
            for (const PlacedText& p : placed)
                if (apart.intersects(p.box)) {
                    clear = false;
                    break;
                }
            if (clear) {
                box = tried;
                break;
            }
        }
        placed.push_back({it.text, box, it.color});
    }
    return placed;
}

void TScene3D::setVisible(int id, bool visible) {
    if (id >= 0 && id < int(items_.size())) items_[size_t(id)].visible = visible;
}

void TScene3D::clear() {
    items_.clear();
}

bool TScene3D::toScreen(const Vec3& p, QSize view, QPointF& out, double* depth) const {
    const CameraFrame f = cameraFrame(camera);
    const Vec3 d = sub3(p, f.eye);
    const double z = dot3(d, f.forward);
    if (depth) *depth = z;
    if (z <= 1e-9) return false;
    const double half = view.height() / 2.0;
    out = QPointF(view.width() / 2.0 + f.focal * dot3(d, f.right) / z * half,
                  half - f.focal * dot3(d, f.up) / z * half);
    return true;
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
            p.color = shade3d(m, n, lightDirection);
            p.tag = it.tag;
            out.push_back(p);
        }
    }
    std::stable_sort(
        out.begin(), out.end(),
        [](const TProjectedPolygon& x, const TProjectedPolygon& y) { return x.depth > y.depth; });
    return out;
}

QImage TScene3D::render(QSize view) const {
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TProjectedPolygon& p : project(view)) {
        const QColor color = QColor::fromRgba(p.color);
        painter.setPen(QPen(color, 1));
        painter.setBrush(color);
        painter.drawPolygon(p.points.data(), 3);
    }
    // Lines and labels over the surfaces.
    for (const Item& it : items_) {
        if (!it.visible || it.kind == Kind::Mesh) continue;
        painter.setPen(QColor::fromRgba(it.color));
        QPointF a, b;
        if (it.kind == Kind::Line) {
            if (toScreen(it.vertices[0], view, a) && toScreen(it.vertices[1], view, b))
                painter.drawLine(a, b);
        }
    }
    const QFontMetricsF fm(painter.font());
    for (const PlacedText& t : placeTexts(view, painter.font())) {
        painter.setPen(QColor::fromRgba(t.color));
        painter.drawText(QPointF(t.box.left(), t.box.bottom() - fm.descent()), t.text);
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
