/*
 * Draws a world map from built-in land outlines and lets the user move it with mouse and buttons.
 * Positions pass through worldPoint into a unit square, are scaled by the world's pixel width at
 * the current zoom and shifted by origin so that the centre lies mid-view; fromScreen runs the
 * same steps backwards. panBy and zoomAt both end in setCenter, which stores the centre and
 * announces it through changed. One render routine serves the widget, the screenshot and the SVG
 * file, repeating the world sideways for each visible copy.
 */
#include "platform/mapview.h"

#include <QFile>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "platform/mapworld.h"

namespace {

// The latitude where the square Web-Mercator world ends: atan(sinh(pi)).
constexpr double maxLatitude = 85.0511287798066;
constexpr double tileSize = 256;  // pixels across the world at zoom 0

// Brings a longitude into -180 up to but not including 180. fmod keeps the sign of its argument,
// hence the second step: -190 gives -10, then 350, then 170. 180 itself comes out as -180.
double wrapLongitude(double lon) {
    lon = std::fmod(lon + 180.0, 360.0);
    if (lon < 0) lon += 360.0;
    return lon - 180.0;
}

// The colours of a map style.
struct MapStyle {
    QColor sea;
    QColor land;
    QColor border;  // invalid: no country borders
    QColor grid;
    QColor gridText;
};

// Road leaves the switch and takes the final return, so a value outside the enumeration gets the
// road colours too. An invalid border makes render outline the land in its own colour.
MapStyle mapStyle(TMapType type) {
    switch (type) {
        case TMapType::Satellite:
            return {QColor(14, 42, 71), QColor(55, 80, 47), QColor(), QColor(255, 255, 255, 90),
                    QColor(255, 255, 255)};
        case TMapType::Terrain:
            return {QColor(165, 200, 232), QColor(220, 229, 192), QColor(185, 180, 142),
                    QColor(110, 127, 90, 130), QColor(58, 58, 42)};
        case TMapType::Hybrid:
            return {QColor(14, 42, 71), QColor(55, 80, 47), QColor(240, 230, 140),
                    QColor(255, 255, 255, 120), QColor(255, 255, 255)};
        case TMapType::Road:
            break;
    }
    return {QColor(170, 211, 223), QColor(242, 239, 233), QColor(190, 180, 170),
            QColor(127, 143, 166, 130), QColor(64, 64, 64)};
}

// The land outlines in world coordinates, built once.
const std::vector<QPolygonF>& landRings() {
    // Projected on the first call and kept for the program's life. The points do not depend on
    // zoom or centre, so render can reuse them at each paint with only a change of transform.
    static const std::vector<QPolygonF> rings = [] {
        std::vector<QPolygonF> list;
        const int count = mapworld::ringCount();
        list.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            int n = 0;
            const qint16* xy = mapworld::ring(i, n);
            QPolygonF poly;
            poly.reserve(n);
            // The table holds pairs in hundredths of a degree, longitude first, while worldPoint
            // takes latitude first: the pair 1000, 6000 is 60 N, 10 E.
            for (int k = 0; k < n; ++k)
                poly << TMapView::worldPoint(xy[2 * k + 1] / 100.0, xy[2 * k] / 100.0);
            list.push_back(poly);
        }
        return list;
    }();
    return rings;
}

