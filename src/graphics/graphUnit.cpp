// The graph engine's records and life cycle, the symbol and colour tables, clipping, the pixel
// transform and the add routines of single objects.
#include "graphics/graphUnit.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <array>
#include <cmath>
#include <unordered_map>

#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphcore.h"
#include "graphics/graphprefUnit.h"

// ---- SVG text file -------------------------------------------------------------------------

SvgTextFile::SvgTextFile() = default;
// Closing here releases the file, but a flush error found at this point can no longer be read. A
// caller that needs the outcome must call close() first and then failed().
SvgTextFile::~SvgTextFile() {
    close();
}

// Ends the previous output and forgets its error, so failed() afterwards speaks for the new file
// alone. On failure device_ stays empty: isOpen() is false and later writes are dropped.
bool SvgTextFile::open(const QString& fileName) {
    close();
    failed_ = false;
    error_.clear();
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        error_ = QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file->errorString());
        return false;
    }
    device_ = std::move(file);
    return true;
}

// Only the pointer is kept: the string must live until close(). Text is appended, so what the
// string already holds stays in front.
void SvgTextFile::openString(QString* target) {
    close();
    failed_ = false;
    error_.clear();
    target_ = target;
}

// Ends either kind of output and may be called when nothing is open. failed_ and error_ are left
// standing so that the caller can ask for them after closing; open and openString reset them.
void SvgTextFile::close() {
    if (device_) {
        if (auto* f = qobject_cast<QFile*>(device_.get())) {
            // Written bytes may still sit in QFile's buffer, and QFile::close() ignores flush
            // errors, so a full disk may first show here. An earlier error is kept in preference
            // to this one.
            if (!f->flush() && !failed_) {
                failed_ = true;
                error_ = f->errorString();
            }
        }
        device_->close();
        device_.reset();
    }
    target_ = nullptr;
}

bool SvgTextFile::isOpen() const {
    return device_ != nullptr || target_ != nullptr;
}

// The single way out for write and writeln. After the first failure further text is discarded, so
// error_ keeps describing the original cause.
void SvgTextFile::put(const QByteArray& bytes) {
    if (failed_) return;
    if (target_) {
        target_->append(QString::fromUtf8(bytes));
        return;
    }
    if (!device_) return;
    // A short write counts as a failure too, not just the -1 of an outright error.
    if (device_->write(bytes) != bytes.size()) {
        failed_ = true;
        error_ = device_->errorString();
    }
}

void SvgTextFile::write(const QString& text) {
    put(text.toUtf8());
}
void SvgTextFile::writeln(const QString& text) {
    // The file is opened without QIODevice::Text, so the CR LF goes out unchanged on each
    // platform.
    put(text.toUtf8() + "\r\n");
}

// ---- Context -------------------------------------------------------------------------------

grcontext::grcontext() = default;
// Defined here, where graphprefUnit.h is included: the unique_ptr to TgraphprefForm needs the
// complete type to delete the dialog.
grcontext::~grcontext() = default;

// The dialog keeps a plain pointer back to the context. That pointer holds when the returned
// grcontextP is moved, because the context itself stays at its heap address.
grcontextP initgraph(QImage* bitmap, TPaintBox* paintbox, QWidget* owner) {
    auto grc = std::make_unique<grcontext>();
    grc->bitmap = bitmap;
    grc->paintbox = paintbox;
    grc->prefForm = std::make_unique<TgraphprefForm>(owner);
    grc->prefForm->mygrc = grc.get();
    return grc;
}

// Ranges, colour-scale limits and the thumbnail survive, so a window that rebuilds its graph
// starts from the values of the previous one.
void cleargraph(grcontext* grc) {
    if (!grc) return;
    grc->grobjects.clear();
    grc->xlabelstringlist.clear();
    grc->legendstringlist.clear();
    grc->legendcolors.clear();
}

void freegraph(grcontextP& grc) {
    if (!grc) return;
    cleargraph(grc.get());
    grc.reset();
}

