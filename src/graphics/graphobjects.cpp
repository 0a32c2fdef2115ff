// Draw routines of the object kinds: point symbols and pictures, lines, error bars, polylines,
// polygons, rectangles, arcs, sectors, bubbles, ellipses and texts. Each draws one object of the
// display list onto the canvas and, while an SVG export runs, writes its element.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphcore.h"
#include "graphics/graphdraw.h"

namespace {

// The index is 0-based and not checked here.
const grobject& obj(const grcontext* grc, int index) {
    return *grc->grobjects[std::size_t(index)];
}

// A coordinate pair as SVG path data takes it, "x y".
QString pt(double x, double y) {
    return graphdraw::num(x) + ' ' + graphdraw::num(y);
}

// Path data of move-line runs: each run is "M p L p p ...", runs joined by " M ".
QString pathdata(std::initializer_list<std::initializer_list<QPointF>> runs) {
    // Two runs of two points become "M a L b M c L d". Further points of a run follow after a
    // space, since an L stays in force for the pairs behind it.
    QString d;
    bool firstRun = true;
    for (const auto& run : runs) {
        d += firstRun ? QStringLiteral("M ") : QStringLiteral(" M ");
        firstRun = false;
        int i = 0;
        for (const QPointF& p : run) {
            if (i == 1)
                d += QStringLiteral(" L ");
            else if (i > 1)
                d += ' ';
            d += pt(p.x(), p.y());
            ++i;
        }
    }
    return d;
}

// Writes a complete path element; rest holds its attributes after d, already formatted.
void writepath(grcontext* grc, const QString& d, const QString& rest) {
    grc->svgfile.writeln(QStringLiteral("<path d=\"") + d + QStringLiteral("\" ") + rest +
                         QStringLiteral("/>"));
}

enum class Look { Outline, Filled, Lines };

// The colour comes from the canvas: the caller sets fillColor for Filled and strokeColor otherwise
// before calling.
void strokepolygon(TCanvas& c, const QPointF* pts, int n, Look look) {
    if (look == Look::Filled) {
        c.applyBrush();
        c.painter->drawPolygon(pts, n);
    } else {
        c.applyPen();
        c.painter->drawPolygon(pts, n);
    }
}

// One point symbol of the sixteen kinds.
void drawsymbol(grcontext* grc, int index, TCanvas& c, otype kind) {
    // With pointsymbols set, each symbol is drawn as a dot whatever kind was asked for.
    if (grc->pointsymbols) kind = otype::Dot;
    const grobject& o = obj(grc, index);
    if (outside(grc, o.x1, o.y1)) return;
    // toscreen converts its arguments in place, so it works on copies; the object keeps its data
    // units, and the range test above has to come first because it compares data units.
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    if (!graphdraw::drawable(px, py)) return;
    const double s = grc->symbolsize;
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    const QString C = graphdraw::writingsvg(grc) ? svgcolor(col) : QString();
    const bool svg = graphdraw::writingsvg(grc);
    QPainter& p = *c.painter;
    // Offsets from the symbol's centre in pixels. Pixel y grows downwards, so a negative dy lies
    // above the centre.
    auto P = [&](double dx, double dy) { return QPointF(px + dx, py + dy); };
    // All sizes derive from s. For s = 3, t is 6, q is 4.242 and h is 5.196. A triangle with sides
    // of 4s is 2h high, which makes it equilateral, and a diagonal arm of (q, q) is as long as a
    // straight arm of t.
    const double h = 1.732 * s, q = 1.414 * s, t = 2 * s;

    switch (kind) {
        case otype::Dot:
        case otype::Circle: {
            // Both kinds have radius t; the dot is filled without an outline and the circle is
            // stroked without a fill, in the SVG as well.
            if (kind == otype::Dot) {
                c.fillColor = col;
                c.fillDisc(col, px, py, t);
            } else {
                c.strokeColor = col;
                c.applyPen();
                p.drawEllipse(QPointF(px, py), t, t);
            }
            if (svg)
                grc->svgfile.writeln(
                    QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" %4/>")
                        .arg(graphdraw::num(px), graphdraw::num(py), graphdraw::num(t),
                             kind == otype::Dot
                                 ? QStringLiteral("fill=\"%1\" stroke=\"none\"").arg(C)
                                 : QStringLiteral("stroke=\"%1\" fill=\"none\"").arg(C)));
            break;
        }
        case otype::Cross:
        case otype::Crossx:
        case otype::Star: {
            c.strokeColor = col;
            c.applyPen();
            QString d;
            if (kind == otype::Cross) {
                p.drawLine(P(-t, 0), P(t, 0));
                p.drawLine(P(0, -t), P(0, t));
                if (svg) d = pathdata({{P(-t, 0), P(t, 0)}, {P(0, -t), P(0, t)}});
            } else if (kind == otype::Crossx) {
                // These arms reach t along both axes, so they are about 2.83s long, against 2s for
                // the diagonals of the star.
                p.drawLine(P(-t, -t), P(t, t));
                p.drawLine(P(-t, t), P(t, -t));
                if (svg) d = pathdata({{P(-t, -t), P(t, t)}, {P(-t, t), P(t, -t)}});
            } else {
                p.drawLine(P(-q, -q), P(q, q));
                p.drawLine(P(-q, q), P(q, -q));
                p.drawLine(P(0, -t), P(0, t));
                p.drawLine(P(-t, 0), P(t, 0));
                if (svg)
                    d = pathdata({{P(-q, -q), P(q, q)},
                                  {P(-q, q), P(q, -q)},
                                  {P(0, -t), P(0, t)},
                                  {P(-t, 0), P(t, 0)}});
            }
            if (svg) writepath(grc, d, QStringLiteral("stroke-width=\"1\" stroke=\"%1\"").arg(C));
            break;
        }
        case otype::Square:
        case otype::Filledsq:
        case otype::Linesymbol:
        case otype::Bar: {
            // The four kinds differ in the box alone: 4s by 4s for the squares, 4s by 2s for
            // Linesymbol and 2s by 4s for Bar. With s = 3 that is 12 by 12, 12 by 6 and 6 by 12
            // pixels.
            double w = 4 * s, hh = 4 * s;
            if (kind == otype::Linesymbol) hh = 2 * s;
            if (kind == otype::Bar) w = 2 * s;
            // The box is centred on the data point.
            const QRectF r(px - w / 2, py - hh / 2, w, hh);
            if (kind == otype::Square) {
                c.strokeColor = col;
                c.applyPen();
            } else {
                c.fillColor = col;
                c.applyBrush();
            }
            p.drawRect(r);
            if (svg)
                grc->svgfile.writeln(
                    QStringLiteral("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" %5/>")
                        .arg(graphdraw::num(w), graphdraw::num(hh), graphdraw::num(r.x()),
                             graphdraw::num(r.y()),
                             kind == otype::Square
                                 ? QStringLiteral("stroke=\"%1\" fill=\"none\"").arg(C)
                                 : QStringLiteral("fill=\"%1\" stroke=\"none\"").arg(C)));
            break;
        }
        case otype::Oval: {
            c.strokeColor = col;
            c.applyPen();
            // Twice as wide as high: radius 2s across and s down.
            p.drawEllipse(QPointF(px, py), t, s);
            if (svg)
                grc->svgfile.writeln(QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" "
                                                    "ry=\"%4\" stroke=\"%5\" fill=\"none\"/>")
                                         .arg(graphdraw::num(px), graphdraw::num(py),
                                              graphdraw::num(t), graphdraw::num(s), C));
            break;
        }
        case otype::Triangle:
        case otype::Filledtri:
        case otype::Invtri:
        case otype::Fillinvtri: {
            // sg = 1 puts the apex above the point, -1 mirrors the shape to put it below. The
            // point is at half the triangle's height, h from the apex and h from the base.
            const double sg = (kind == otype::Triangle || kind == otype::Filledtri) ? 1 : -1;
            const QPointF pts[3] = {P(0, -sg * h), P(-t, sg * h), P(t, sg * h)};
            const bool filled = kind == otype::Filledtri || kind == otype::Fillinvtri;
            if (filled) {
                c.fillColor = col;
            } else {
                c.strokeColor = col;
            }
            strokepolygon(c, pts, 3, filled ? Look::Filled : Look::Outline);
            if (svg) {
                // A fill closes its path by itself, while a stroked path would lack its last side,
                // so the outline repeats the first corner.
                if (filled)
                    writepath(grc, pathdata({{pts[0], pts[1], pts[2]}}),
                              QStringLiteral("fill=\"%1\" stroke=\"none\"").arg(C));
                else
                    writepath(grc, pathdata({{pts[0], pts[1], pts[2], pts[0]}}),
                              QStringLiteral("stroke=\"%1\" fill=\"none\"").arg(C));
            }
            break;
        }
        case otype::Diamond:
        case otype::Filldiamond: {
            // Corners in order around the shape, top, left, bottom, right, each t from the centre;
            // another order would make the sides cross.
            const QPointF pts[4] = {P(0, -t), P(-t, 0), P(0, t), P(t, 0)};
            const bool filled = kind == otype::Filldiamond;
            if (filled)
                c.fillColor = col;
            else
                c.strokeColor = col;
            strokepolygon(c, pts, 4, filled ? Look::Filled : Look::Outline);
            if (svg) {
                // As for the triangles, the outline alone needs the first corner again at the end.
                if (filled)
                    writepath(grc, pathdata({{pts[0], pts[1], pts[2], pts[3]}}),
                              QStringLiteral("fill=\"%1\" stroke=\"none\"").arg(C));
                else
                    writepath(grc, pathdata({{pts[0], pts[1], pts[2], pts[3], pts[0]}}),
                              QStringLiteral("stroke=\"%1\" fill=\"none\"").arg(C));
            }
            break;
        }
        // Other object kinds have no symbol here and draw nothing.
        default:
            break;
    }
}