// The outline of a point symbol of radius r about the origin, and whether it is filled.
QPainterPath symbolPath(const QString& symbol, double r, bool& filled) {
    QPainterPath path;
    filled = false;
    const QRectF box(-r, -r, 2 * r, 2 * r);
    auto plus = [&] {
        path.moveTo(-r, 0);
        path.lineTo(r, 0);
        path.moveTo(0, -r);
        path.lineTo(0, r);
    };
    auto cross = [&] {
        path.moveTo(-r, -r);
        path.lineTo(r, r);
        path.moveTo(-r, r);
        path.lineTo(r, -r);
    };
    // addPolygon leaves its outline open, so each shape repeats its first point; without that the
    // last edge would not be stroked.
    const QPolygonF triangle({QPointF(0, -r), QPointF(r, r), QPointF(-r, r), QPointF(0, -r)});
    const QPolygonF invtriangle({QPointF(-r, -r), QPointF(r, -r), QPointF(0, r), QPointF(-r, -r)});
    const QPolygonF diamond(
        {QPointF(0, -r), QPointF(r, 0), QPointF(0, r), QPointF(-r, 0), QPointF(0, -r)});
    if (symbol == "Plus") {
        plus();
    } else if (symbol == "Square") {
        path.addRect(box);
    } else if (symbol == "X") {
        cross();
    } else if (symbol == "Triangle") {
        path.addPolygon(triangle);
    } else if (symbol == "O") {
        path.addEllipse(box);
    } else if (symbol == "Diamond") {
        path.addPolygon(diamond);
    } else if (symbol == "Dash") {
        // A solid bar a third as high as it is wide: with r = 5 it is 10 by 3.3 pixels.
        path.addRect(QRectF(-r, -r / 3, 2 * r, 2 * r / 3));
        filled = true;
    } else if (symbol == "Bar") {
        path.addRect(QRectF(-r / 3, -r, 2 * r / 3, 2 * r));
        filled = true;
    } else if (symbol == "Fill square") {
        path.addRect(box);
        filled = true;
    } else if (symbol == "Star") {
        plus();
        cross();
    } else if (symbol == "Oval") {
        path.addEllipse(QRectF(-0.6 * r, -r, 1.2 * r, 2 * r));
    } else if (symbol == "Fill triang") {
        path.addPolygon(triangle);
        filled = true;
    } else if (symbol == "Inv. triang") {
        path.addPolygon(invtriangle);
    } else if (symbol == "Fill inv. tri") {
        path.addPolygon(invtriangle);
        filled = true;
    } else if (symbol == "Fill diamond") {
        path.addPolygon(diamond);
        filled = true;
    } else {  // "Dot", and the picture symbols, which have no picture here
        path.addEllipse(box);
        filled = true;
    }
    return path;
}

// A symbol with a light halo, so that it shows on every map style.
void drawSymbol(QPainter& p, QPointF at, const QString& symbol, const QColor& color) {
    bool filled = false;
    const QPainterPath path = symbolPath(symbol, 5, filled).translated(at);
    const QColor halo(255, 255, 255, 210);
    p.setBrush(Qt::NoBrush);
    // The halo must be stroked before the colour. Its pen is 4.5 wide against 1.8, which leaves a
    // light rim of 1.35 pixels on each side of the line.
    p.strokePath(path, QPen(halo, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (filled) p.fillPath(path, halo);
    p.strokePath(path, QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (filled) p.fillPath(path, color);
}

// A text on a light box, so that it reads on every map style.
void drawBoxedText(QPainter& p, QPointF baselineLeft, const QString& text, const QColor& color,
                   const QColor& box) {
    const QFontMetricsF fm(p.font());
    const QRectF r(baselineLeft.x() - 2, baselineLeft.y() - fm.ascent() - 1,
                   fm.horizontalAdvance(text) + 4, fm.height() + 2);
    p.fillRect(r, box);
    p.setPen(color);
    p.drawText(baselineLeft, text);
}

// The spacing sets the decimals, so neighbouring labels differ: step 0.05 gives two, 0.5 one, 10
// none. The sign is dropped in favour of a letter, -10 on a meridian becoming 10°W.
QString degreeLabel(double value, double step, bool meridian) {
    const int decimals = step < 0.1 ? 2 : step < 1 ? 1 : 0;
    const double rounded = std::round(value * 100) / 100;
    QString text = QLocale().toString(std::fabs(rounded), 'f', decimals) + QChar(0x00B0);
    // The equator, the zero meridian and the 180 meridian belong to neither side and get no
    // letter.
    if (rounded == 0 || (meridian && std::fabs(rounded) == 180)) return text;
    if (meridian) return text + (rounded > 0 ? "E" : "W");
    return text + (rounded > 0 ? "N" : "S");
}

}  // namespace

TMapView::TMapView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Move events then arrive only while a button is held, which is all that dragging needs.
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    // The click handler reads width and height when it runs, so zooming stays about the middle
    // after a resize. The buttons sit at fixed places that the graticule labels in render avoid.
    auto button = [this](const char* name, const QString& text, int y, int steps) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setGeometry(8, y, 26, 26);
        b->setCursor(Qt::ArrowCursor);
        connect(b, &QToolButton::clicked, this,
                [this, steps] { zoomAt(QPointF(width() / 2.0, height() / 2.0), steps); });
        return b;
    };
    zoomInButton_ = button("zoomInButton", "+", 8, 1);
    zoomOutButton_ = button("zoomOutButton", QString(QChar(0x2212)), 36, -1);
}