// With newBitmap the copy gets pixels of its own, and objects other than a Bbitmap lose their
// picture pointer. Without it the shared_ptr is copied, so both objects refer to the same QImage.
static grobjectP copyobject(const grobject& o, bool newBitmap) {
    auto c = std::make_unique<grobject>(o);
    if (newBitmap && o.otyp == otype::Bbitmap && o.bitmap)
        c->bitmap = std::make_shared<QImage>(o.bitmap->copy());
    else if (newBitmap)
        c->bitmap.reset();
    return c;
}

// Fields are copied by hand because grcontext cannot be copied. A setting added to grcontext must
// be added here as well, or the copy shows its default. The context that copy held before is freed
// at the first line, so src must not be that one.
void copygraph(const grcontext* src, grcontextP& copy) {
    copy = std::make_unique<grcontext>();
    grcontext* c = copy.get();
    c->name = src->name;
    c->xscalestart = src->xscalestart;
    c->xscaleend = src->xscaleend;
    c->yscalestart = src->yscalestart;
    c->yscaleend = src->yscaleend;
    c->xlabeloffset = src->xlabeloffset;
    c->xlabels = src->xlabels;
    c->xlabelstrings = src->xlabelstrings;
    c->xlabeltext = src->xlabeltext;
    c->ylabeltext = src->ylabeltext;
    c->colors = src->colors;
    c->title = src->title;
    c->axes = src->axes;
    c->grid = src->grid;
    c->symbolsize = src->symbolsize;
    c->vertfontrotation = src->vertfontrotation;
    c->mintick = src->mintick;
    c->mintick2 = src->mintick2;
    c->penwidth = src->penwidth;
    c->polargrid = src->polargrid;
    c->centerAx = src->centerAx;
    c->colorscale = src->colorscale;
    c->ternary = src->ternary;
    c->legend = src->legend;
    c->absolutey = src->absolutey;
    c->pointsymbols = src->pointsymbols;
    c->ellipselevel = src->ellipselevel;
    c->filledpoly = src->filledpoly;
    c->frame = src->frame;
    c->blue = src->blue;
    c->nohorizaxis = src->nohorizaxis;
    c->doublescale = src->doublescale;
    c->flipaxes = src->flipaxes;
    c->colorscheme = src->colorscheme;
    c->svg = src->svg;
    c->font = src->font;
    c->fontsize = src->fontsize;
    // Not taken: height, width, scales, colour-scale limits, M, ternary labels, legend colours.
    c->height = c->width = c->scalex = c->scaley = 0;
    c->colorscalemin = c->colorscalemax = 0;
    c->M = 0;
    c->framecol = claLightBlue;
    // The label lists are values here: the copy keeps what the source showed.
    c->xlabelstringlist = src->xlabelstringlist;
    c->legendstringlist = src->legendstringlist;
    // QImage shares its pixels between plain copies; copy() gives the new context separate ones.
    if (!src->thumbnail.isNull()) c->thumbnail = src->thumbnail.copy();
    c->grobjects.reserve(src->grobjects.size());
    for (const auto& o : src->grobjects) c->grobjects.push_back(copyobject(*o, true));
}

// The new objects go behind those already present, in the order of list. Bitmaps are shared with
// the source, unlike in copygraph. Ranges and settings of grc are untouched, so the caller sets or
// autoscales them.
void mergegraph(grcontext* grc, const grobjectlist& list) {
    grc->grobjects.reserve(grc->grobjects.size() + list.size());
    for (const auto& o : list) grc->grobjects.push_back(copyobject(*o, false));
}

// ---- Tables --------------------------------------------------------------------------------

static const char* const symbolNames[16] = {
    "Dot",         "Plus",        "Square",        "X",           "Triangle", "O",
    "Diamond",     "Dash",        "Bar",           "Fill square", "Star",     "Oval",
    "Fill triang", "Inv. triang", "Fill inv. tri", "Fill diamond"};

// The index is a place in symbolNames, not an otype number: "Dot" is 0 here but 1 in otype.
QString symbolname(int index) {
    if (index < 0 || index > 15) return QString();
    return QString::fromLatin1(symbolNames[index]);
}

