// Colour matrices: the Matrix object's add and draw routines.
#include "graphics/graphmatrix.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "graphics/graphdraw.h"

void addmatrix(grcontext* grc, const TarrayDD& m, int tag, double x1, double y1, double x2,
               double y2, int mask, bool smooth) {
    // The object joins the list before the size is checked, so an empty matrix still leaves an
    // entry; its own matrix then stays empty and drawmatrix returns early for it.
    grc->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *grc->grobjects.back();
    o.otyp = otype::Matrix;
    o.tag = tag;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.symbol = mask;
    o.colormapped = smooth;
    const int nr = int(m.size()) - 1;
    // Row and column 0 are unused padding, hence the - 1; the nr >= 0 test keeps m[0] from being
    // read when m has no rows.
    const int nc = nr >= 0 ? int(m[0].size()) - 1 : -1;
    if (nr < 1 || nc < 1) return;
    o.matrix = newMatrix(nr, nc);
    for (int i = 1; i <= nr; ++i)
        for (int j = 1; j <= nc && j < int(m[std::size_t(i)].size()); ++j)
            o.matrix[std::size_t(i)][std::size_t(j)] = m[std::size_t(i)][std::size_t(j)];
}

namespace {

// The mask's shape in pixels of the bitmap.
QPainterPath maskpath(const grcontext* grc, int mask) {
    QPainterPath path;
    if (mask == maskCircle) {
        const double l = (-90 - grc->xscalestart) * grc->scalex + 60;
        const double r = (90 - grc->xscalestart) * grc->scalex + 60;
        const double t = (-90 - grc->yscalestart) * grc->scaley + 70;
        const double b = (90 - grc->yscalestart) * grc->scaley + 70;
        path.addEllipse(QRectF(QPointF(l, t), QPointF(r, b)));
    } else if (mask == maskTriangle) {
        // From the plot area's corner and the scales alone, as if both ranges began at 0.
        const double base = grc->height - 0.05 * grc->scaley + 70;
        // The corner order matters: writematrixsvg reads elements 0, 1 and 2 of this path back as
        // the triangle's corners.
        path.moveTo(60, base);
        path.lineTo(grc->scalex + 60, base);
        path.lineTo(0.5 * grc->scalex + 60,
                    grc->height - (std::sqrt(3.0) / 2 + 0.05) * grc->scaley + 70);
        path.closeSubpath();
    }
    return path;
}

// Base64 in lines of 76 characters ended by CR LF, as MIME lays it out.
QString mimebase64(const QByteArray& bytes) {
    const QByteArray b = bytes.toBase64();
    QString s;
    // Two extra characters per 76 is size / 38. For 200 characters the lines hold 76, 76 and 48
    // with two breaks, 204 in total, within the 207 reserved.
    s.reserve(b.size() + b.size() / 38 + 2);
    for (int i = 0; i < b.size(); i += 76) {
        // The break goes before each line but the first, so the text ends without one and the
        // closing quote follows directly.
        if (i > 0) s += QStringLiteral("\r\n");
        s += QString::fromLatin1(b.mid(i, 76));
    }
    return s;
}

// Embeds the visible cells as a PNG, one image pixel per cell, and leaves the stretching to the
// viewer. source is in cell-image pixels, target in bitmap pixels; the clip path has to be written
// before the image that refers to it.
void writematrixsvg(grcontext* grc, const QImage& cells, int mask, const QRectF& source,
                    const QRectF& target) {
    // Position and size are truncated separately to whole cells: a source from 2.4 to 7.9 gives
    // left 2 and width 5. A part less than one cell wide or high writes nothing.
    const QRect crop(int(std::trunc(source.left())), int(std::trunc(source.top())),
                     int(std::trunc(source.width())), int(std::trunc(source.height())));
    if (crop.width() <= 0 || crop.height() <= 0) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cells.copy(crop).save(&buffer, "PNG");
    if (mask == maskCircle || mask == maskTriangle) {
        const QPainterPath path = maskpath(grc, mask);
        QString shape;
        if (mask == maskCircle) {
            const QRectF r = path.boundingRect();
            shape = QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"/>")
                        .arg(graphdraw::num(r.center().x()), graphdraw::num(r.center().y()),
                             graphdraw::num(r.width() / 2), graphdraw::num(r.height() / 2));
        } else {
            const QPointF a = path.elementAt(0), b = path.elementAt(1), c = path.elementAt(2);
            shape = QStringLiteral("<path d=\"M %1 %2 L %3 %4 %5 %6\"/>")
                        .arg(graphdraw::num(a.x()), graphdraw::num(a.y()), graphdraw::num(b.x()),
                             graphdraw::num(b.y()), graphdraw::num(c.x()), graphdraw::num(c.y()));
        }
        grc->svgfile.writeln(QStringLiteral("<clipPath id=\"MYCLIP\"> ") + shape +
                             QStringLiteral("</clipPath>"));
    }
    QString head = QStringLiteral(
                       "<image preserveAspectRatio=\"none\" width=\"%1\" height=\"%2\" "
                       "x=\"%3\" y=\"%4\"")
                       .arg(graphdraw::num(target.width()), graphdraw::num(target.height()),
                            graphdraw::num(target.left()), graphdraw::num(target.top()));
    if (mask == maskCircle || mask == maskTriangle)
        head += QStringLiteral(" clip-path=\"url(#MYCLIP)\"");
    grc->svgfile.write(head + QStringLiteral(" xlink:href=\"data:image/png;base64,") +
                       mimebase64(png));
    grc->svgfile.writeln(QStringLiteral("\"/>"));
}

}  // namespace

