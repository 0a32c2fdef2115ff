// Text boxes of a rendered graph: every text element of an SVG document measured with the
// metrics of the font that draws it, and the collisions between them or with the paint box.
// Usable for any graph: render it to SVG, then expect textCollisions(svg) to be empty.
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testkit {

struct TextBox {
    QString text;
    QPolygonF corners;  // the four corners in the document's pixels (turned with the text)
    QRectF box;         // their axis-aligned hull
};

// Every non-empty text element, placed by its x, y (baseline), text-anchor and a transform of the
// form "translate(x,y),rotate(a)", inside groups moved by "translate(x,y)". Its box is the text's
// advance width by the font's ascent + descent, of the element's font-family at its font-size
// (defaultFontSize when it has none).
std::vector<TextBox> svgTextBoxes(const QString& svg, double defaultFontSize = 11);

// The paint box of a document: its viewBox.
QRectF svgPaintBox(const QString& svg);

// The top row of a graph's frame (its rect at x 60), moved with the group around it; NaN
// without a frame.
double svgFrameTop(const QString& svg);

// One line per fault: two texts whose boxes overlap by more than `tolerance` pixels (across every
// side of both boxes, so turned texts are compared as turned rectangles), or a text that reaches
// more than `tolerance` pixels beyond the paint box.
QStringList textCollisions(const QString& svg, double tolerance = 0.5, double defaultFontSize = 11);

}  // namespace testkit