// The match is exact, including case: "Bar" gives 8, "bar" gives -1.
int symbolindex(const QString& name) {
    for (int i = 0; i < 16; ++i)
        if (name == QLatin1String(symbolNames[i])) return i;
    return -1;
}

// Maps value to its fraction d of the way from colorscalemin to colorscalemax, then to a colour of
// the chosen scheme. With limits 0 and 10, value 5 gives d = 0.5, which in the default scheme
// falls in the middle third and yields rgb(127,255,127).
TAlphaColor scalecolor(const grcontext* grc, double value) {
    double d;
    // Equal limits would divide by zero; the middle of the scale is used instead, whatever the
    // value.
    if (grc->colorscalemax == grc->colorscalemin)
        d = 0.5;
    else
        d = (value - grc->colorscalemin) / (grc->colorscalemax - grc->colorscalemin);
    // Written as a negated range test so that a NaN, which fails both comparisons, turns white
    // along with values beyond the limits.
    if (!(d >= 0 && d <= 1)) return claWhite;
    auto t = [](double v) { return int(v); };  // truncation toward zero
    int R = 0, G = 0, B = 0;
    switch (grc->colorscheme) {
        case 1:
            // The factor 255.9 lets truncation reach 255 at full intensity without ever giving
            // 256. Here d = 0 is white and d = 1 black.
            R = G = B = t((1 - d) * 255.9);
            break;
        case 2:
            if (d < 0.4) {
                R = t(2.5 * d * 255.9);
                G = 0;
                B = 50;
            } else if (d < 0.8) {
                R = 255;
                G = t((d - 0.4) * 2.5 * 255.9);
                B = 50;
            } else {
                R = 255;
                G = 255;
                B = t((d - 0.8) * 205 * 5 + 50);
            }
            break;
        case 3:
            if (d < 0.5) {
                R = t(200 * d + 155);
            } else {
                R = 255;
                G = t((d - 0.5) * 2 * 255.9);
            }
            break;
        default:
            // Blue rises through cyan to green in the first two thirds, then yellow fades to red
            // in the last. At d = 0 the result is pure blue, at d = 1 pure red.
            if (d < 1.0 / 3) {
                G = t(3 * d * 255.9);
                B = 255;
            } else if (d < 2.0 / 3) {
                R = t((d - 1.0 / 3) * 3 * 255.9);
                G = 255;
                B = t((2.0 / 3 - d) * 3 * 255.9);
            } else {
                R = 255;
                G = t((1 - d) * 3 * 255.9);
            }
            break;
    }
    auto clamp = [](int v) { return quint32(std::min(255, std::max(0, v))); };
    return 0xFF000000u + clamp(R) * 65536u + clamp(G) * 256u + clamp(B);
}

