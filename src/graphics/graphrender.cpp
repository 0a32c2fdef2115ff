// Rendering a whole graph: background, frame, labels, layers, grid, axes with ticks, legend,
// colour bar, top labels, title and thumbnail, into the bitmap and (while svg is set) as SVG.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphcore.h"
#include "graphics/graphdraw.h"
#include "graphics/graphmatrix.h"

namespace graphdraw {

QString num(double v) {
    return floatToStrG(v, 15, '.');
}

QString numf(double v) {
    return floatToStrG(double(float(v)), 7, '.');
}

QString xmltext(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == '&')
            s += QLatin1String("&amp;");
        else if (c == '<')
            s += QLatin1String("&lt;");
        else if (c == '>')
            s += QLatin1String("&gt;");
        else
            s += c;
    }
    return s;
}

QString ticktext(double v, int decimals) {
    if (!std::isfinite(v)) return floatToStrG(v, 7, '.');
    if (v == 0) return decimals > 0 ? QStringLiteral("0.") + QString(decimals, '0') : "0";
    // Round to 7 significant digits first; more than 7 digits before the point go scientific.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", v);
    const double r = std::strtod(buf, nullptr);
    const int e = std::atoi(std::strchr(buf, 'e') + 1);
    if (e >= 7) return floatToStrG(v, 7, '.');
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, std::min(decimals, 18)), r);
    return QString::fromLatin1(buf);
}

QFont graphfont(const grcontext* grc) {
    static const bool substituted = [] {
        // The default family is a Windows font; draw it with the sans face Debian ships.
        QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        return true;
    }();
    (void)substituted;
    QFont f(grc->font);
    f.setStyleHint(QFont::SansSerif);
    const float size = std::isfinite(grc->fontsize) ? std::min(grc->fontsize, 1000.0f) : 11.0f;
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

std::array<QString, 4> colourbarlabels(const grcontext* grc) {
    const double lo = grc->colorscalemin, hi = grc->colorscalemax;
    const double values[4] = {lo, 2.0 / 3 * lo + 1.0 / 3 * hi, 1.0 / 3 * lo + 2.0 / 3 * hi, hi};
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) texts[std::size_t(i)] = floatToStrG(values[i], 3, '.');
    return texts;
}

void filltext(TCanvas& canvas, double x, double y, double w, double h, const QString& text) {
    QPainter& p = *canvas.painter;
    p.setPen(QColor::fromRgba(canvas.fillColor));
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(x, y, std::max(w, 1.0) + 2, std::max(h, 1.0)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

QString fitted(const TCanvas& canvas, const QString& text, double room, QSizeF* size) {
    const QSizeF whole = canvas.textSize(text);
    if (whole.width() <= room) {
        if (size) *size = whole;
        return text;
    }
    // The widths of a text's beginnings grow with their length: halving the length range takes
    // a few measurements where trying every length from the end would take one per character
    // (and each of those measures the long text again).
    const QString ellipsis(QChar(0x2026));
    auto beginning = [&](int n) {
        // A surrogate pair is cut whole.
        if (n > 0 && text[n - 1].isHighSurrogate()) --n;
        return text.left(n) + ellipsis;
    };
    int lo = 0, hi = int(text.size());  // beginnings of lo characters fit, of hi do not
    QSizeF best;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const QSizeF s = canvas.textSize(beginning(mid));
        if (s.width() <= room) {
            lo = mid;
            best = s;
        } else {
            hi = mid;
        }
    }
    if (lo == 0) {
        if (size) *size = QSizeF(0, whole.height());
        return QString();
    }
    if (size) *size = best;
    return beginning(lo);
}

void drawobject(grcontext* grc, int index, TCanvas& canvas) {
    switch (grc->grobjects[std::size_t(index)]->otyp) {
        case otype::Line:
            drawline(grc, index, canvas);
            break;
        case otype::Dot:
            drawdot(grc, index, canvas);
            break;
        case otype::Cross:
            drawcross(grc, index, canvas);
            break;
        case otype::Square:
            drawsquare(grc, index, canvas);
            break;
        case otype::Crossx:
            drawcrossx(grc, index, canvas);
            break;
        case otype::Triangle:
            drawtriangle(grc, index, canvas);
            break;
        case otype::Circle:
            drawcircle(grc, index, canvas);
            break;
        case otype::Diamond:
            drawdiamond(grc, index, canvas);
            break;
        case otype::Linesymbol:
            drawlinesymbol(grc, index, canvas);
            break;
        case otype::Bar:
            drawbar(grc, index, canvas);
            break;
        case otype::Filledsq:
            drawfilledsq(grc, index, canvas);
            break;
        case otype::Star:
            drawstar(grc, index, canvas);
            break;
        case otype::Oval:
            drawoval(grc, index, canvas);
            break;
        case otype::Txt:
            drawtext(grc, index, canvas);
            break;
        case otype::TxtRot:
            drawtxtrot(grc, index, canvas);
            break;
        case otype::Rec:
            drawrec(grc, index, canvas);
            break;
        case otype::Sector:
            drawsector(grc, index, canvas);
            break;
        case otype::Ellipse:
            drawellipse(grc, index, canvas);
            break;
        case otype::Horibarline:
            drawhoribarline(grc, index, canvas);
            break;
        case otype::Vertbarline:
            drawvertbarline(grc, index, canvas);
            break;
        case otype::Bubble:
            drawbubble(grc, index, canvas);
            break;
        case otype::Filledtri:
            drawfilledtri(grc, index, canvas);
            break;
        case otype::Invtri:
            drawinvtri(grc, index, canvas);
            break;
        case otype::Fillinvtri:
            drawfillinvtri(grc, index, canvas);
            break;
        case otype::Filldiamond:
            drawfilldiamond(grc, index, canvas);
            break;
        case otype::Polygon:
            drawpolygon(grc, index, canvas);
            break;
        case otype::Arc:
            drawarc(grc, index, canvas);
            break;
        case otype::Polyline:
            drawpolyline(grc, index, canvas);
            break;
        case otype::TxtRight:
            drawtextright(grc, index, canvas);
            break;
        case otype::Image:
            drawimage(grc, index, canvas);
            break;
        case otype::Matrix:
            drawmatrix(grc, index, canvas);
            break;
        // Toplabel (after the axes), Bbitmap, the 3-D kinds, Polybez and PolyCard have no draw
        // routine.
        default:
            break;
    }
}

}  // namespace graphdraw