// ---- The view ----

void TMapView::setZoom(int zoom) {
    const int z = std::clamp(zoom, minZoom, maxZoom);
    // Compared after clamping, so asking for 25 while at 18 neither repaints nor emits
    // viewChanged.
    if (z == zoom_) return;
    zoom_ = z;
    changed();
}

void TMapView::setCenter(double lat, double lon) {
    // The projection runs to infinity at the poles, so the centre stops where the square world
    // ends.
    centerLat_ = std::clamp(lat, -maxLatitude, maxLatitude);
    centerLon_ = wrapLongitude(lon);
    changed();
}

void TMapView::setMapType(TMapType type) {
    if (type == mapType_) return;
    mapType_ = type;
    changed();
}

void TMapView::panBy(QPointF pixels) {
    const double W = worldSize();
    // The content follows the pointer, so the centre moves the opposite way. At zoom 3 the world
    // is 2048 pixels wide, and a drag of 512 to the right moves the centre 90 degrees west.
    // worldPosition wraps sideways and stops at the top and bottom edges.
    const QPointF c = worldPoint(centerLat_, centerLon_) * W - pixels;
    const TMapPoint p = worldPosition(c / W);
    setCenter(p.lat, p.lon);
}

void TMapView::zoomAt(QPointF anchor, int steps) {
    const int z = std::clamp(zoom_ + steps, minZoom, maxZoom);
    if (z == zoom_) return;
    // The world pixel under the anchor stays under it.
    const QPointF d = anchor - QPointF(width() / 2.0, height() / 2.0);
    // Must be computed before zoom_ changes, as worldSize depends on it. With the centre at world
    // pixel 1024 and the anchor 100 to its right, the anchor is at 1124; one step in puts it at
    // 2248, so the new centre is 2148 of 4096.
    const QPointF a = worldPoint(centerLat_, centerLon_) * worldSize() + d;
    const double factor = std::ldexp(1.0, z - zoom_);
    zoom_ = z;
    const TMapPoint p = worldPosition((a * factor - d) / worldSize());
    // Also repaints and emits viewChanged, once for zoom and centre together. Where the centre is
    // held at the top or bottom edge, the anchor's position can shift vertically.
    setCenter(p.lat, p.lon);
}

// ---- What the map shows ----

void TMapView::deleteAllMarkers() {
    // Changing the map's objects only schedules a repaint; viewChanged is kept for centre, zoom,
    // style and size.
    markers_.clear();
    update();
}

void TMapView::deleteAllPolygons() {
    polygons_.clear();
    update();
}

void TMapView::deleteAllPolylines() {
    polylines_.clear();
    update();
}

void TMapView::addMarker(const TMapMarker& marker) {
    markers_.push_back(marker);
    update();
}

void TMapView::addPolygon(const TMapPolygon& polygon) {
    polygons_.push_back(polygon);
    update();
}

void TMapView::addPolyline(const TMapPolyline& polyline) {
    polylines_.push_back(polyline);
    update();
}

int TMapView::objectCount() const {
    return int(markers_.size() + polygons_.size() + polylines_.size());
}

// ---- The projection ----

