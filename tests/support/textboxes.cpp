/*
 * Measures the texts of an SVG document and reports those that collide. textCollisions() takes the
 * turned rectangles from svgTextBoxes() and the paint box from svgPaintBox(), then compares hulls
 * with the paint box and corners with each other through overlap(). svgFrameTop() stands apart and
 * searches the markup with regular expressions. Text is measured with QFontMetricsF, so the
 * application object must exist first.
 */
#include "support/textboxes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <cmath>

namespace testkit {

namespace {

double attr(const QXmlStreamAttributes& a, const char* name, double fallback) {
    bool ok = false;
    const double v = a.value(QLatin1String(name)).toDouble(&ok);
    return ok ? v : fallback;
}

QString show(const TextBox& b) {
    return QStringLiteral("\"%1\" [%2,%3 %4x%5]")
        .arg(b.text)
        .arg(b.box.x(), 0, 'f', 1)
        .arg(b.box.y(), 0, 'f', 1)
        .arg(b.box.width(), 0, 'f', 1)
        .arg(b.box.height(), 0, 'f', 1);
}

// Two convex polygons overlap by more than `tolerance` when their projections on the normal of
// every side of either overlap by more than that (separating axes).
bool overlap(const QPolygonF& a, const QPolygonF& b, double tolerance) {
    for (const QPolygonF* p : {&a, &b}) {
        const int n = int(p->size());
        for (int i = 0; i < n; ++i) {
            const QPointF e = p->at((i + 1) % n) - p->at(i);
            const double len = std::hypot(e.x(), e.y());
            // QPolygonF built from a rectangle repeats its first corner as a fifth point, so the
            // step from last to first has no length. It has no normal, and dividing by it would
            // give NaN.
            if (len < 1e-12) continue;
            // The normal has length 1, so projections are in pixels and can be compared with the
            // tolerance.
            const QPointF axis(-e.y() / len, e.x() / len);
            double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
            int k = 0;
            for (const QPolygonF* q : {&a, &b}) {
                for (const QPointF& v : *q) {
                    const double d = v.x() * axis.x() + v.y() * axis.y();
                    lo[k] = std::min(lo[k], d);
                    hi[k] = std::max(hi[k], d);
                }
                ++k;
            }
            // The shared length on this axis, negative when there is a gap. Ranges 0..10 and
            // 9.8..20 share 0.2, which at a tolerance of 0.5 counts as apart; one such axis
            // settles it.
            if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) <= tolerance) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<TextBox> svgTextBoxes(const QString& svg, double defaultFontSize) {
    // Captures 1 and 2 are the shift, 3 the optional angle. The pattern allows no blank after the
    // comma; a transform that does not match leaves the text placed by its x and y alone.
    static const QRegularExpression transformRe(
        QStringLiteral(R"(translate\(([-0-9.eE]+),([-0-9.eE]+)\)(?:,rotate\(([-0-9.eE]+)\))?)"));
    std::vector<TextBox> boxes;
    // Groups moved by a "translate(x,y)" move the texts inside them.
    static const QRegularExpression groupRe(
        QStringLiteral(R"(^\s*translate\(([-0-9.eE]+),([-0-9.eE]+)\)\s*$)"));
    // One shift for each open group, with their sum kept in moved. A group without a plain
    // translation pushes a zero shift, so that every end tag pops the entry of its own start tag.
    std::vector<QPointF> groups;
    QPointF moved;
    QXmlStreamReader r(svg);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (r.name() == QLatin1String("g")) {
            if (token == QXmlStreamReader::StartElement) {
                const QRegularExpressionMatch m =
                    groupRe.match(r.attributes().value(QLatin1String("transform")).toString());
                groups.push_back(m.hasMatch()
                                     ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())
                                     : QPointF());
                moved += groups.back();
            } else if (token == QXmlStreamReader::EndElement && !groups.empty()) {
                moved -= groups.back();
                groups.pop_back();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement || r.name() != QLatin1String("text")) continue;
        // Taken before readElementText(), which moves the reader on to the end tag.
        const QXmlStreamAttributes a = r.attributes();
        const QString text = r.readElementText();
        if (text.isEmpty()) continue;
        QString family = a.value(QLatin1String("font-family")).toString();
        if (family.isEmpty()) family = QStringLiteral("Arial");
        QFont font(family);
        font.setStyleHint(QFont::SansSerif);
        // Qt wants a whole pixel size above zero: 11.4 becomes 11, and 0.3 rounds to 0 and is
        // raised to 1.
        font.setPixelSize(std::max(1, int(std::lround(attr(a, "font-size", defaultFontSize)))));
        const QFontMetricsF fm(font);
        const double w = fm.horizontalAdvance(text);
        const QString anchor = a.value(QLatin1String("text-anchor")).toString();
        // For a text 40 wide, "middle" starts the box at -20 and "end" at -40; any other anchor
        // starts it at 0.
        const double left = anchor == QLatin1String("middle") ? -w / 2
                            : anchor == QLatin1String("end")  ? -w
                                                              : 0;
        // The box in the text's own frame: baseline at 0.
        const QRectF local(left, -fm.ascent(), w, fm.ascent() + fm.descent());
        // QTransform applies the last call first: the box is shifted by x and y, then turned, then
        // moved by its own translation and the groups'. With x=10, y=0 and
        // "translate(100,50),rotate(90)" the origin goes to (10,0), (0,10) and then (100,60).
        // Another order of calls would turn the text about the wrong point.
        QTransform t;
        t.translate(moved.x(), moved.y());
        const QRegularExpressionMatch m =
            transformRe.match(a.value(QLatin1String("transform")).toString());
        if (m.hasMatch()) {
            t.translate(m.captured(1).toDouble(), m.captured(2).toDouble());
            if (!m.captured(3).isEmpty()) t.rotate(m.captured(3).toDouble());
        }
        t.translate(attr(a, "x", 0), attr(a, "y", 0));
        const QPolygonF corners = t.map(QPolygonF(local));
        boxes.push_back({text, corners, corners.boundingRect()});
    }
    return boxes;
}

QRectF svgPaintBox(const QString& svg) {
    QXmlStreamReader r(svg);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("svg"))
            continue;
        const QStringList v = r.attributes()
                                  .value(QLatin1String("viewBox"))
                                  .toString()
                                  .split(' ', Qt::SkipEmptyParts);
        // "0 0 640 480" gives a box of 640 by 480 at the origin. With any other number of fields
        // the search goes on, and ends in an empty rectangle.
        if (v.size() == 4)
            return QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
    }
    return {};
}