namespace {

// Text helpers of the axes: a text box placed by one of its corners or centres, in black.
void blacktext(TCanvas& c, double x, double y, const QString& text) {
    const QSizeF s = c.textSize(text);
    graphdraw::filltext(c, x, y, s.width(), s.height(), text);
}

void svgtext(grcontext* grc, const QString& attrs, const QString& text) {
    grc->svgfile.writeln(QStringLiteral("<text ") + attrs + '>' + graphdraw::xmltext(text) +
                         QStringLiteral("</text>"));
}

QString fontsizeattr(const grcontext* grc) {
    return QStringLiteral("font-size=\"") + graphdraw::numf(grc->fontsize) + '"';
}

void svgline(grcontext* grc, double x1, double y1, double x2, double y2, const QString& rest) {
    grc->svgfile.writeln(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>")
                             .arg(graphdraw::num(x1), graphdraw::num(y1), graphdraw::num(x2),
                                  graphdraw::num(y2), rest));
}

void axisline(grcontext* grc, TCanvas& c, double x1, double y1, double x2, double y2) {
    c.applyPen();
    c.painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    if (graphdraw::writingsvg(grc))
        svgline(grc, x1, y1, x2, y2, QStringLiteral("stroke-width=\"1\" stroke=\"black\""));
}

struct AxisTick {
    double value;  // the tick
    double pos;    // its pixel column (x axis) or row (y axis)
    QString text;  // its label
    QSizeF size;   // the label's measured size
};

// The decimals that show every multiple of a step exactly (at most 15).
int stepdecimals(double step) {
    double v = std::fabs(step);
    for (int d = 0; d < 15; ++d, v *= 10)
        if (std::fabs(v - std::round(v)) <= 1e-9 * std::max(1.0, v)) return d;
    return 15;
}

}  // namespace

// The last tick counts when it lies in the range up to rounding (repeated addition would drop
// the tick at the end of a range such as 0..10).
template <typename Label>
TickMarks nicetickmarks(int n, double from, double to, Label&& label) {
    TickMarks marks;
    double start, step, end;
    int err = 1, decimals = 0;
    nicescale(n, start, step, from, to, end, err, decimals);
    if (err != 0 || !(step > 0)) return marks;
    marks.step = step;
    // The ticks are multiples of the step: decimals beyond the step's own would only add zeros
    // (large values that nicescale measures in scientific notation would show "329500.000").
    decimals = std::min(decimals, stepdecimals(step));
    const long long k = std::llround((end - start) / step);
    const double tol = 1e-9 * step;
    for (long long i = 0; i <= k && i <= 100000; ++i) {
        double tick = start + double(i) * step;
        if (std::fabs(tick) < 1e-10) tick = 0;
        if (tick < from - tol || tick > to + tol) continue;
        marks.values.push_back(tick);
        marks.texts << label(tick, decimals);
    }
    return marks;
}

TickMarks nicetickmarks(int n, double min, double max) {
    return nicetickmarks(n, min, max, graphdraw::ticktext);
}

namespace {

// The ticks of one axis as nicescale gives them for n ticks, with their labels measured in the
// canvas font.
template <typename Pos, typename Label>
std::vector<AxisTick> ticksof(const TCanvas& c, int n, double from, double to, Pos&& pos,
                              Label&& label) {
    std::vector<AxisTick> ticks;
    const TickMarks marks = nicetickmarks(n, from, to, label);
    for (std::size_t i = 0; i < marks.values.size(); ++i) {
        const double tick = marks.values[i];
        ticks.push_back({tick, pos(tick), marks.texts[int(i)], c.textSize(marks.texts[int(i)])});
    }
    return ticks;
}

// Labels that keep `gap` pixels between neighbours along the axis (their widths on a horizontal
// axis, their heights on a vertical one).
bool ticksapart(const std::vector<AxisTick>& ticks, bool horizontal, double gap) {
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double a = horizontal ? ticks[i - 1].size.width() : ticks[i - 1].size.height();
        const double b = horizontal ? ticks[i].size.width() : ticks[i].size.height();
        if (std::fabs(ticks[i].pos - ticks[i - 1].pos) < (a + b) / 2 + gap) return false;
    }
    return true;
}

double widestlabel(const std::vector<AxisTick>& ticks) {
    double w = 0;
    for (const AxisTick& t : ticks) w = std::max(w, t.size.width());
    return w;
}

// The ticks an axis draws: the n ticks asked for while their labels stand apart (and, where
// maxwidth > 0, are at most maxwidth pixels wide), else the largest number of ticks below n whose
// labels do; a longer step also needs fewer decimals. Tick values stay those of nicescale.
template <typename Pos, typename Label>
std::vector<AxisTick> axisticks(const TCanvas& c, int n, double from, double to, Pos&& pos,
                                Label&& label, bool horizontal, double maxwidth) {
    const double gap = horizontal ? 6 : 1;
    std::vector<AxisTick> apart;
    bool haveApart = false;
    std::vector<AxisTick> ticks;
    for (int m = n; m >= 2; --m) {
        ticks = ticksof(c, m, from, to, pos, label);
        if (!ticksapart(ticks, horizontal, gap)) continue;
        if (maxwidth <= 0 || widestlabel(ticks) <= maxwidth) return ticks;
        if (!haveApart) {
            apart = ticks;
            haveApart = true;
        }
    }
    if (haveApart) return apart;
    return n >= 2 ? ticks : ticksof(c, n, from, to, pos, label);
}