QPointF TMapView::worldPoint(double lat, double lon) {
    // The clamp keeps the tangent finite at the poles. Longitude is not wrapped: 0, 0 gives 0.5,
    // 0.5, but 190 E gives an x of about 1.03, in the next copy of the world.
    const double phi = std::clamp(lat, -maxLatitude, maxLatitude) * pi / 180;
    return {(lon + 180.0) / 360.0, (1.0 - std::asinh(std::tan(phi)) / pi) / 2.0};
}

TMapPoint TMapView::worldPosition(QPointF world) {
    // Any copy of the world leads back to the same longitude: x = -0.25 becomes 0.75, which is 90
    // E. y has no copies and is held at the edges.
    double x = std::fmod(world.x(), 1.0);
    if (x < 0) x += 1.0;
    const double y = std::clamp(world.y(), 0.0, 1.0);
    return {std::atan(std::sinh(pi * (1 - 2 * y))) * 180 / pi, wrapLongitude(x * 360.0 - 180.0)};
}

double TMapView::worldSize() const {
    // Doubles with each zoom step: 256 pixels at zoom 0, 2048 at zoom 3.
    return std::ldexp(tileSize, zoom_);
}

QPointF TMapView::origin(QSize size) const {
    // A pixel is this offset plus world coordinates times worldSize. For 800 by 600 at zoom 3,
    // centred on 0, 0, it is -624, -724.
    const QPointF c = worldPoint(centerLat_, centerLon_) * worldSize();
    return QPointF(size.width() / 2.0, size.height() / 2.0) - c;
}

std::vector<double> TMapView::copies(QSize size) const {
    const double W = worldSize();
    const double ox = origin(size).x();
    std::vector<double> shifts;
    // Copy k covers the pixels from ox + k * W to ox + (k + 1) * W. An 800 pixel wide view at zoom
    // 0, centred on longitude 0, has ox = 272 and gets the copies -2 to 2.
    const int first = int(std::floor(-ox / W));
    const int last = int(std::floor((size.width() - ox) / W));
    for (int k = first; k <= last; ++k) shifts.push_back(k * W);
    return shifts;
}

QPointF TMapView::toScreen(double lat, double lon, QSize size) const {
    const double W = worldSize();
    QPointF p = origin(size) + worldPoint(lat, lon) * W;
    // Shifts by whole worlds to within half a world of the middle. Centred on 170 E at zoom 3, 170
    // W first lies about 1934 pixels to the left; adding 2048 puts it 114 to the right, across the
    // 180 meridian.
    p.rx() += W * std::round((size.width() / 2.0 - p.x()) / W);
    return p;
}

TMapPoint TMapView::fromScreen(QPointF pixel, QSize size) const {
    return worldPosition((pixel - origin(size)) / worldSize());
}

double TMapView::graticuleStep() const {
    // Must stay ascending, since the first spacing of at least 50 pixels wins. Zoom 3 has about
    // 5.7 pixels per degree, so 10 degrees is chosen; at zoom 0 even 30 degrees falls short and
    // the final return applies.
    static const double steps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30};
    const double pixelsPerDegree = worldSize() / 360.0;
    for (double s : steps)
        if (s * pixelsPerDegree >= 50) return s;
    return 30;
}

std::vector<TMapGraticuleLine> TMapView::graticule(QSize size) const {
    std::vector<TMapGraticuleLine> lines;
    const double step = graticuleStep();
    const double pixelsPerDegree = worldSize() / 360.0;
    const double w = size.width(), h = size.height();
    // Meridians, counted on from the centre so that the world's copies get theirs too.
    const double west = centerLon_ - w / 2 / pixelsPerDegree;
    const double east = centerLon_ + w / 2 / pixelsPerDegree;
    // Counting whole steps and multiplying keeps rounding errors from adding up, as they would if
    // step were added repeatedly.
    for (long long m = (long long)std::ceil(west / step); m * step <= east; ++m) {
        const double lon = m * step;
        // Only the label is wrapped; the pixel position uses the running longitude, so 190 is
        // drawn right of 180 but labelled 170°W. remainder can yield either sign at the half turn
        // (540 gives -180), so one form is chosen.
        double shown = std::remainder(lon, 360.0);
        if (shown == -180) shown = 180;
        lines.push_back({true, shown, w / 2 + (lon - centerLon_) * pixelsPerDegree,
                         degreeLabel(shown, step, true)});
    }
    // fromScreen holds pixels beyond the world at its edge, so a view taller than the world gets
    // no parallels outside it.
    const double north = std::min(fromScreen(QPointF(w / 2, 0), size).lat, maxLatitude);
    const double south = std::max(fromScreen(QPointF(w / 2, h), size).lat, -maxLatitude);
    for (long long m = (long long)std::ceil(south / step); m * step <= north; ++m) {
        const double lat = m * step;
        // Parallels are unevenly spaced in this projection, so each needs toScreen; the meridians
        // above get by with a constant number of pixels per degree.
        lines.push_back(
            {false, lat, toScreen(lat, centerLon_, size).y(), degreeLabel(lat, step, false)});
    }
    return lines;
}