// The plain mean of the three channels, rounded down: pure red (255, 0, 0) becomes 85 in each. The
// source's alpha is replaced by full opacity.
TAlphaColor graycolor(TAlphaColor color) {
    const quint32 v = (((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF)) / 3;
    return 0xFF000000u + v * 65536u + v * 256u + v;
}

// Points exactly on a limit count as inside. When a range starts above its end, as with the empty
// extent, no point passes and everything is outside.
bool outside(const grcontext* grc, double x, double y) {
    // Written so that a NaN coordinate counts as outside.
    return !(x >= grc->xscalestart && x <= grc->xscaleend && y >= grc->yscalestart &&
             y <= grc->yscaleend);
}

// True only when both ends lie beyond the same limit, which proves the segment invisible. False
// proves nothing: a diagonal passing a corner of the range still needs clipline.
bool segoutside(const grcontext* grc, double x1, double y1, double x2, double y2) {
    return (x1 < grc->xscalestart && x2 < grc->xscalestart) ||
           (x1 > grc->xscaleend && x2 > grc->xscaleend) ||
           (y1 < grc->yscalestart && y2 < grc->yscalestart) ||
           (y1 > grc->yscaleend && y2 > grc->yscaleend);
}

// Cohen-Sutherland line clipping.
bool clipline(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin,
              double ymax) {
    // The region code has one bit per side: 8 above ymax, 4 below ymin, 2 right of xmax, 1 left of
    // xmin. A point beyond the upper right corner gets 10; 0 means inside or on the edge.
    auto code = [&](double x, double y) {
        int c = 0;
        if (y > ymax)
            c = 8;
        else if (y < ymin)
            c = 4;
        if (x > xmax)
            c += 2;
        else if (x < xmin)
            c += 1;
        return c;
    };
    // The ends are moved in place, so after a false result they may already differ from what the
    // caller passed. In a box of 0..10, the line (-5,5)-(5,5) has codes 1 and 0; its first end
    // moves to (0,5) and the result is true.
    int c1 = code(x1, y1), c2 = code(x2, y2);
    for (int iter = 0; iter < 20; ++iter) {  // each pass settles one edge of one point
        if (c1 == 0 && c2 == 0) return true;
        // A shared bit puts both ends beyond one side. Once this test has passed, the two ends
        // differ in the coordinate being cut, so the divisions below do not meet a zero
        // difference.
        if (c1 & c2) return false;
        const int c = c1 != 0 ? c1 : c2;
        double x, y;
        if (c & 4) {
            x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1);
            y = ymin;
        } else if (c & 2) {
            y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
            x = xmax;
        } else if (c & 1) {
            y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
            x = xmin;
        } else {
            x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
            y = ymax;
        }
        // Equality identifies the first end: c is c2 only when c1 is 0, and then c is not 0.
        if (c == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return false;
}

// Needs scalex, scaley and height from updatescale. The plot area begins 60 pixels from the left
// and 70 from the top, and y is turned over because pixel rows count downwards. With ystart 0,
// scaley 2 and height 200, y = 0 lands on row 270 and y = 100 on row 70. Nothing is clipped here.
void toscreen(const grcontext* grc, double& x, double& y) {
    x = (x - grc->xscalestart) * grc->scalex + 60;
    y = grc->height - (y - grc->yscalestart) * grc->scaley + 70;
}

// Alpha is dropped: 0xFF0080FF becomes "rgb(0,128,255)".
QString svgcolor(TAlphaColor color) {
    return QStringLiteral("rgb(%1,%2,%3)")
        .arg((color >> 16) & 0xFF)
        .arg((color >> 8) & 0xFF)
        .arg(color & 0xFF);
}

// ---- Symbol pictures -----------------------------------------------------------------------

static const QImage* symbolPictures[8] = {};

// Stores the pointers without copying the images, so they must stay alive until replaced. A null
// array clears the eight slots.
void setSymbolPictures(const QImage* const pictures[8]) {
    for (int i = 0; i < 8; ++i) symbolPictures[i] = pictures ? pictures[i] : nullptr;
}

const QImage* symbolPicture(int k) {
    if (k < 1 || k > 8) return nullptr;
    return symbolPictures[k - 1];
}

// ---- Text metrics and canvas ---------------------------------------------------------------

namespace {
class FontTextMetrics : public GraphTextMetrics {
public:
    // The height is the font's line height, not that of the text, so an empty text has width 0 but
    // still a height.
    QSizeF textSize(const QFont& font, const QString& text) const override {
        QFontMetricsF fm(font);
        return QSizeF(fm.horizontalAdvance(text), fm.height());
    }
};
std::unique_ptr<GraphTextMetrics>& metricsSlot() {
    // A function-local static is built on first use, so callers do not depend on the order in
    // which source files initialise their globals.
    static std::unique_ptr<GraphTextMetrics> slot = std::make_unique<FontTextMetrics>();
    return slot;
}
}  // namespace

std::unique_ptr<GraphTextMetrics> setGraphTextMetrics(std::unique_ptr<GraphTextMetrics> m) {
    auto previous = std::move(metricsSlot());
    // The slot is refilled at once, so graphTextMetrics can dereference it without a test. The
    // previous measurer now belongs to the caller; references obtained from it earlier die when
    // the caller drops it.
    metricsSlot() = m ? std::move(m) : std::make_unique<FontTextMetrics>();
    return previous;
}

const GraphTextMetrics& graphTextMetrics() {
    return *metricsSlot();
}

QSizeF TCanvas::textSize(const QString& text) const {
    return graphTextMetrics().textSize(font, text);
}

static Qt::PenStyle penStyleOf(TStrokeDash d) {
    switch (d) {
        case TStrokeDash::Solid:
            return Qt::SolidLine;
        case TStrokeDash::Dot:
            return Qt::DotLine;
        case TStrokeDash::DashDot:
            return Qt::DashDotLine;
        case TStrokeDash::DashDotDot:
            return Qt::DashDotDotLine;
        // Covers Dash and also Custom, which has no pattern of its own here.
        default:
            return Qt::DashLine;
    }
}

// Cached dot pictures for one radius: per colour 16 images, one for each pair of quarter-pixel
// offsets in x and y, at index qy * 4 + qx. A null image has not been drawn yet.
struct TDotSprites {
    double radius = -1;
    std::unordered_map<TAlphaColor, std::array<QImage, 16>> byColor;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::fillDisc(TAlphaColor color, double x, double y, double radius) {
    // The sprite's place is found by whole pixels: only finite positions have one.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
    // Pictures are for pixels: a printer, a PDF or a recorded picture gets the disc as a path,
    // sharp at any resolution.
    auto drawdisc = [&] {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgba(color));
        painter->drawEllipse(QPointF(x, y), radius, radius);
    };
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return drawdisc();
    if (!dots_) dots_ = std::make_unique<TDotSprites>();
    // The cache serves a single radius. Drawing with another one discards the pictures, so
    // alternating radii rebuild them each time.
    if (dots_->radius != radius) {
        dots_->byColor.clear();
        dots_->radius = radius;
    }
    auto it = dots_->byColor.find(color);
    if (it == dots_->byColor.end()) {
        // Limits the memory of the cache. Colours already held go on using their pictures; a 257th
        // colour, a radius above 40 or one not above zero is drawn as a path.
        if (dots_->byColor.size() >= 256 || radius > 40 || !(radius > 0)) return drawdisc();
        it = dots_->byColor.emplace(color, std::array<QImage, 16>()).first;
    }
    // The corner of the disc is split into a whole pixel and a quarter step. For x = 10.3 and
    // radius 2, fx is 8.3, ix 8 and qx 1. The min guards against a tiny negative fx, whose
    // difference from its floor can round up to 1 and give step 4.
    const double fx = x - radius, fy = y - radius;
    const double ix = std::floor(fx), iy = std::floor(fy);
    const int qx = std::min(3, int((fx - ix) * 4)), qy = std::min(3, int((fy - iy) * 4));
    QImage& sprite = it->second[std::size_t(qy * 4 + qx)];
    if (sprite.isNull()) {
        // Room for the disc, its shift of up to 0.875 pixel and a clear pixel for the antialiased
        // rim: radius 2 gives a picture of 7 x 7.
        const int size = int(std::ceil(2 * radius)) + 3;
        sprite = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter sp(&sprite);
        sp.setRenderHint(QPainter::Antialiasing, true);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor::fromRgba(color));
        // The extra 0.125 is the middle of a quarter step, so the drawn centre is off by at most
        // an eighth of a pixel. The leading 1 is the clear margin that drawImage below takes off
        // again: x = 10.3 is drawn at 7 + 3.375 = 10.375.
        sp.drawEllipse(QPointF(1 + radius + qx / 4.0 + 0.125, 1 + radius + qy / 4.0 + 0.125),
                       radius, radius);
    }
    painter->drawImage(QPoint(int(ix) - 1, int(iy) - 1), sprite);
}

void TCanvas::applyPen() const {
    QPen pen(QColor::fromRgba(strokeColor));
    pen.setWidthF(thickness);
    pen.setStyle(penStyleOf(dash));
    // Qt's default square cap would lengthen strokes by half the pen width at each end; a flat cap
    // stops at the end point.
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
}

void TCanvas::applyBrush() const {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(fillColor));
}