// The canvas carries its pen settings from one object to the next, so a routine that set a dash or
// width puts both back. The stroke colour is left as it is.
void restoresolid(TCanvas& c) {
    c.dash = TStrokeDash::Solid;
    c.thickness = 1;
}

}  // namespace

// ---- Point symbols and pictures ------------------------------------------------------------

void drawdot(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Dot);
}
void drawcross(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Cross);
}
void drawsquare(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Square);
}
void drawcrossx(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Crossx);
}
void drawtriangle(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Triangle);
}
void drawcircle(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Circle);
}
void drawdiamond(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Diamond);
}
void drawlinesymbol(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Linesymbol);
}
void drawbar(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Bar);
}
void drawfilledsq(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Filledsq);
}
void drawstar(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Star);
}
void drawoval(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Oval);
}
void drawfilledtri(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Filledtri);
}
void drawinvtri(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Invtri);
}
void drawfillinvtri(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Fillinvtri);
}
void drawfilldiamond(grcontext* g, int i, TCanvas& c) {
    drawsymbol(g, i, c, otype::Filldiamond);
}

// Draws the picture selected by the object's symbol number, centred on the data point and scaled
// with the symbol size.
void drawimage(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (outside(grc, o.x1, o.y1)) return;
    const QImage* picture = symbolPicture(o.symbol);
    // Without a loaded picture for that number the object is skipped.
    if (!picture || picture->isNull()) return;
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    if (!graphdraw::drawable(px, py)) return;
    // A symbol size of 3 shows the picture at its own pixel size, and 6 at twice that.
    const double f = grc->symbolsize / 3;
    const double w = picture->width() * f, h = picture->height() * f;
    c.painter->drawImage(QRectF(px - w / 2, py - h / 2, w, h), *picture,
                         QRectF(0, 0, picture->width(), picture->height()));
    // Pictures are not written to SVG.
}