// Every k-th of labels `spacing` pixels apart, so that labels `extent` pixels long across the
// axis keep a pixel between them.
int labelstride(double spacing, double extent) {
    spacing = std::fabs(spacing);
    if (!(spacing > 0) || !std::isfinite(spacing)) return 1;
    const double k = std::ceil((extent + 1) / spacing);
    return k < 1 ? 1 : k > 1e6 ? 1000000 : int(k);
}

// Category labels (the first 20 characters of each name). Left of the plot area with flipped
// axes; below it otherwise. With the default turn of 90 degrees they stand upright when each
// fits its category's width, else slanted by 45 degrees when that holds them whole, else turned
// by 90 degrees; names longer than the margin are shortened with an ellipsis, and where the
// categories stand closer than a line of text only every k-th label is drawn.
template <typename Px, typename Py>
void drawcategorylabels(grcontext* grc, TCanvas& canvas, Px&& px, Py&& py) {
    const int W = canvas.width, H = canvas.height;
    const bool svg = graphdraw::writingsvg(grc);
    QStringList names;
    double widest = 0, tall = 0;
    for (int k = 1; k <= grc->M; ++k) {
        names << grc->xlabelstringlist.value(k - 1).left(20);
        const QSizeF s = canvas.textSize(names.back());
        widest = std::max(widest, s.width());
        tall = std::max(tall, s.height());
    }
    if (grc->flipaxes) {
        const int stride = labelstride(grc->scaley, tall);
        // Categories two lines apart take a name too wide for the margin on two lines, broken
        // after a point, blank, dash or underscore where one lies within the first line.
        const bool twolines = std::fabs(grc->scaley) >= 2 * tall + 1;
        auto line = [&](const QString& t, double top) {
            const QSizeF s = canvas.textSize(t);
            graphdraw::filltext(canvas, 57 - s.width(), top, s.width(), s.height(), t);
            if (svg)
                svgtext(grc,
                        QStringLiteral("x=\"57\" y=\"%1\" %2 fill=\"%3\" font-family=\"Arial\" "
                                       "text-anchor=\"end\"")
                            .arg(graphdraw::num(top + 10), fontsizeattr(grc), svgcolor(claBlack)),
                        t);
        };
        for (int k = 1; k <= grc->M; k += stride) {
            const QString& name = names[k - 1];
            const double y = py(k + grc->xlabeloffset);
            if (!twolines || canvas.textSize(name).width() <= 55) {
                line(graphdraw::fitted(canvas, name, 55), y - 7);
                continue;
            }
            int cut = 1;
            while (cut < name.size() && canvas.textSize(name.left(cut + 1)).width() <= 55) ++cut;
            for (int i = cut; i > 0; --i)
                if (QStringLiteral(". _-").contains(name[i - 1])) {
                    cut = i;
                    break;
                }
            line(name.left(cut).trimmed(), y - tall);
            line(graphdraw::fitted(canvas, name.mid(cut).trimmed(), 55), y);
        }
        return;
    }
    const double spacing = std::fabs(grc->scalex);
    bool upright = grc->vertfontrotation == 90 && widest + 6 <= spacing;
    for (int k = 1; upright && k <= grc->M; ++k) {
        const double x = px(k + grc->xlabeloffset), w = canvas.textSize(names[k - 1]).width();
        upright = x - w / 2 >= 0 && x + w / 2 <= W;
    }
    if (upright) {
        for (int k = 1; k <= grc->M; ++k) {
            const QSizeF s = canvas.textSize(names[k - 1]);
            const double x = px(k + grc->xlabeloffset);
            graphdraw::filltext(canvas, x - s.width() / 2, H - 67, s.width(), s.height(),
                                names[k - 1]);
            if (svg)
                svgtext(grc,
                        QStringLiteral("x=\"%1\" y=\"%2\" %3 fill=\"%4\" font-family=\"Arial\" "
                                       "text-anchor=\"middle\"")
                            .arg(graphdraw::num(x), graphdraw::num(H - 57), fontsizeattr(grc),
                                 svgcolor(claBlack)),
                        names[k - 1]);
        }
        return;
    }
    // Slanted by 45 degrees where that holds them whole: each ends at its category, its highest
    // corner 3 pixels below the plot area.
    const double c45 = std::sqrt(0.5);
    bool slanted = grc->vertfontrotation == 90 && widest * c45 + tall * c45 <= 65;
    const int slantstride = labelstride(spacing * c45, tall);
    for (int k = 1; slanted && k <= grc->M; k += slantstride)
        slanted = px(k + grc->xlabeloffset) - tall * c45 / 2 -
                      canvas.textSize(names[k - 1]).width() * c45 >=
                  0;
    if (slanted) {
        for (int k = 1; k <= grc->M; k += slantstride) {
            const QString& t = names[k - 1];
            const QSizeF s = canvas.textSize(t);
            const double x = px(k + grc->xlabeloffset) - s.height() * c45 / 2 - s.width() * c45;
            const double y = H - 67 + s.width() * c45;
            QPainter& p = *canvas.painter;
            p.save();
            p.translate(x, y);
            p.rotate(-45);
            graphdraw::filltext(canvas, 0, 0, s.width(), s.height(), t);
            p.restore();
            // The baseline 10 pixels below the top edge, across the slant.
            if (svg)
                svgtext(grc,
                        QStringLiteral("transform=\"translate(%1,%2),rotate(-45)\" %3 fill=\"%4\" "
                                       "font-family=\"Arial\"")
                            .arg(graphdraw::num(x + 10 * c45), graphdraw::num(y + 10 * c45),
                                 fontsizeattr(grc), svgcolor(claBlack)),
                        t);
        }
        return;
    }
    // Turned labels run from 3 pixels below the plot area towards the bottom edge.
    const double sine = std::fabs(std::sin(grc->vertfontrotation * pi / 180));
    const double room = sine > 0.1 ? (67 - 2) / sine : 1e9;
    const int stride = labelstride(spacing, sine > 0.1 ? tall : widest);
    for (int k = 1; k <= grc->M; k += stride) {
        const QString t = graphdraw::fitted(canvas, names[k - 1], room);
        const double w = canvas.textSize(t).width();
        drawtextat(grc, canvas, t, px(k + grc->xlabeloffset) - 5, H - 70 + w + 3,
                   -grc->vertfontrotation);
    }
}