// ---- Pictures ----

void TMapView::render(QPainter& p, QSize size) const {
    const MapStyle style = mapStyle(mapType_);
    const double W = worldSize();
    const QPointF o = origin(size);
    const std::vector<double> shifts = copies(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Outlines and copies reach beyond the view, so everything is cut to the requested size.
    p.setClipRect(QRect(QPoint(0, 0), size));
    p.fillRect(QRect(QPoint(0, 0), size), style.sea);

    // Land: the outlines in world units, scaled to the zoom.
    QPen borderPen(style.border.isValid() ? style.border : style.land);
    // A cosmetic pen ignores the painter's scale. Otherwise its width of 0.8 would be multiplied
    // by W, which is already 2048 at zoom 3.
    borderPen.setCosmetic(true);
    borderPen.setWidthF(0.8);
    for (double shift : shifts) {
        // Each copy starts again from the saved transform; without this the shifts and scales
        // would pile up.
        p.save();
        p.translate(o.x() + shift, o.y());
        p.scale(W, W);
        p.setPen(borderPen);
        p.setBrush(style.land);
        for (const QPolygonF& ring : landRings()) p.drawPolygon(ring);
        p.restore();
    }

    // Computed once for two passes: the lines go under the objects, the labels over them.
    const std::vector<TMapGraticuleLine> grid = graticule(size);
    p.setPen(QPen(style.grid, 1));
    for (const TMapGraticuleLine& g : grid) {
        if (g.meridian)
            p.drawLine(QPointF(g.pos, 0), QPointF(g.pos, size.height()));
        else
            p.drawLine(QPointF(0, g.pos), QPointF(size.width(), g.pos));
    }

    // Points are not wrapped one by one, so an edge from 170 to 190 runs 20 degrees east, while
    // one from 170 to -170 runs 340 degrees west.
    auto screenPath = [&](const std::vector<TMapPoint>& path, double shift) {
        QPolygonF poly;
        poly.reserve(int(path.size()));
        for (const TMapPoint& q : path)
            poly << o + worldPoint(q.lat, q.lon) * W + QPointF(shift, 0);
        return poly;
    };
    for (const TMapPolygon& g : polygons_) {
        QColor fill = QColor::fromRgba(g.backgroundColor);
        // Keeps 35 percent of the colour's own alpha: an opaque 255 becomes 89.
        fill.setAlpha(fill.alpha() * 35 / 100);
        p.setBrush(fill);
        p.setPen(QPen(QColor::fromRgba(g.borderColor), g.borderWidth, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        for (double shift : shifts) p.drawPolygon(screenPath(g.path, shift));
    }
    p.setBrush(Qt::NoBrush);
    for (const TMapPolyline& l : polylines_) {
        QColor c = QColor::fromRgba(l.color);
        // The line's opacity replaces the alpha in its colour instead of being combined with it.
        c.setAlpha(std::clamp(l.opacity, 0, 255));
        p.setPen(QPen(c, l.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (double shift : shifts) p.drawPolyline(screenPath(l.path, shift));
    }

    QFont small = p.font();
    small.setPointSizeF(8);
    // drawBoxedText measures with the painter's font, so this size applies to marker labels,
    // graticule labels and the credit line.
    p.setFont(small);
    for (const TMapMarker& m : markers_)
        for (double shift : shifts) {
            const QPointF at =
                o + worldPoint(m.position.lat, m.position.lon) * W + QPointF(shift, 0);
            if (at.x() < -50 || at.x() > size.width() + 200) continue;
            drawSymbol(p, at, m.symbol, QColor::fromRgba(m.color));
            if (!m.label.isEmpty())
                drawBoxedText(p, at + QPointF(9, 4), m.label, Qt::black,
                              QColor(255, 255, 255, 190));
        }

    // Graticule labels along the top and left edges, clear of the zoom buttons.
    const QColor labelBox =
        style.gridText.lightness() > 128 ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 150);
    // The buttons take x 8 to 34 and y 8 to 62. Meridian labels therefore begin right of 40 and
    // parallel labels below 72.
    for (const TMapGraticuleLine& g : grid) {
        if (g.meridian) {
            if (g.pos > 40)
                drawBoxedText(p, QPointF(g.pos + 3, 12), g.label, style.gridText, labelBox);
        } else if (g.pos > 72 && g.pos < size.height() - 4) {
            drawBoxedText(p, QPointF(3, g.pos - 3), g.label, style.gridText, labelBox);
        }
    }
    const QString credit = "Natural Earth";
    const QFontMetricsF fm(small);
    drawBoxedText(
        p,
        QPointF(size.width() - fm.horizontalAdvance(credit) - 4, size.height() - fm.descent() - 2),
        credit, QColor(60, 60, 60), QColor(255, 255, 255, 150));
    p.restore();
}

QImage TMapView::screenshot() const {
    // Painted through render, not grabbed from the widget, so the zoom buttons do not appear in
    // it.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    render(p, size());
    return image;
}

bool TMapView::saveSvg(const QString& path) const {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle("Map");
    {
        // The inner block ends the painter, and with it the writing of the SVG, before the file is
        // looked for.
        QPainter p;
        if (!p.begin(&svg)) return false;
        render(p, size());
    }
    return QFile::exists(path);
}

// ---- Events ----

void TMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render(p, size());
}

void TMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centre and zoom stay the same, but a new size shows a different part of the world.
    emit viewChanged();
}

void TMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPointF at = event->position();
    panBy(at - dragFrom_);
    // panBy takes only the distance since the last event. Without this step, moves from 100 to 110
    // to 125 would pan 10 and then 25 instead of 10 and then 15.
    dragFrom_ = at;
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button does not end a drag.
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) zoomAt(event->position(), 1);
}