// ---- Lines and areas -----------------------------------------------------------------------

void drawline(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (segoutside(grc, o.x1, o.y1, o.x2, o.y2)) return;
    double x1 = o.x1, y1 = o.y1, x2 = o.x2, y2 = o.y2;
    // clipline shortens the segment to the visible range by changing the copied ends. It compares
    // data units, so it has to run before toscreen; when no part is visible it returns false and
    // nothing is drawn.
    if (!clipline(x1, y1, x2, y2, grc->xscalestart, grc->xscaleend, grc->yscalestart,
                  grc->yscaleend))
        return;
    toscreen(grc, x1, y1);
    toscreen(grc, x2, y2);
    if (!graphdraw::drawable(x1, y1) || !graphdraw::drawable(x2, y2)) return;
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    // The canvas fields reach the painter through applyPen, so colour, dash and width are set
    // before it.
    c.strokeColor = col;
    c.dash = o.style;
    c.thickness = grc->penwidth;
    c.applyPen();
    c.painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    if (graphdraw::writingsvg(grc)) {
        // The element is left open here, because the dash attribute is added afterwards where
        // needed and the last write closes it.
        grc->svgfile.writeln(
            QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\" "
                           "stroke=\"%6\"")
                .arg(graphdraw::num(x1), graphdraw::num(y1), graphdraw::num(x2), graphdraw::num(y2),
                     QString::number(grc->penwidth), svgcolor(col)));
        // Any style other than solid is written with the same 5,5 pattern.
        if (o.style != TStrokeDash::Solid)
            grc->svgfile.writeln(QStringLiteral(" stroke-dasharray=\"5,5\""));
        grc->svgfile.writeln(QStringLiteral("/>"));
    }
    restoresolid(c);
}

// Shared by both error bar directions: a main line with a cap across each end. Unlike drawline it
// does not shorten the bar to the visible range.
static void drawbarline(grcontext* grc, int index, TCanvas& c, bool horizontal) {
    const grobject& o = obj(grc, index);
    if (segoutside(grc, o.x1, o.y1, o.x2, o.y2)) return;
    double x1 = o.x1, y1 = o.y1, x2 = o.x2, y2 = o.y2;
    toscreen(grc, x1, y1);
    toscreen(grc, x2, y2);
    if (!graphdraw::drawable(x1, y1) || !graphdraw::drawable(x2, y2)) return;
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    c.strokeColor = col;
    c.dash = o.style;
    c.thickness = grc->penwidth;
    c.applyPen();
    QPointF a[6];
    // A horizontal bar takes its height from y1 and ignores y2; a vertical one takes its position
    // from x1 and ignores x2. The caps reach 3 pixels to either side whatever the scale.
    if (horizontal) {
        a[0] = {x1, y1}, a[1] = {x2, y1};
        a[2] = {x1, y1 - 3}, a[3] = {x1, y1 + 3};
        a[4] = {x2, y1 - 3}, a[5] = {x2, y1 + 3};
    } else {
        a[0] = {x1, y1}, a[1] = {x1, y2};
        a[2] = {x1 - 3, y1}, a[3] = {x1 + 3, y1};
        a[4] = {x1 - 3, y2}, a[5] = {x1 + 3, y2};
    }
    // drawLines reads the points in pairs, so three lines use the six entries.
    c.painter->drawLines(a, 3);
    if (graphdraw::writingsvg(grc))
        writepath(grc, pathdata({{a[0], a[1]}, {a[2], a[3]}, {a[4], a[5]}}),
                  QStringLiteral("stroke=\"%1\" fill=\"none\" stroke-width=\"%2\"")
                      .arg(svgcolor(col))
                      .arg(grc->penwidth));
    restoresolid(c);
}

void drawhoribarline(grcontext* grc, int index, TCanvas& c) {
    drawbarline(grc, index, c, true);
}
void drawvertbarline(grcontext* grc, int index, TCanvas& c) {
    drawbarline(grc, index, c, false);
}