// Where the legend stands. Entries that fit stand in columns of three a quarter of the plot
// width apart; more or wider entries take columns as wide as their widest text, as many as the
// plot width holds (the bitmap's width where that keeps them clear of the y axis's labels), and
// as many rows as they need. A legend that cannot fit above the plot area that way is set at a
// smaller font, and where even that is too tall the plot area gives up rows at its top.
struct LegendLayout {
    QFont font;
    float fontsize = 11;  // the font's pixel size, as SVG writes it
    double pitch = 12;    // rows apart
    double line = 20;     // length of the colour line; the text starts 4 pixels after it
    double left = 60, colwidth = 0;
    int rows = 3;
    int shown = 0;      // entries drawn; where not all fit, the last one drawn is "…"
    double room = 0;    // rows of pixels the plot area gives up at its top
    QStringList texts;  // the entries, names wider than the plot shortened
};

// The rows a legend of `rows` rows needs above the plot area's top (row 70) for its last text
// to end `clearance` pixels above it.
double legendoverflow(int rows, double pitch, double tall, double clearance) {
    const double bottom = 16 + (rows - 1) * pitch + tall / 2;
    return std::max(0.0, bottom + clearance - 70);
}

LegendLayout layoutlegend(const grcontext* grc, const TCanvas& canvas) {
    const int W = canvas.width, H = canvas.height;
    LegendLayout L;
    L.font = canvas.font;
    L.fontsize = grc->fontsize;
    const int n = int(grc->legendstringlist.size());
    L.shown = n;
    if (n == 0) return L;
    // Each name measured once; one wider than the plot shortened to its width.
    double widest = 0, tall = 0;
    const double plotwidth = W - 60 - grc->rightmargin;
    const double maxtext = std::max(1.0, plotwidth - 24 - 6.0);
    for (int i = 0; i < n; ++i) {
        QSizeF s;
        L.texts << graphdraw::fitted(canvas, grc->legendstringlist[i], maxtext, &s);
        widest = std::max(widest, s.width());
        tall = std::max(tall, s.height());
    }
    // The designed legend: rows 12 pixels apart at the graph's 11-pixel font (its letters' ink
    // stays clear of the next row's), as much more at a larger font, in columns of three a
    // quarter of the plot width apart; a text fits its column when it ends where the next
    // column's line begins.
    const int size0 =
        std::max(1, int(std::lround(std::isfinite(grc->fontsize) ? grc->fontsize : 11.0f)));
    L.pitch = 12 * std::max(1.0, size0 / 11.0);
    L.rows = std::min(3, n);
    L.colwidth = plotwidth / 4.0;
    if (n <= 12 && widest + 24 <= L.colwidth) return L;
    // Other legends stand in rows as far apart as their texts are high.
    L.pitch = std::max(12.0, tall);

    // Candidates from the graph's font down to three quarters of it, each across the plot width
    // and across the bitmap: the first that fits above the plot area, else the one that takes
    // the fewest rows from it.
    const int sizemin = std::max(1, int(std::lround(0.75 * size0)));
    LegendLayout best;
    bool haveBest = false;
    for (int size = size0; size >= sizemin; --size) {
        LegendLayout c = L;
        double wide = widest, high = tall;
        if (size != size0) {
            c.font.setPixelSize(size);
            c.fontsize = float(size);
            c.line = std::round(20.0 * size / size0);
            wide = high = 0;
            for (const QString& t : c.texts) {
                const QSizeF s = graphTextMetrics().textSize(c.font, t);
                wide = std::max(wide, s.width());
                high = std::max(high, s.height());
            }
            c.pitch = high;
        }
        for (int band = 0; band < 2; ++band) {
            // Across the bitmap the first column stands above the y axis's labels, the highest
            // of which is centred on the plot area's top.
            const double from = band == 0 ? 60 : 10, to = band == 0 ? W - grc->rightmargin : W - 10;
            const double clearance = band == 0 ? 2 : tall / 2 + 1;
            const double w = to - from;
            c.colwidth = std::min(wide + c.line + 4 + 12, std::max(w, 1.0));
            const int cols = std::max(1, int((w + 12) / c.colwidth));
            c.rows = std::max(std::min(3, n), (n + cols - 1) / cols);
            c.left = from;
            c.room = legendoverflow(c.rows, c.pitch, high, clearance);
            if (c.room == 0) return c;
            if (!haveBest || c.room < best.room) {
                best = c;
                haveBest = true;
            }
        }
    }
    // The plot area keeps at least half its height; entries beyond the rows that leaves are
    // summed up by an ellipsis.
    const double maxroom = std::max(0.0, std::floor((H - 140) / 2.0));
    if (best.room > maxroom) {
        const double high = graphTextMetrics().textSize(best.font, QStringLiteral("…")).height();
        const double clearance = best.left < 60 ? tall / 2 + 1 : 2;
        int rows = best.rows;
        while (rows > 1 && legendoverflow(rows, best.pitch, high, clearance) > maxroom) --rows;
        const int cols = (n + best.rows - 1) / best.rows;
        best.rows = rows;
        best.shown = std::min(n, rows * cols);
        if (best.shown < n) best.texts[best.shown - 1] = QString(QChar(0x2026));
        best.room = legendoverflow(rows, best.pitch, high, clearance);
    }
    best.room = std::ceil(best.room);
    return best;
}