// Works in three coordinate systems: data units for the object's rectangle, fractional cell pixels
// for L, T, R and B, and bitmap pixels for dest and target. The same source and target rectangles
// serve the painter and the SVG.
void drawmatrix(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = *grc->grobjects[std::size_t(index)];
    const int nr = int(o.matrix.size()) - 1;
    const int nc = nr >= 1 ? int(o.matrix[0].size()) - 1 : 0;
    // Equal edges would divide by zero below.
    if (nr < 1 || nc < 1 || o.x1 == o.x2 || o.y1 == o.y2) return;

    QImage cells(nc, nr, QImage::Format_ARGB32);
    for (int i = 1; i <= nr; ++i) {
        const TarrayD& row = o.matrix[std::size_t(i)];
        auto* line = reinterpret_cast<QRgb*>(cells.scanLine(i - 1));
        // Image rows and columns are 0-based while the matrix is 1-based. A row shorter than row 0
        // is filled up with the missing code.
        for (int j = 1; j <= nc; ++j)
            line[j - 1] = scalecolor(grc, j < int(row.size()) ? row[std::size_t(j)] : missing);
    }

    // The visible part of the cell image (fractional cell-image pixels) and where it begins.
    const double w = nc, h = nr;
    // With 10 columns over x 0 to 100 and a visible range of 20 to 80, L is 2 and R is 8. T comes
    // from the upper end of the y range because row 1 is at the top.
    double L = w * (grc->xscalestart - o.x1) / (o.x2 - o.x1);
    double T = h * (1 - (grc->yscaleend - o.y1) / (o.y2 - o.y1));
    const double R = w * (grc->xscaleend - o.x1) / (o.x2 - o.x1);
    const double B = h * (1 - (grc->yscalestart - o.y1) / (o.y2 - o.y1));
    double ox = 0, oy = 0;
    // When the range starts before the matrix, the drawing area moves right by ox instead, so L
    // restarts at 0; T and oy do the same at the top.
    if (L < 0) {
        ox = std::trunc((o.x1 - grc->xscalestart) * grc->scalex);
        L = 0;
    }
    if (T < 0) {
        oy = std::trunc((grc->yscaleend - o.y2) * grc->scaley);
        T = 0;
    }
    // Also ends the drawing when the matrix lies wholly outside the range or its edges are
    // reversed, as R is then not greater than L, or B than T.
    if (!std::isfinite(L) || !std::isfinite(T) || !std::isfinite(R) || !std::isfinite(B) ||
        !std::isfinite(ox) || !std::isfinite(oy) || !(R > L) || !(B > T))
        return;
    const int wc = c.width, hc = c.height;
    const QRectF dest(QPointF(ox + 60, oy + 70), QPointF(wc - grc->rightmargin, hc - 70));

    // The source rectangle may reach beyond the cell image where the ranges reach beyond the
    // matrix: only the part within the image is drawn, onto the matching part of dest, and the
    // rest stays white.
    const double sx0 = std::max(L, 0.0), sx1 = std::min(R, w);
    const double sy0 = std::max(T, 0.0), sy1 = std::min(B, h);
    // Pixels per cell. Ten columns over 0 to 100 seen in -50 to 150 at 2 pixels per unit give ox
    // 100, L 0, R 15 and a dest of 160 to 460, so kx is 20 and the target spans 160 to 360.
    const double kx = dest.width() / (R - L), ky = dest.height() / (B - T);
    const QRectF source(QPointF(sx0, sy0), QPointF(sx1, sy1));
    const QRectF target(QPointF(dest.left() + (sx0 - L) * kx, dest.top() + (sy0 - T) * ky),
                        QPointF(dest.left() + (sx1 - L) * kx, dest.top() + (sy1 - T) * ky));

    QImage comp(wc, hc, QImage::Format_ARGB32_Premultiplied);
    comp.fill(Qt::white);
    if (sx1 > sx0 && sy1 > sy0 && dest.width() > 0 && dest.height() > 0) {
        QPainter p(&comp);
        // For a matrix, colormapped holds the smooth flag given to addmatrix.
        p.setRenderHint(QPainter::SmoothPixmapTransform, o.colormapped);
        if (o.symbol == maskCircle || o.symbol == maskTriangle)
            p.setClipPath(maskpath(grc, o.symbol));
        p.drawImage(target, cells, source);
    }
    // The composed image is opaque and as large as the canvas, so it replaces what is already
    // there; a matrix has to be drawn before anything meant to stay visible.
    c.painter->drawImage(QPointF(0, 0), comp);

    if (graphdraw::writingsvg(grc)) writematrixsvg(grc, cells, o.symbol, source, target);
}