// Points outside the range or without a finite position are left out, and the neighbours that
// remain are joined directly: with the second of three points outside, the line runs from the
// first to the third.
void drawpolyline(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    // Lists of unequal length are used up to the end of the shorter one.
    const std::size_t n = std::min(o.pointlistx.size(), o.pointlisty.size());
    QPainterPath path;
    std::vector<QPointF> kept;
    const bool svg = graphdraw::writingsvg(grc);
    if (svg) kept.reserve(n);
    // Stays true until a point is kept, so the path starts at the first visible point, which need
    // not be the first in the list.
    bool first = true;
    for (std::size_t i = 0; i < n; ++i) {
        double x = o.pointlistx[i], y = o.pointlisty[i];
        if (outside(grc, x, y)) continue;
        toscreen(grc, x, y);
        if (!graphdraw::drawable(x, y)) continue;
        if (first)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
        first = false;
        if (svg) kept.emplace_back(x, y);
    }
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    c.strokeColor = col;
    c.dash = o.style;
    c.thickness = grc->penwidth;
    c.applyPen();
    if (!first) c.painter->drawPath(path);
    // The empty case has to leave here, since kept.size() - 1 below would wrap around to a huge
    // number.
    if (!svg || kept.empty()) return;
    // One element carries at most 30001 vertices; the next begins at the last one written.
    const QString tail = QStringLiteral("\" stroke=\"%1\" fill=\"none\" stroke-width=\"%2\"/>")
                             .arg(svgcolor(col))
                             .arg(grc->penwidth);
    std::size_t from = 0;
    for (;;) {
        // Both from and to are indices into kept, and to is included. With 70000 points the
        // elements run from 0 to 30000, 30000 to 60001 and 60001 to 69999; repeating the joint
        // keeps the drawn line unbroken.
        const std::size_t to = std::min(kept.size() - 1, from == 0 ? 30000 : from + 30001);
        QString d = QStringLiteral("<path d=\"M ") + graphdraw::numf(kept[from].x()) + ' ' +
                    graphdraw::numf(kept[from].y()) + QStringLiteral(" L");
        for (std::size_t i = from + 1; i <= to; ++i)
            d += ' ' + graphdraw::numf(kept[i].x()) + ' ' + graphdraw::numf(kept[i].y());
        grc->svgfile.write(d);
        grc->svgfile.writeln(tail);
        if (to >= kept.size() - 1) break;
        from = to;
    }
}

// Vertices are not tested against the visible range, because dropping some would change the shape.
void drawpolygon(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    const std::size_t n = std::min(o.pointlistx.size(), o.pointlisty.size());
    if (n == 0) return;  // an empty polygon draws nothing
    std::vector<QPointF> pts;
    pts.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        double x = o.pointlistx[i], y = o.pointlisty[i];
        toscreen(grc, x, y);
        if (!graphdraw::drawable(x, y)) return;  // an undefined vertex leaves no shape to draw
        pts.emplace_back(x, y);
    }
    // Repeats the first vertex so that the open polyline drawn for the outline also gets its last
    // edge, here and in the SVG.
    pts.push_back(pts.front());
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    c.strokeColor = col;
    QString fill = QStringLiteral("none"), opacity = QStringLiteral("1");
    // A fillColor of 0 means no fill of its own; with filledpoly the polygon is then filled with
    // its stroke colour at a quarter opacity.
    if (o.fillColor != 0 || grc->filledpoly) {
        TAlphaColor f;
        quint32 alpha;
        if (o.fillColor != 0) {
            // A colour-mapped polygon gets its colour from fillValue at drawing time, so it
            // follows the current colour scale. Its fillColor still has to be nonzero to reach
            // this branch.
            f = o.colormapped ? scalecolor(grc, o.fillValue) : o.fillColor;
            alpha = 255;
        } else {
            f = col;
            alpha = 64;
            opacity = QStringLiteral("0.25");
        }
        if (!grc->colors) f = graycolor(f);
        // Replaces the alpha byte and keeps the colour: 0xFF336699 with alpha 64 becomes
        // 0x40336699. An alpha of 64 out of 255 is the 0.25 written as the SVG's opacity.
        f = (f & 0x00FFFFFFu) | (alpha << 24);
        c.fillColor = f;
        c.applyBrush();
        c.painter->drawPolygon(pts.data(), int(pts.size()));
        fill = svgcolor(f);
    }
    c.dash = o.style;
    c.thickness = grc->penwidth;
    // The outline comes after the fill so that the fill does not cover its inner half.
    c.applyPen();
    c.painter->drawPolyline(pts.data(), int(pts.size()));
    if (graphdraw::writingsvg(grc)) {
        QString d = QStringLiteral("M ") + pt(pts[0].x(), pts[0].y()) + QStringLiteral(" L");
        for (std::size_t i = 1; i < pts.size(); ++i) d += ' ' + pt(pts[i].x(), pts[i].y());
        writepath(
            grc, d,
            QStringLiteral("stroke=\"%1\" fill=\"%2\" stroke-width=\"%3\" fill-opacity=\"%4\"")
                .arg(svgcolor(col), fill, QString::number(grc->penwidth), opacity));
    }
}