// The legend as laid out: a short line in the entry's colour and its text, in columns filled
// from the top.
void drawlegend(grcontext* grc, TCanvas& canvas, const LegendLayout& L) {
    const bool svg = graphdraw::writingsvg(grc);
    QPainter& painter = *canvas.painter;
    const QFont font = canvas.font;
    canvas.font = L.font;
    painter.setFont(L.font);
    const QString fontsize = QStringLiteral("font-size=\"") + graphdraw::numf(L.fontsize) + '"';
    // The baseline 4 pixels below the middle of an 11-pixel text, in proportion at other sizes.
    const double baseline = 4.0 * L.fontsize / 11;
    for (int i = 1; i <= L.shown; ++i) {
        const int u = (i - 1) / L.rows;
        const double y = ((i - 1) % L.rows) * L.pitch + 16;
        const double x = u * L.colwidth + L.left;
        const QString& t = L.texts[i - 1];
        const bool more = i == L.shown && L.shown < int(L.texts.size());
        const TAlphaColor col = std::size_t(i) < grc->legendcolors.size()
                                    ? grc->legendcolors[std::size_t(i)]
                                    : claBlack;
        if (!more) {
            QPen pen(QColor::fromRgba(col));
            pen.setWidthF(4);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(x, y), QPointF(x + L.line, y));
        }
        const QSizeF s = canvas.textSize(t);
        graphdraw::filltext(canvas, x + L.line + 4, y - s.height() / 2, s.width(), s.height(), t);
        if (svg) {
            if (!more)
                svgline(grc, x, y, x + L.line, y,
                        QStringLiteral("stroke-width=\"%1\" stroke=\"%2\"")
                            .arg(grc->penwidth)
                            .arg(svgcolor(col)));
            svgtext(
                grc,
                QStringLiteral("x=\"%1\" y=\"%2\" ")
                        .arg(graphdraw::num(x + L.line + 4), graphdraw::num(y + baseline)) +
                    fontsize +
                    QStringLiteral(" text-anchor=\"leading\" fill=\"black\" font-family=\"Arial\""),
                t);
        }
    }
    canvas.font = font;
    painter.setFont(font);
    canvas.thickness = 4;
}

}  // namespace

void drawgrid(grcontext* grc, TCanvas& canvas) {
    if (grc->polargrid) return;
    const int W = canvas.width, H = canvas.height;
    const double right = W - grc->rightmargin;  // the plot area's right edge
    canvas.strokeColor = claGray;
    canvas.dash = TStrokeDash::Dash;
    canvas.thickness = 1;
    canvas.applyPen();
    const QString attrs =
        QStringLiteral("stroke-width=\"1\" stroke=\"gray\" stroke-dasharray=\"5,5\" ");
    auto lines = [&](double s, double e, bool vertical) {
        double m1, m2;
        int e1, e2;
        exponent10(m1, e1, s);
        exponent10(m2, e2, e);
        for (int i = 0; i < 700 && e1 < e2; ++i) {
            m1 *= 0.1;
            ++e1;
        }
        for (int i = 0; i < 700 && e2 < e1; ++i) {
            m2 *= 0.1;
            ++e2;
        }
        for (int i = 0; i < 40 && m2 - m1 < 2; ++i) {
            m1 *= 10;
            m2 *= 10;
            --e1;
        }
        // Whole multiples of the power of ten, counted in long long (and at most 1000 lines).
        if (m2 - m1 < 2 || !(std::fabs(m1) < 1e17 && std::fabs(m2) < 1e17)) return;
        if (m1 < 0) m1 -= 1;
        if (m2 < 0) m2 -= 1;
        const long double p = std::pow(10.0L, e1);
        const long long k1 = (long long)std::trunc(m1 + 1), k2 = (long long)std::trunc(m2);
        for (long long k = k1; k <= k2 && k - k1 < 1000; ++k) {
            const double value = double(p * k);
            if (vertical) {
                const double px = (value - grc->xscalestart) * grc->scalex + 60;
                canvas.painter->drawLine(QPointF(px, 70), QPointF(px, H - 70));
                if (graphdraw::writingsvg(grc)) svgline(grc, px, 70, px, H - 70, attrs);
            } else {
                const double py = H - (value - grc->yscalestart) * grc->scaley - 70;
                canvas.painter->drawLine(QPointF(60, py), QPointF(right, py));
                if (graphdraw::writingsvg(grc)) svgline(grc, 60, py, right, py, attrs);
            }
        }
    };
    lines(grc->xscalestart, grc->xscaleend, true);
    lines(grc->yscalestart, grc->yscaleend, false);
    canvas.dash = TStrokeDash::Solid;
}