void TMapView::wheelEvent(QWheelEvent* event) {
    // One zoom step per notch (120 units); finer wheels add up.
    wheelDelta_ += event->angleDelta().y();
    // The cast truncates towards zero, so it works alike in both directions: three events of -50
    // add up to -150, giving one step out and leaving -30 for the next event.
    const int steps = int(wheelDelta_ / 120);
    if (steps == 0) return;
    wheelDelta_ -= steps * 120.0;
    zoomAt(event->position(), steps);
}

bool TMapView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // A marker's title shows when the pointer rests on it.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = help->pos();
    const TMapMarker* nearest = nullptr;
    // Squared distances are compared, so this is a reach of 8 pixels around the pointer.
    double best = 8 * 8;
    for (const TMapMarker& m : markers_) {
        const QPointF d = toScreen(m.position.lat, m.position.lon) - at;
        const double dd = QPointF::dotProduct(d, d);
        // At equal distance the later marker wins, which is also the one drawn on top.
        if (dd <= best) {
            best = dd;
            nearest = &m;
        }
    }
    if (nearest && !nearest->title.isEmpty())
        QToolTip::showText(help->globalPos(), nearest->title, this);
    else
        QToolTip::hideText();
    return true;
}

// Call this after storing the new values, since receivers of viewChanged may read them straight
// away.
void TMapView::changed() {
    update();
    emit viewChanged();
}