void drawrec(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (segoutside(grc, o.x1, o.y1, o.x2, o.y2)) return;
    // Corners are pulled onto the edge of the range: with x from 0 to 10, a rectangle from -5 to 4
    // is drawn from 0 to 4, with its outline along the plot's edge.
    auto cx = [&](double v) { return std::min(std::max(v, grc->xscalestart), grc->xscaleend); };
    auto cy = [&](double v) { return std::min(std::max(v, grc->yscalestart), grc->yscaleend); };
    double x1 = cx(o.x1), y1 = cy(o.y1), x2 = cx(o.x2), y2 = cy(o.y2);
    toscreen(grc, x1, y1);
    toscreen(grc, x2, y2);
    if (!graphdraw::drawable(x1, y1) || !graphdraw::drawable(x2, y2)) return;
    // Pixel y runs downwards, so the larger data value has the smaller pixel y. Sorting the
    // corners gives the positive width and height an SVG rect needs.
    if (y1 > y2) std::swap(y1, y2);
    // Corners in either order give the same box (a bar pointing left has x2 < x1).
    if (x1 > x2) std::swap(x1, x2);
    const TAlphaColor fillcol = grc->colors ? o.Color : claLightGray;
    // The outline is black whatever the object's colour, which is used for the fill.
    c.strokeColor = claBlack;
    c.fillColor = fillcol;
    c.dash = TStrokeDash::Solid;
    c.thickness = grc->penwidth;
    const QRectF r(QPointF(x1, y1), QPointF(x2, y2));
    QString fill = QStringLiteral("none");
    // The object's own colour decides about the fill, even when colours are off and light gray is
    // painted; 0 leaves the box open unless filledpoly is set.
    if (o.Color != 0 || grc->filledpoly) {
        c.painter->fillRect(r, QColor::fromRgba(fillcol));
        fill = svgcolor(fillcol);
    }
    c.applyPen();
    c.painter->drawRect(r);
    if (graphdraw::writingsvg(grc))
        grc->svgfile.writeln(
            QStringLiteral("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" fill=\"%5\" "
                           "stroke=\"black\" stroke-width=\"%6\"/>")
                .arg(graphdraw::num(x2 - x1), graphdraw::num(y2 - y1), graphdraw::num(x1),
                     graphdraw::num(y1), fill, QString::number(grc->penwidth)));
    // The dash is already solid, so just the width needs putting back.
    c.thickness = 1;
}

// Draws part of a circle about the data origin; a1 and a2 are in radians, unlike the degrees of
// drawsector.
void drawarc(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (segoutside(grc, o.x1, o.y1, o.x2, o.y2)) return;
    c.strokeColor = o.Color;  // arcs keep their colour
    c.dash = o.style;
    c.thickness = grc->penwidth;
    c.applyPen();
    // The radius is scaled by the x scale in both directions, so the arc stays circular on screen
    // when the y scale differs.
    const double rho = o.r * grc->scalex;
    // The arc is about the data origin.
    double cx = 0, cy = 0;
    toscreen(grc, cx, cy);
    // drawable serves here as a finiteness test for the radius and the first angle, which are not
    // a position.
    if (!graphdraw::drawable(cx, cy) || !graphdraw::drawable(rho, o.a1) || !std::isfinite(o.a2))
        return;
    const double sweep = std::fabs(o.a2 - o.a1) * 180 / pi;
    const QRectF box(cx - rho, cy - rho, 2 * rho, 2 * rho);
    QPainterPath path;
    // Qt measures angles in degrees, counter-clockwise, so the arc starts at a2 and a negative
    // sweep leads back to a1. For a1 = 0 and a2 = pi/2 it starts at 90 and sweeps by -90.
    // arcMoveTo first avoids a line leading to the arc's start.
    path.arcMoveTo(box, o.a2 * 180 / pi);
    path.arcTo(box, o.a2 * 180 / pi, -sweep);
    c.painter->drawPath(path);
    if (graphdraw::writingsvg(grc)) {
        // The sine is subtracted because pixel y grows downwards.
        const double p1x = cx + rho * std::cos(o.a1), p1y = cy - rho * std::sin(o.a1);
        const double p2x = cx + rho * std::cos(o.a2), p2y = cy - rho * std::sin(o.a2);
        // The SVG path goes the other way, from a1 to a2; the last 0 of the flags makes it run
        // counter-clockwise on screen.
        writepath(grc,
                  QStringLiteral("M ") + pt(p1x, p1y) + QStringLiteral(" A ") +
                      graphdraw::num(rho) + ' ' + graphdraw::num(rho) + QStringLiteral(" 0 0 0 ") +
                      pt(p2x, p2y),
                  QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"")
                      .arg(svgcolor(o.Color))
                      .arg(grc->penwidth));
    }
}