void drawaxes(grcontext* grc, TCanvas& canvas) {
    const int W = canvas.width, H = canvas.height;
    const bool svg = graphdraw::writingsvg(grc);
    canvas.dash = TStrokeDash::Solid;
    canvas.thickness = 1;
    canvas.fillColor = claBlack;

    if (grc->colorscale) {
        const double e = (H - 140) / 3.0;
        const double c = (e + H) / 2;
        const double lo = grc->colorscalemin, hi = grc->colorscalemax;
        // Four labels: the ends and the two values a third of the way in from each, each at
        // its row; a value that is not a number shows "?". The bar stands 5 pixels right of the
        // plot area and the labels 3 pixels right of the bar: the right margin has room for
        // the widest.
        const std::array<QString, 4> texts = graphdraw::colourbarlabels(grc);
        const double rows[4] = {c, c - e / 3, c - 2 * e / 3, c - e};
        const double plotright = W - grc->rightmargin;
        const double barleft = plotright + 5, barright = plotright + 15, x = plotright + 18;
        for (int i = 0; i < 4; ++i) {
            const QString& t = texts[std::size_t(i)];
            const QSizeF s = canvas.textSize(t);
            graphdraw::filltext(canvas, x, rows[i] - s.height() / 2, s.width(), s.height(), t);
            if (svg)
                svgtext(grc,
                        QStringLiteral("x=\"%1\" y=\"%2\" %3 fill=\"%4\" font-family=\"Arial\" "
                                       "text-anchor=\"leading\"")
                            .arg(graphdraw::num(x), graphdraw::num(rows[i] + 3), fontsizeattr(grc),
                                 svgcolor(claBlack)),
                        t);
        }
        const int n = int(std::trunc(e));
        for (int d = 1; d <= n; ++d) {
            const TAlphaColor col = scalecolor(grc, lo + (hi - lo) * (d - 1) / e);
            QPen pen(QColor::fromRgba(col));
            pen.setWidthF(1);
            pen.setCapStyle(Qt::FlatCap);
            canvas.painter->setPen(pen);
            canvas.painter->drawLine(QPointF(barleft, c - d), QPointF(barright, c - d));
            if (svg)
                svgline(grc, barleft, c - d, barright, c - d,
                        QStringLiteral("stroke-width=\"1.2\" stroke=\"%1\"").arg(svgcolor(col)));
        }
    }

    canvas.strokeColor = claBlack;
    canvas.applyPen();

    if (grc->ternary) {
        // The corner labels beside their corners, moved in where they would cross the edge.
        const QString attrsTail = QStringLiteral(" %1 fill=\"%2\" font-family=\"Arial\"")
                                      .arg(fontsizeattr(grc), svgcolor(claBlack));
        const QString top = graphdraw::fitted(canvas, grc->ternarylabel1, W);
        QSizeF s = canvas.textSize(top);
        const double x1 = std::max(0.0, std::min(W / 2.0 - s.width() / 2, W - s.width()));
        graphdraw::filltext(canvas, x1, 74 - s.height(), s.width(), s.height(), top);
        if (svg)
            svgtext(grc,
                    QStringLiteral("x=\"%1\" y=\"74\"").arg(graphdraw::num(x1 + s.width() / 2)) +
                        attrsTail + QStringLiteral(" text-anchor=\"middle\""),
                    top);
        const QString left = graphdraw::fitted(canvas, grc->ternarylabel2, W / 2.0);
        s = canvas.textSize(left);
        const double x2 = std::max(60.0, s.width());
        graphdraw::filltext(canvas, x2 - s.width(), H - 70, s.width(), s.height(), left);
        if (svg)
            svgtext(grc,
                    QStringLiteral("x=\"%1\" y=\"%2\"")
                            .arg(graphdraw::num(x2), graphdraw::num(H - 67)) +
                        attrsTail + QStringLiteral(" text-anchor=\"end\""),
                    left);
        const QString right = graphdraw::fitted(canvas, grc->ternarylabel3, W / 2.0);
        s = canvas.textSize(right);
        const double x3 = std::min(W - grc->rightmargin, W - s.width());
        blacktext(canvas, x3, H - 70, right);
        if (svg)
            svgtext(grc,
                    QStringLiteral("x=\"%1\" y=\"%2\"")
                            .arg(graphdraw::num(x3), graphdraw::num(H - 67)) +
                        attrsTail,
                    right);
        return;
    }

    const double ox = -grc->xscalestart * grc->scalex;
    const double oy = -grc->yscalestart * grc->scaley;
    auto px = [&](double x) { return (x - grc->xscalestart) * grc->scalex + 60; };
    auto py = [&](double y) { return H - (y - grc->yscalestart) * grc->scaley - 70; };

    // Axis lines; with the frame on and centred axes off the frame stands for them.
    if (grc->centerAx) {
        axisline(grc, canvas, ox + 60, 70, ox + 60, H - 70);
        axisline(grc, canvas, 60, H - oy - 70, W - grc->rightmargin, H - oy - 70);
    } else if (!grc->frame) {
        axisline(grc, canvas, 60, 70, 60, H - 70);
        if (!grc->nohorizaxis) axisline(grc, canvas, 60, H - 70, W - grc->rightmargin, H - 70);
    }

    // Category labels.
    if (grc->xlabels) drawcategorylabels(grc, canvas, px, py);

    const QString svgTickTail =
        QStringLiteral(" text-anchor=\"middle\" fill=\"black\" font-family=\"Arial\"");

    // A tick label that would touch a point label is left out.
    const std::vector<QRectF> pointlabels = graphdraw::labelboxes(grc, canvas);
    auto meetsany = [](const std::vector<QRectF>& boxes, const QRectF& box) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& b) {
            return b.adjusted(-1, -1, 1, 1).intersects(box);
        });
    };

    // X axis.
    std::vector<QRectF> xlabelboxes;  // where a y label would meet one, it yields
    if ((!grc->xlabels || grc->flipaxes) && !grc->nohorizaxis) {
        const std::vector<AxisTick> ticks =
            axisticks(canvas, grc->mintick, grc->xscalestart, grc->xscaleend, px,
                      graphdraw::ticktext, true, 0);
        double below = H - 45;  // the title's top, clear of the tick labels
        for (const AxisTick& tk : ticks) {
            // Centred axes cross at 0, where the y axis stands: no label there.
            if (grc->centerAx && tk.value == 0) continue;
            const double x = tk.pos;
            const QSizeF& s = tk.size;
            const double base = grc->centerAx ? H - oy : H;  // the axis line lies at base - 70
            axisline(grc, canvas, x, base - 70, x, base - 65);
            const QRectF box(x - s.width() / 2, base - (grc->centerAx ? 63 : 65), s.width(),
                             s.height());
            if (meetsany(pointlabels, box)) continue;
            graphdraw::filltext(canvas, box.x(), box.y(), s.width(), s.height(), tk.text);
            xlabelboxes.push_back(box);
            if (!grc->centerAx) below = std::max(below, H - 65 + s.height() + 2);
            if (svg)
                svgtext(grc,
                        QStringLiteral("x=\"%1\" y=\"%2\" ")
                                .arg(graphdraw::num(x), graphdraw::num(base - 54)) +
                            fontsizeattr(grc) + svgTickTail,
                        tk.text);
        }
        const QString title =
            graphdraw::fitted(canvas, grc->flipaxes ? grc->ylabeltext : grc->xlabeltext, W - 4);
        const QSizeF s = canvas.textSize(title);
        const double top = std::max(0.0, std::min(below, H - s.height()));
        graphdraw::filltext(canvas, W / 2.0 - s.width() / 2, top, s.width(), s.height(), title);
        if (svg)
            svgtext(grc,
                    QStringLiteral("x=\"%1\" y=\"%2\" ")
                            .arg(graphdraw::num(W / 2.0), graphdraw::num(top + 10)) +
                        fontsizeattr(grc) + svgTickTail,
                    title);
    }

    // Y axis.
    if (!grc->xlabels || !grc->flipaxes) {
        const QString tail =
            QStringLiteral(" text-anchor=\"end\" fill=\"black\" font-family=\"Arial\"");
        const QString title =
            graphdraw::fitted(canvas, grc->flipaxes ? grc->xlabeltext : grc->ylabeltext, H - 4);
        const QSizeF ts = canvas.textSize(title);
        // Tick labels end at x = 53; the turned title needs its height and a gap left of them.
        const double room = grc->centerAx ? 0 : 53 - (title.isEmpty() ? 0 : ts.height() + 3);
        auto label = [&](double tick, int dec) {
            return graphdraw::ticktext(grc->absolutey ? std::fabs(tick) : tick, dec);
        };
        const std::vector<AxisTick> ticks = axisticks(canvas, grc->mintick2, grc->yscalestart,
                                                      grc->yscaleend, py, label, false, room);
        // A y label that would touch an x label (in the corner, or where centred axes cross)
        // or a point label is left out.
        auto meetsxlabel = [&](const QRectF& box) {
            return meetsany(xlabelboxes, box) || meetsany(pointlabels, box);
        };
        for (const AxisTick& tk : ticks) {
            const double y = tk.pos;
            const QSizeF& s = tk.size;
            if (!grc->centerAx) {
                axisline(grc, canvas, 55, y, 60, y);
                if (meetsxlabel(QRectF(53 - s.width(), y - s.height() / 2, s.width(), s.height())))
                    continue;
                graphdraw::filltext(canvas, 53 - s.width(), y - s.height() / 2, s.width(),
                                    s.height(), tk.text);
                if (svg)
                    svgtext(grc,
                            QStringLiteral("x=\"52\" y=\"%1\" ").arg(graphdraw::num(y + 4)) +
                                fontsizeattr(grc) + tail,
                            tk.text);
            } else if (tk.value != 0) {
                axisline(grc, canvas, ox + 55, y, ox + 60, y);
                if (meetsxlabel(
                        QRectF(ox + 53 - s.width(), y - s.height() / 2, s.width(), s.height())))
                    continue;
                graphdraw::filltext(canvas, ox + 53 - s.width(), y - s.height() / 2, s.width(),
                                    s.height(), tk.text);
                if (svg)
                    svgtext(grc,
                            QStringLiteral("x=\"%1\" y=\"%2\" ")
                                    .arg(graphdraw::num(ox + 52), graphdraw::num(y + 4)) +
                                fontsizeattr(grc) + tail,
                            tk.text);
            }
        }
        // Turned at x = 10 where the tick labels leave room, else left of the widest one; where
        // the margin cannot hold both, upright above the axis.
        const double widest = grc->centerAx ? 0 : widestlabel(ticks);
        if (!title.isEmpty() && widest + 3 + ts.height() > 53) {
            double top = 70;
            for (const AxisTick& tk : ticks) top = std::min(top, tk.pos - tk.size.height() / 2);
            const QString t = graphdraw::fitted(canvas, title, W - 4);
            const QSizeF s = canvas.textSize(t);
            top = std::max(0.0, top - s.height() - 1);
            graphdraw::filltext(canvas, 2, top, s.width(), s.height(), t);
            if (svg)
                svgtext(grc,
                        QStringLiteral("x=\"2\" y=\"%1\" ").arg(graphdraw::num(top + 10)) +
                            fontsizeattr(grc) +
                            QStringLiteral(" fill=\"black\" font-family=\"Arial\""),
                        t);
        } else {
            const double x = std::max(0.0, std::min(10.0, 53 - widest - 3 - ts.height()));
            drawtextat(grc, canvas, title, x, std::min(double(H), (H + ts.width()) / 2), -90);
        }
    }
}

