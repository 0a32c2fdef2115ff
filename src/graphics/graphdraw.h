// Helpers shared by the engine's draw routines. Private to src/graphics.
#pragma once

#include <QRectF>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

#include "core/colors.h"
#include "graphics/graphUnit.h"

namespace graphdraw {

// A number of an SVG document: general format, up to 15 significant digits, a point.
QString num(double v);
// The same for values held in single precision.
QString numf(double v);
// Text content of an SVG element with "&", "<" and ">" as entities.
QString xmltext(const QString& text);
// A tick label: fixed notation with 7 significant digits and the given decimals, a point.
QString ticktext(double v, int decimals);
// The text itself when it is at most `room` pixels wide in the canvas font, else its longest
// beginning that fits with an ellipsis after it (empty when not even that fits). The result's
// measured size goes to `size` where given, so that a caller measures each text once.
QString fitted(const TCanvas& canvas, const QString& text, double room, QSizeF* size = nullptr);
// The drawing font of a context (its family, with a fallback for fonts this system lacks).
QFont graphfont(const grcontext* grc);
// The four labels of the colour bar, bottom to top: the colour scale's ends and the values a
// third of the way in from each, in general format with 3 significant digits.
std::array<QString, 4> colourbarlabels(const grcontext* grc);
// The right margin a drawing of the context needs (see grcontext::rightmargin) on a bitmap
// `width` pixels wide.
double rightmarginfor(const grcontext* grc, int width);
// Sets the context's right margin, plot width and x scale for its bitmap as it now stands.
void fitplotwidth(grcontext* grc);
// What a drawing does first: the colour bar's range or the font may have changed since the last
// updatescale, so where the right margin they need differs from the context's, fitplotwidth;
// else the scales stand as they are.
void refitplotwidth(grcontext* grc);
// The stroke or symbol colour of an object: its own, or black when colours are off.
inline TAlphaColor objcolor(const grcontext* grc, const grobject& o) {
    return grc->colors ? o.Color : claBlack;
}
inline bool writingsvg(const grcontext* grc) {
    return grc->svg && grc->svgfile.isOpen();
}
// Pixel positions the painter can take: undefined or infinite coordinates are never drawn (the
// painter would turn them into integers).
inline bool drawable(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}
// Draws one object by its kind; kinds without a draw routine are skipped.
void drawobject(grcontext* grc, int index, TCanvas& canvas);
// A text's box at (x, y) of the given size, in the canvas fill colour.
void filltext(TCanvas& canvas, double x, double y, double w, double h, const QString& text);
// The boxes of the point labels (visible texts whose anchor lies in the range) where they are
// drawn, in pixels.
std::vector<QRectF> labelboxes(grcontext* grc, const TCanvas& canvas);

}  // namespace graphdraw