// Draws a pie slice about (x1r, y1r) with radius r in data units and its angles in degrees.
void drawsector(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    const double ccx = o.x1r, ccy = o.y1r, r = o.r;
    // The corners of the full circle's box are converted rather than the radius, so with unequal
    // axis scales the slice becomes part of an ellipse with radii rx and ry.
    double x1 = ccx - r, y1 = ccy - r, x2 = ccx + r, y2 = ccy + r;
    if (segoutside(grc, x1, y1, x2, y2)) return;
    toscreen(grc, x1, y1);
    toscreen(grc, x2, y2);
    if (!graphdraw::drawable(x1, y1) || !graphdraw::drawable(x2, y2) ||
        !graphdraw::drawable(o.a1, o.a2))
        return;
    // Centre and radii are taken back from the converted corners; fabs is needed because the y
    // direction flips.
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    const TAlphaColor fillcol = grc->colors ? o.Color : claLightGray;
    c.strokeColor = claBlack;
    c.dash = TStrokeDash::Solid;
    c.thickness = grc->penwidth;
    c.fillColor = fillcol;
    const QRectF box(mx - rx, my - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    path.moveTo(mx, my);
    // arcTo first draws a straight line from the centre to the arc's start at a2, then sweeps
    // clockwise; closing the path adds the second radius.
    path.arcTo(box, o.a2, -std::fabs(o.a2 - o.a1));
    path.closeSubpath();
    c.painter->fillPath(path, QColor::fromRgba(fillcol));
    c.applyPen();
    c.painter->drawPath(path);
    c.fillColor = claBlack;
    if (graphdraw::writingsvg(grc)) {
        // The SVG needs the arc's end points, and the C++ functions take radians, while Qt was
        // given the degrees directly.
        const double d2r = pi / 180;
        const double e1x = mx + rx * std::cos(o.a1 * d2r), e1y = my - ry * std::sin(o.a1 * d2r);
        const double e2x = mx + rx * std::cos(o.a2 * d2r), e2y = my - ry * std::sin(o.a2 * d2r);
        grc->svgfile.writeln(QStringLiteral("<path d=\"M ") + pt(mx, my) + QStringLiteral(" L ") +
                             pt(e1x, e1y) + QStringLiteral(" A ") + graphdraw::num(rx) + ' ' +
                             graphdraw::num(ry) + QStringLiteral(" 0 "));
        // The large-arc flag: two end points fit both a short and a long arc, so a slice from 0 to
        // 270 degrees needs 1 and one from 0 to 90 needs 0.
        grc->svgfile.writeln(o.a2 - o.a1 >= 180 ? QStringLiteral("1") : QStringLiteral("0"));
        grc->svgfile.writeln(
            QStringLiteral(" 0 ") + pt(e2x, e2y) +
            QStringLiteral(" z\" fill=\"%1\" stroke=\"black\" stroke-width=\"%2\"/>")
                .arg(svgcolor(fillcol))
                .arg(grc->penwidth));
    }
}

// The centre alone decides about visibility, so a bubble near the edge of the range is drawn
// whole.
void drawbubble(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (outside(grc, o.x1, o.y1)) return;
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    // Scaled by the x scale alone, which keeps the bubble round.
    const double rho = o.r * grc->scalex;
    if (!graphdraw::drawable(px, py) || !std::isfinite(rho)) return;
    // One pixel is added on each side: a radius of 5 gives a box 12 pixels wide, and a radius of 0
    // still shows a small ring.
    const QRectF box(px - rho - 1, py - rho - 1, 2 * rho + 2, 2 * rho + 2);
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    c.strokeColor = col;
    QString fill = QStringLiteral("none"), opacity = QStringLiteral("1");
    // The bubble's own fill colour comes first and is used with its alpha as stored; filledpoly
    // applies when there is none and takes the stroke colour at alpha 64.
    if (o.fillColor != 0) {
        // The fill is painted without a pen, as the outline is drawn separately on top.
        c.painter->setPen(Qt::NoPen);
        c.painter->setBrush(QColor::fromRgba(o.fillColor));
        c.painter->drawEllipse(box);
        fill = svgcolor(o.fillColor);
    } else if (grc->filledpoly) {
        const TAlphaColor f = ((grc->colors ? col : graycolor(col)) & 0x00FFFFFFu) | (64u << 24);
        c.painter->setPen(Qt::NoPen);
        c.painter->setBrush(QColor::fromRgba(f));
        c.painter->drawEllipse(box);
        fill = svgcolor(f);
        opacity = QStringLiteral("0.25");
    }
    c.dash = TStrokeDash::Solid;
    c.thickness = grc->penwidth;
    c.applyPen();
    c.painter->drawEllipse(box);
    c.fillColor = claBlack;
    if (graphdraw::writingsvg(grc))
        grc->svgfile.write(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" stroke=\"%4\" "
                                          "fill=\"%5\" stroke-width=\"%6\" fill-opacity=\"%7\"/>")
                               .arg(graphdraw::num(px), graphdraw::num(py), graphdraw::num(rho),
                                    svgcolor(col), fill, QString::number(grc->penwidth), opacity));
}

// ---- Ellipses ------------------------------------------------------------------------------

void rotatepoints(std::vector<double>& x, std::vector<double>& y, double cx, double cy,
                  double angle) {
    // Turns counter-clockwise for a positive angle when y points upwards: a quarter turn about the
    // origin takes (1, 0) to (0, 1).
    const double cs = std::cos(angle), sn = std::sin(angle);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Both differences are taken before x[i] is overwritten, because the new y needs the old x
        // too.
        const double dx = x[i] - cx, dy = y[i] - cy;
        x[i] = cx + cs * dx - sn * dy;
        y[i] = cy + sn * dx + cs * dy;
    }
}