namespace {

// The graph below a legend that takes `room` rows of pixels: the painter moved down by them,
// the canvas and the plot area that much shorter (and the SVG elements in a group moved down),
// until released; the context's plot height and scale are put back on release.
class PlotShift {
public:
    PlotShift(grcontext* grc, TCanvas& canvas, int room)
        : grc_(grc), canvas_(canvas), room_(room), height_(grc->height), scaley_(grc->scaley) {
        resume();
    }
    ~PlotShift() { release(); }
    PlotShift(const PlotShift&) = delete;
    PlotShift& operator=(const PlotShift&) = delete;

    void resume() {
        if (room_ <= 0 || active_) return;
        active_ = true;
        fullheight_ = canvas_.height;
        canvas_.height -= room_;
        canvas_.painter->save();
        canvas_.painter->translate(0, room_);
        grc_->height = std::max(1, canvas_.height - 140);
        if (grc_->yscaleend != grc_->yscalestart)
            grc_->scaley = grc_->height / (grc_->yscaleend - grc_->yscalestart);
        if (graphdraw::writingsvg(grc_))
            grc_->svgfile.writeln(QStringLiteral("<g transform=\"translate(0,%1)\">").arg(room_));
    }
    void release() {
        if (!active_) return;
        active_ = false;
        if (graphdraw::writingsvg(grc_)) grc_->svgfile.writeln(QStringLiteral("</g>"));
        canvas_.painter->restore();
        canvas_.height = fullheight_;
        grc_->height = height_;
        grc_->scaley = scaley_;
    }

private:
    grcontext* grc_;
    TCanvas& canvas_;
    int room_;
    double height_, scaley_;
    int fullheight_ = 0;
    bool active_ = false;
};

}  // namespace