// ---- Add routines --------------------------------------------------------------------------

static grobject& append(grcontext* grc, otype kind, int tag) {
    // The objects live on the heap behind unique_ptr, so the returned reference stays good when
    // later additions make the list reallocate.
    grc->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *grc->grobjects.back();
    o.otyp = kind;
    o.tag = tag;
    return o;
}

// Both corners get the same point. Coordinates are stored as they come: the test for missing that
// addline makes is not made here.
static void addpoint(grcontext* grc, otype kind, int tag, TAlphaColor color, double x, double y) {
    grobject& o = append(grc, kind, tag);
    o.x1 = o.x2 = x;
    o.y1 = o.y2 = y;
    o.Color = color;
}

// This and the symbol routines down to addfilldiamond differ only in the otype they pass to
// addpoint.
void adddot(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Dot, t, c, x, y);
}
void addcross(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Cross, t, c, x, y);
}
void addsquare(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Square, t, c, x, y);
}
void addcrossx(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Crossx, t, c, x, y);
}
void addtriangle(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Triangle, t, c, x, y);
}
void addcircle(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Circle, t, c, x, y);
}
void adddiamond(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Diamond, t, c, x, y);
}
void addlinesymbol(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Linesymbol, t, c, x, y);
}
void addbar(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Bar, t, c, x, y);
}
void addfilledsq(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Filledsq, t, c, x, y);
}
void addstar(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Star, t, c, x, y);
}
void addoval(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Oval, t, c, x, y);
}
void addfilledtri(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Filledtri, t, c, x, y);
}
void addinvtri(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Invtri, t, c, x, y);
}
void addfillinvtri(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Fillinvtri, t, c, x, y);
}
void addfilldiamond(grcontext* g, int t, TAlphaColor c, double x, double y) {
    addpoint(g, otype::Filldiamond, t, c, x, y);
}