// Draws an ellipse, given by its unrotated box in data units, as four cubic curves. The outline
// uses the canvas's stroke colour, dash and width, which the caller sets first.
void drawbezierellipse(grcontext* grc, TCanvas& c, double xl, double xr, double yt, double yb,
                       double angle) {
    if (angle < 0) angle += 2 * pi;
    const double cx = (xl + xr) / 2, cy = (yt + yb) / 2;
    // The usual control distance for a quarter ellipse is 0.55228475 of the half axis, which is
    // 0.27614237 of the full width. ky has the sign of yb - yt, so the control points lean the
    // right way whichever of the two is larger.
    const double kx = (xr - xl) * 0.27614237, ky = (yb - yt) * 0.27614237;
    // Thirteen points: numbers 0, 3, 6, 9 and 12 lie on the curve, at the left, yt, right, yb and
    // left again, and the pairs between them are control points.
    std::vector<double> x = {xl, xl,      cx - kx, cx,      cx + kx, xr, xr,
                             xr, cx + kx, cx,      cx - kx, xl,      xl};
    std::vector<double> y = {cy,      cy - ky, yt, yt, yt,      cy - ky, cy,
                             cy + ky, yb,      yb, yb, cy + ky, cy};
    // The rotation is done in data units, before the conversion; with unequal axis scales, turning
    // the pixels instead would give a different shape.
    rotatepoints(x, y, cx, cy, angle);
    for (std::size_t i = 0; i < x.size(); ++i) {
        toscreen(grc, x[i], y[i]);
        // One position that cannot be drawn gives up the whole ellipse, since the curves depend on
        // each of the points.
        if (!graphdraw::drawable(x[i], y[i])) return;
    }
    QPainterPath path;
    path.moveTo(x[0], y[0]);
    // k takes the values 1, 4, 7 and 10, the first control point of each curve.
    for (int k = 1; k <= 10; k += 3)
        path.cubicTo(x[k], y[k], x[k + 1], y[k + 1], x[k + 2], y[k + 2]);
    if (grc->filledpoly) {
        const TAlphaColor base = grc->colors ? c.strokeColor : graycolor(c.strokeColor);
        c.fillColor = (base & 0x00FFFFFFu) | 0x40000000u;
        c.painter->fillPath(path, QColor::fromRgba(c.fillColor));
    }
    c.applyPen();
    c.painter->drawPath(path);
}

// A positive a1 is a number of points and asks for a confidence ellipse, whose half axes are
// computed here; otherwise x2 and y2 are the half axes themselves.
void drawellipse(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    double ax = o.x2, ay = o.y2;
    const double n = o.a1;
    if (n > 0) {
        // A confidence ellipse needs at least 3 points (n - 2 degrees of freedom).
        if (n < 3) return;
        // An ellipselevel of 95 passes 0.05 as the probability.
        const double F = fdtri(2, std::trunc(n - 2), 1 - grc->ellipselevel / 100);
        // With n = 12 the factor is 2 * 11 / 10, so k is 2.2 F. Its product with x1r or y1r is a
        // squared half axis, hence the roots below.
        const double k = F * 2 * (n - 1) / (n - 2);
        ax = std::sqrt(k * o.x1r);
        ay = std::sqrt(k * o.y1r);
    }
    const double x = o.x1, y = o.y1;
    const double xl = x - ax, xr = x + ax, yt = y + ay, yb = y - ay;
    // Both edges are compared on each side, because a negative half axis in x2 or y2 swaps them.
    if ((xl < grc->xscalestart && xr < grc->xscalestart) ||
        (xl > grc->xscaleend && xr > grc->xscaleend) ||
        (yt > grc->yscaleend && yb > grc->yscaleend) ||
        (yt < grc->yscalestart && yb < grc->yscalestart))
        return;
    // Undefined half axes, such as the root of a negative number, get past the comparisons above,
    // which are false for them, and stop here.
    if (!graphdraw::drawable(xl, xr) || !graphdraw::drawable(yt, yb) || !std::isfinite(o.r)) return;
    const TAlphaColor col = graphdraw::objcolor(grc, o);
    c.dash = o.style;
    c.thickness = grc->penwidth;
    c.strokeColor = col;
    // One turn is added or taken away to bring the angle near zero: 4 radians are 229.18 degrees
    // and become -130.82.
    double d = o.r * 180 / pi;
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    drawbezierellipse(grc, c, xl, xr, yt, yb, d * pi / 180);
    c.thickness = 1;
    if (graphdraw::writingsvg(grc)) {
        const TAlphaColor f = (col & 0x00FFFFFFu) | 0x40000000u;
        // SVG applies the transforms from the last to the first: rotate about the origin, move to
        // the centre relative to the range's start, scale to pixels with y flipped, then shift to
        // the plot's lower left corner. The radii therefore stay in data units.
        grc->svgfile.writeln(
            QStringLiteral(
                "<ellipse cx=\"0\" cy=\"0\" rx=\"%1\" ry=\"%2\" transform=\"translate(60,%3),"
                "scale(%4,%5),translate(%6,%7),rotate(%8,0,0)\" stroke-width=\"%9\" ")
                .arg(graphdraw::num(ax), graphdraw::num(std::fabs(ay)),
                     graphdraw::num(grc->height + 70), graphdraw::num(grc->scalex),
                     graphdraw::num(-grc->scaley), graphdraw::num(x - grc->xscalestart),
                     graphdraw::num(y - grc->yscalestart), graphdraw::num(d),
                     graphdraw::num(grc->penwidth / grc->scalex)) +
            QStringLiteral("stroke=\"%1\" fill-opacity=\"0.25\" fill=\"%2\"")
                .arg(svgcolor(col), grc->filledpoly ? svgcolor(f) : QStringLiteral("none")));
        if (o.style != TStrokeDash::Solid)
            grc->svgfile.writeln(
                QStringLiteral(" stroke-dasharray=\"%1,%1\"").arg(graphdraw::num(5 / grc->scalex)));
        grc->svgfile.writeln(QStringLiteral("/>"));
    }
}