// The graph drawn with painter on a surface of W x H pixels (and, while svg is set, written
// as an SVG document).
static void paintgraphon(grcontext* grc, QPainter& painter, int W, int H) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    TCanvas canvas;
    canvas.painter = &painter;
    canvas.width = W;
    canvas.height = H;
    canvas.font = graphdraw::graphfont(grc);
    painter.setFont(canvas.font);
    const bool svg = graphdraw::writingsvg(grc);

    if (svg) {
        grc->svgfile.write(
            QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "version=\"1.2\" "));
        grc->svgfile.write(QStringLiteral("xmlns:xlink=\"http://www.w3.org/1999/xlink\" "));
        grc->svgfile.writeln(
            QStringLiteral("viewBox=\"0 0 %1 %2\" width=\"100%\" height=\"100%\">").arg(W).arg(H));
    }

    // A legend too tall for the margin above the plot area takes rows from the plot: the rest
    // of the graph is drawn that much lower, on a surface that much shorter.
    const bool withlegend = grc->axes && grc->legend && !grc->ternary;
    const LegendLayout legend = withlegend ? layoutlegend(grc, canvas) : LegendLayout();
    PlotShift shift(grc, canvas, int(legend.room));
    H = canvas.height;

    if (grc->frame) {
        canvas.strokeColor = claBlack;
        canvas.fillColor = grc->framecol;
        const double plotwidth = W - 60 - grc->rightmargin;
        const QRectF r(60, 70, plotwidth, H - 140);
        if (grc->blue) painter.fillRect(r, QColor::fromRgba(grc->framecol));
        canvas.applyPen();
        painter.drawRect(r);
        if (svg)
            grc->svgfile.writeln(
                QStringLiteral("<rect width=\"%1\" height=\"%2\" x=\"60\" y=\"70\" "
                               "stroke=\"black\" fill=\"%3\"/>")
                    .arg(graphdraw::num(plotwidth))
                    .arg(H - 140)
                    .arg(grc->blue ? svgcolor(grc->framecol) : QStringLiteral("none")));
    }

    placelabels(grc, canvas);

    const int n = int(grc->grobjects.size());
    for (int layer = 0; layer <= 3; ++layer) {
        for (int i = 0; i < n; ++i)
            if (grc->grobjects[std::size_t(i)]->tag == layer) graphdraw::drawobject(grc, i, canvas);
        if (layer == 0 && grc->grid) drawgrid(grc, canvas);
    }

    if (grc->axes) drawaxes(grc, canvas);
    if (withlegend) {
        shift.release();
        drawlegend(grc, canvas, legend);
        shift.resume();
    }

    for (int i = 0; i < n; ++i) {
        const grobject& o = *grc->grobjects[std::size_t(i)];
        if (o.otyp == otype::Toplabel && o.tag == 10) drawtoplabel(grc, i, canvas);
    }

    if (!grc->title.isEmpty() && !grc->legend) {
        const QString title = graphdraw::fitted(canvas, grc->title, W - 4);
        const QSizeF s = canvas.textSize(title);
        canvas.fillColor = claBlack;
        graphdraw::filltext(canvas, W / 2.0 - s.width() / 2, 35 - s.height() / 2, s.width(),
                            s.height(), title);
        if (svg)
            svgtext(
                grc,
                QStringLiteral("x=\"%1\" y=\"45\" ").arg(graphdraw::num(W / 2.0)) +
                    fontsizeattr(grc) +
                    QStringLiteral(" text-anchor=\"middle\" fill=\"black\" font-family=\"Arial\""),
                title);
    }
    shift.release();
    if (svg) grc->svgfile.writeln(QStringLiteral("</svg>"));
}

void drawgraph(grcontext* grc) {
    if (!grc || !grc->bitmap || grc->bitmap->isNull()) return;
    QImage& bitmap = *grc->bitmap;
    const int W = bitmap.width(), H = bitmap.height();
    bitmap.fill(QColor(255, 255, 255, 255));
    if (W < 120 || H < 140) return;
    graphdraw::refitplotwidth(grc);
    // A display list without a single point leaves the white background alone (and an empty
    // document when the pass writes SVG).
    if (emptyextent(grc)) {
        if (graphdraw::writingsvg(grc))
            grc->svgfile.writeln(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                "version=\"1.2\" viewBox=\"0 0 %1 %2\" "
                                                "width=\"100%\" height=\"100%\"></svg>")
                                     .arg(W)
                                     .arg(H));
        return;
    }
    // Ranges that cannot be scaled into pixels would give undefined coordinates: the picture
    // says why instead.
    const QString problem = graphproblem(grc);
    if (!problem.isEmpty()) {
        QPainter painter(&bitmap);
        painter.setFont(graphdraw::graphfont(grc));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, W, H), Qt::AlignCenter | Qt::TextWordWrap, problem);
        return;
    }

    {
        QPainter painter(&bitmap);
        paintgraphon(grc, painter, W, H);
    }

    // Fit the picture into 80 x 80 pixels, keeping its proportions, on white.
    QImage thumb(80, 80, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::white);
    const QImage small = bitmap.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        QPainter tp(&thumb);
        tp.drawImage((80 - small.width()) / 2, (80 - small.height()) / 2, small);
    }
    grc->thumbnail = thumb;
}

bool paintgraph(grcontext* grc, QPainter& painter) {
    if (!grc || !grc->bitmap || grc->bitmap->isNull() || graphdraw::writingsvg(grc)) return false;
    const int W = grc->bitmap->width(), H = grc->bitmap->height();
    if (W < 120 || H < 140) return false;
    graphdraw::refitplotwidth(grc);
    if (!graphproblem(grc).isEmpty()) return false;
    painter.save();
    painter.fillRect(QRectF(0, 0, W, H), Qt::white);
    if (!emptyextent(grc)) paintgraphon(grc, painter, W, H);
    painter.restore();
    return true;
}