void addimage(grcontext* grc, int tag, int picture, double x, double y, TAlphaColor color) {
    addpoint(grc, otype::Image, tag, color, x, y);
    // The picture number is stored unchecked; back() is the object that addpoint has just
    // appended.
    grc->grobjects.back()->symbol = picture;
}

void addline(grcontext* grc, int tag, TAlphaColor color, double x1, double y1, double x2, double y2,
             TStrokeDash style) {
    // A line with a missing end adds nothing, so after addline a caller cannot assume that the
    // last object of the list is its line.
    if (x1 == missing || y1 == missing || x2 == missing || y2 == missing) return;
    grobject& o = append(grc, otype::Line, tag);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.Color = color;
    o.style = style;
}

void addhoribarline(grcontext* grc, int tag, TAlphaColor color, double x1, double x2, double y,
                    TStrokeDash style) {
    grobject& o = append(grc, otype::Horibarline, tag);
    o.x1 = x1;
    o.x2 = x2;
    o.y1 = o.y2 = y;
    o.Color = color;
    o.style = style;
}

// Mind the order of the arguments: the two ends in y come first, then the common x.
void addvertbarline(grcontext* grc, int tag, TAlphaColor color, double y1, double y2, double x,
                    TStrokeDash style) {
    grobject& o = append(grc, otype::Vertbarline, tag);
    o.x1 = o.x2 = x;
    o.y1 = y1;
    o.y2 = y2;
    o.Color = color;
    o.style = style;
}

void addrec(grcontext* grc, int tag, TAlphaColor color, double x1, double y1, double x2,
            double y2) {
    grobject& o = append(grc, otype::Rec, tag);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.Color = color;
}

void addarc(grcontext* grc, int tag, TAlphaColor color, double a1, double a2, double r,
            TStrokeDash style) {
    grobject& o = append(grc, otype::Arc, tag);
    o.a1 = a1;
    o.a2 = a2;
    o.r = r;
    // x1..y2 hold the arc's two end points, not its bounding box: r = 2 from 0 to pi/2 gives (2,0)
    // and (0,2).
    o.x1 = r * std::cos(a1);
    o.y1 = r * std::sin(a1);
    o.x2 = r * std::cos(a2);
    o.y2 = r * std::sin(a2);
    o.Color = color;
    o.style = style;
}