// ---- Texts ---------------------------------------------------------------------------------

static void svgplaintext(grcontext* grc, double x, double y, TAlphaColor col, const QString& text,
                         bool anchorEnd) {
    // SVG places a text by its baseline, whereas y comes from the canvas position, hence the shift
    // of 10 pixels down. With anchorEnd, x is the right end of the text.
    grc->svgfile.writeln(
        QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" fill=\"%4\" font-family=\"Arial\"")
            .arg(graphdraw::num(x), graphdraw::num(y + 10), graphdraw::numf(grc->fontsize),
                 svgcolor(col)) +
        (anchorEnd ? QStringLiteral(" text-anchor=\"end\"") : QString()) + '>' +
        graphdraw::xmltext(text) + QStringLiteral("</text>"));
}

// A label is shown when its anchor lies in the range; the label placer may have moved its box a
// few pixels beyond the edge.
void drawtext(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    // The anchor (x1r, y1r) decides about visibility, while the text is drawn at (x1, y1).
    if (!o.visible || outside(grc, o.x1r, o.y1r)) return;
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    if (!graphdraw::drawable(px, py)) return;
    const QSizeF s = c.textSize(o.text);
    c.fillColor = graphdraw::objcolor(grc, o);
    // The converted position is the upper left corner of the text's box.
    graphdraw::filltext(c, px, py, s.width(), s.height(), o.text);
    if (graphdraw::writingsvg(grc)) svgplaintext(grc, px, py, c.fillColor, o.text, false);
}

// Puts the right end of the text at the position and centres it vertically there.
void drawtextright(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (!o.visible || outside(grc, o.x1r, o.y1r)) return;
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    if (!graphdraw::drawable(px, py)) return;
    const QSizeF s = c.textSize(o.text);
    c.fillColor = graphdraw::objcolor(grc, o);
    // A text of 40 by 12 pixels at (200, 100) gets a box starting at (160, 94).
    graphdraw::filltext(c, px - s.width(), py - s.height() / 2, s.width(), s.height(), o.text);
    // The SVG gets the unshifted px, because its end anchor already aligns the text to the right.
    if (graphdraw::writingsvg(grc)) svgplaintext(grc, px, py, c.fillColor, o.text, true);
}

void drawtxtrot(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    if (outside(grc, o.x1, o.y1)) return;
    double px = o.x1, py = o.y1;
    toscreen(grc, px, py);
    if (!graphdraw::drawable(px, py)) return;
    c.fillColor = graphdraw::objcolor(grc, o);
    // The painter turns clockwise for positive angles, so the minus sign makes a vertfontrotation
    // of 90 read upwards.
    drawtextat(grc, c, o.text, px, py, -grc->vertfontrotation);
}

void drawtoplabel(grcontext* grc, int index, TCanvas& c) {
    const grobject& o = obj(grc, index);
    c.fillColor = graphdraw::objcolor(grc, o);
    // Spreads the labels evenly in pixels, independent of the axis ranges: x1 is the label's place
    // and x2 + 1 the number of gaps. In a plot 500 pixels wide with x2 = 4, places 1 to 4 come out
    // at 154, 254, 354 and 454.
    const double x = (c.width - 60 - grc->rightmargin) / (o.x2 + 1) * o.x1 + 54;
    // The text is cut to 18 characters and starts at a fixed height within the top margin of 70
    // pixels.
    drawtextat(grc, c, o.text.left(18), x, 62, -grc->vertfontrotation);
}

// Draws a text turned about its upper left corner at (x, y) in pixels, with the angle in degrees.
// The caller sets the canvas's fillColor first, which the SVG uses too.
void drawtextat(grcontext* grc, TCanvas& c, const QString& text, double x, double y, double angle) {
    if (!graphdraw::drawable(x, y) || !std::isfinite(angle)) return;
    QPainter& p = *c.painter;
    const QSizeF s = c.textSize(text);
    // The shift and rotation are undone by the restore below; without it later objects would be
    // drawn turned as well.
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    // The text goes to (0, 0) because the translation has already moved the origin to its corner.
    graphdraw::filltext(c, 0, 0, s.width(), s.height(), text);
    p.restore();
    // At -90 degrees the direction from a text's top to its baseline points right, so the 10
    // pixels for the baseline are added to x here and not to y.
    if (graphdraw::writingsvg(grc))
        grc->svgfile.writeln(
            QStringLiteral("<text transform=\"translate(%1,%2),rotate(%3)\" font-size=\"%4\" "
                           "fill=\"%5\" font-family=\"Arial\">")
                .arg(graphdraw::num(x + 10), graphdraw::num(y), graphdraw::num(angle),
                     graphdraw::numf(grc->fontsize), svgcolor(c.fillColor)) +
            graphdraw::xmltext(text) + QStringLiteral("</text>"));
}