double svgFrameTop(const QString& svg) {
    // Matches only when the attributes stand in the order width, height, x, y.
    static const QRegularExpression frameRe(
        QStringLiteral(R"re(<rect width="[^"]*" height="[^"]*" x="60" y="([-0-9.eE]+)")re"));
    static const QRegularExpression groupRe(
        QStringLiteral(R"re(<g transform="translate\(0,([-0-9.eE]+)\)">)re"));
    const QRegularExpressionMatch frame = frameRe.match(svg);
    if (!frame.hasMatch()) return std::nan("");
    // The group that moves the plot opens before the frame.
    const QRegularExpressionMatch group = groupRe.match(svg);
    // A frame at y 20 after a group moved by 30 gives 50; a group that first appears after the
    // frame adds nothing.
    const bool moved = group.hasMatch() && group.capturedStart() < frame.capturedStart();
    return frame.captured(1).toDouble() + (moved ? group.captured(1).toDouble() : 0);
}

QStringList textCollisions(const QString& svg, double tolerance, double defaultFontSize) {
    QStringList faults;
    const std::vector<TextBox> boxes = svgTextBoxes(svg, defaultFontSize);
    // Growing the box by the tolerance lets a text stick out by that much on each side.
    const QRectF paint = svgPaintBox(svg).adjusted(-tolerance, -tolerance, tolerance, tolerance);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The hull is enough here: the paint box is upright, so it holds all four corners exactly
        // when it holds their hull.
        if (!paint.contains(boxes[i].box))
            faults << QStringLiteral("%1 crosses the paint box").arg(show(boxes[i]));
        // Starting at i + 1 tests each pair once and no text against itself. The turned corners
        // are used because the hulls of two slanted labels can overlap while the labels do not.
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i].corners, boxes[j].corners, tolerance))
                faults << QStringLiteral("%1 overlaps %2").arg(show(boxes[i]), show(boxes[j]));
    }
    return faults;
}

}  // namespace testkit