void addsector(grcontext* grc, int tag, TAlphaColor color, double a1, double a2, double value,
               double cx, double cy, TStrokeDash style, bool sqrtradius, bool label) {
    // With sqrtradius the slice's area, not its radius, grows in proportion to value: 9 gives
    // radius 3.
    const double r = sqrtradius ? std::sqrt(value) : value;
    // The label is the whole part of the value ("?" for one no integer holds).
    const QString text =
        std::fabs(value) < 9e18 ? QString::number(qint64(std::trunc(value))) : QStringLiteral("?");
    grobject& o = append(grc, otype::Sector, tag);
    o.a1 = a1;
    o.a2 = a2;
    o.r = r;
    // The corners span the circle about zero, not about the centre; cx and cy are kept separately
    // in x1r and y1r.
    o.x1 = o.y1 = -r;
    o.x2 = o.y2 = r;
    o.x1r = cx;
    o.y1r = cy;
    o.text = text;
    o.Color = color;
    o.style = style;
    // The label is a separate text object on the slice's bisector at 80 % of the radius, with
    // degrees turned into radians. For 0 to 90 degrees and radius 10 about the origin it stands
    // near (5.66, 5.66). The test r > 0 also skips a NaN radius from the root of a negative value.
    if (label && r > 0) {
        const double mid = (a1 + a2) / 2 * pi / 180;
        addtext(grc, 2, claBlack, cx + 0.8 * r * std::cos(mid), cy + 0.8 * r * std::sin(mid), text,
                true);
    }
}

void addbubble(grcontext* grc, TAlphaColor color, TAlphaColor fillcolor, double x, double y,
               double r) {
    grobject& o = append(grc, otype::Bubble, 1);
    o.x1 = o.x2 = x;
    o.y1 = o.y2 = y;
    o.r = r;
    o.Color = color;
    o.fillColor = fillcolor;
}

// Fields are reused here: x1, y1 hold the centre, x2, y2 the axis values, r the angle and a1 the
// number of points. The axis values are repeated in x1r, y1r only for n > 0.
void addellipse(grcontext* grc, int tag, TAlphaColor color, double x, double y, double ax,
                double ay, double angle, TStrokeDash style, int n) {
    grobject& o = append(grc, otype::Ellipse, tag);
    o.x1 = x;
    o.y1 = y;
    o.x2 = ax;
    o.y2 = ay;
    if (n > 0) {
        o.x1r = ax;
        o.y1r = ay;
    }
    o.r = angle;
    o.a1 = n;
    o.Color = color;
    o.style = style;
}

// The position is stored three times; x1r and y1r hold a second copy beside x1, y1 and x2, y2.
static void addtextobject(grcontext* grc, otype kind, int tag, TAlphaColor color, double x,
                          double y, const QString& text, bool visible) {
    grobject& o = append(grc, kind, tag);
    o.x1 = o.x2 = o.x1r = x;
    o.y1 = o.y2 = o.y1r = y;
    o.text = text;
    o.visible = visible;
    o.Color = color;
}

void addtext(grcontext* grc, int tag, TAlphaColor color, double x, double y, const QString& text,
             bool visible) {
    addtextobject(grc, otype::Txt, tag, color, x, y, text, visible);
}

void addtextright(grcontext* grc, int tag, TAlphaColor color, double x, double y,
                  const QString& text, bool visible) {
    addtextobject(grc, otype::TxtRight, tag, color, x, y, text, visible);
}

void addtextrot(grcontext* grc, int tag, TAlphaColor color, double x, double y,
                const QString& text) {
    // Built without addtextobject: x1r and y1r stay zero and visible stays false for rotated text.
    grobject& o = append(grc, otype::TxtRot, tag);
    o.x1 = o.x2 = x;
    o.y1 = o.y2 = y;
    o.text = text;
    o.Color = color;
}

void addtoplabel(grcontext* grc, int index, int count, int tag, TAlphaColor color,
                 const QString& text) {
    grobject& o = append(grc, otype::Toplabel, tag);
    // x1 and x2 carry the label's index and the number of labels here, not data coordinates.
    o.x1 = index;
    o.x2 = count;
    o.text = text;
    o.Color = color;
}
