// The graph engine: a retained display list of drawable objects in data units, scaled into a
// window's bitmap and rendered from scratch on every plot, resize or settings change, and
// exported as SVG. A window owns its context (grcontextP) and builds it in this order:
//   initgraph the first time (cleargraph afterwards); set fields; updatescale; add objects;
//   autoscale; optionally override ranges and updatescale again; drawgraph; repaint.
#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/arrays.h"
#include "core/colors.h"

class QIODevice;
class QPainter;
class QWidget;
class TPaintBox;
class TgraphprefForm;

// Dash style of a stroke (0 solid, 1 dashed, as windows and scripts pass them).
enum class TStrokeDash { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Custom = 5 };

// Kinds of drawable objects. The numbers are stored in the basket file: never reorder.
enum class otype {
    Line = 0,
    Dot,
    Cross,
    Square,
    Crossx,
    Triangle,
    Circle,
    Diamond,
    Linesymbol,
    Bar,
    Filledsq,
    Star,
    Oval,
    Txt,
    TxtRot,
    Rec,
    Sector,
    Ellipse,
    Toplabel,
    Bbitmap,
    Horibarline,
    Vertbarline,
    Bubble,
    Filledtri,
    Invtri,
    Fillinvtri,
    Filldiamond,
    Line3D,
    Txt3D,
    Dot3D,
    Cross3D,
    Square3D,
    Crossx3D,
    Triangle3D,
    Circle3D,
    Diamond3D,
    Linesymbol3D,
    Bar3D,
    Filledsq3D,
    Star3D,
    Oval3D,
    Filledtri3D,
    Invtri3D,
    Fillinvtri3D,
    Filldiamond3D,
    Polybez,
    Polygon,
    Arc,
    Polyline,
    PolyCard,
    Matrix,
    TxtRight,
    Image
};

// One drawable item in data units. Which fields a kind uses is stated with its add routine;
// every field an add routine does not name stays zero, empty or false.
struct grobject {
    double x1 = 0, y1 = 0, z1 = 0;
    double x2 = 0, y2 = 0, z2 = 0;
    double x1r = 0, x2r = 0, y1r = 0, y2r = 0, z1r = 0, z2r = 0;
    double r = 0;
    double a1 = 0, a2 = 0;
    double fillValue = 0;
    TAlphaColor Color = 0;
    TAlphaColor fillColor = 0;
    TStrokeDash style = TStrokeDash::Solid;
    QString text;
    int tag = 0;  // drawing layer: 0, 1, 2, 3 (10 for top labels)
    otype otyp = otype::Line;
    std::shared_ptr<QImage> bitmap;  // picture of a Bbitmap object only
    int symbol = 0;
    bool visible = false;
    bool colormapped = false;
    std::vector<double> pointlistx, pointlisty;  // vertices from index 0
    TarrayDD matrix;                             // 1-based
};
using grobjectP = std::unique_ptr<grobject>;
using grobjectlist = std::vector<grobjectP>;

// The SVG document of an export. Lines end in CR LF. Writing stops at the first failure, which
// the exporting caller reports (failed(), errorString()).
class SvgTextFile {
public:
    SvgTextFile();
    ~SvgTextFile();
    SvgTextFile(const SvgTextFile&) = delete;
    SvgTextFile& operator=(const SvgTextFile&) = delete;

    // Creates (replaces) a file; false with errorString() set when it cannot be opened.
    bool open(const QString& fileName);
    // Writes into a caller's string instead (tests, in-memory export).
    void openString(QString* target);
    void close();
    bool isOpen() const;
    void write(const QString& text);
    void writeln(const QString& text = QString());
    bool failed() const { return failed_; }
    QString errorString() const { return error_; }

private:
    void put(const QByteArray& bytes);
    std::unique_ptr<QIODevice> device_;
    QString* target_ = nullptr;
    bool failed_ = false;
    QString error_;
};

// One graph, owned by the window that shows it.
struct grcontext {
    grcontext();
    ~grcontext();
    grcontext(const grcontext&) = delete;
    grcontext& operator=(const grcontext&) = delete;

    QString name;                   // name in the graphics basket
    QImage* bitmap = nullptr;       // the window's bitmap; not owned
    QImage thumbnail;               // 80 x 80 reduction of the last rendering; null until then
    TPaintBox* paintbox = nullptr;  // the window's paint box; not owned
    grobjectlist grobjects;         // the display list in insertion order
    double height = 0, width = 0;   // plot area in pixels (set by updatescale)
    // Pixels right of the plot area (set by updatescale and again by each drawing): 60, more
    // where a colour bar's labels need more room right of the bar. The plot area runs from
    // x = 60 to the bitmap's width less this margin, from y = 70 to its height less 70.
    double rightmargin = 60;
    double xscalestart = 0, yscalestart = 0;
    double ellipselevel = 95;
    double symbolsize = 1.5;
    double xscaleend = 1, yscaleend = 1;
    double doublescalefact = 0;  // carried for one window and the basket file only
    double colorscalemin = 0, colorscalemax = 0;
    double scalex = 0, scaley = 0;  // pixels per data unit (set by updatescale)
    double xlabeloffset = 0;        // category k stands at k + xlabeloffset
    int M = 0;                      // number of category labels drawn
    int vertfontrotation = 90;
    int mintick = 11, mintick2 = 11;  // ticks asked of nicescale for x and y
    int penwidth = 1;
    int colorscheme = 0;  // 0 Cold-hot, 1 Grayscale, 2 Flame, 3 Autumn
    float fontsize = 11;
    bool xlabels = false, xlabelstrings = false, grid = false, axes = true, centerAx = false,
         colors = true, polargrid = false, colorscale = false, ternary = false, legend = false,
         absolutey = false, pointsymbols = false, filledpoly = false, frame = true, blue = false,
         nohorizaxis = false, doublescale = false, flipaxes = false, svg = false;
    QStringList xlabelstringlist;  // entry k-1: category label k
    QStringList legendstringlist;  // entry i-1: legend text i
    QString xlabeltext, ylabeltext, title;
    QString ternarylabel1, ternarylabel2, ternarylabel3;
    QString font = QStringLiteral("Segoe UI");
    TAlphaColor framecol = claLightBlue;
    std::unique_ptr<TgraphprefForm> prefForm;  // this graph's preferences dialog
    TarrayCol legendcolors;                    // entry i: line colour of legend entry i (0 unused)
    SvgTextFile svgfile;                       // open only while an SVG export runs
};
using grcontextP = std::unique_ptr<grcontext>;

// ---- Life cycle ----------------------------------------------------------------------------

// A new context for the window's bitmap and paint box, with its own preferences dialog owned by
// owner (the dialog is not shown).
grcontextP initgraph(QImage* bitmap, TPaintBox* paintbox, QWidget* owner);
// Empties the display list, the label lists and the legend colours; settings stay.
void cleargraph(grcontext* grc);
// Clears and frees the context with its dialog; sets grc to null. The bitmap stays.
void freegraph(grcontextP& grc);
// A copy for the graphics basket: settings, objects and thumbnail, no bitmap and no dialog.
void copygraph(const grcontext* src, grcontextP& copy);
// Appends a copy of every object of list to the display list of grc.
void mergegraph(grcontext* grc, const grobjectlist& list);

// ---- Scaling -------------------------------------------------------------------------------

void updatescale(grcontext* grc);
void autoscale(grcontext* grc, bool roundx, bool roundy);
// About n ticks over [min, max]: first tick start, distance step, last tick end and the
// decimals the tick labels need; err = 1 (other outputs untouched) when max < min, n <= 1 or
// the span lies beyond the double range.
void nicescale(int n, double& start, double& step, double min, double max, double& end, int& err,
               int& decimals);
// The ticks of about n ticks over [min, max] as the axes draw them: those of nicescale that lie
// in the range (up to rounding), each with its label in fixed notation with the decimals that the
// ticks need, the same for all. No ticks (and step 0) where nicescale has no result.
struct TickMarks {
    double step = 0;
    std::vector<double> values;
    QStringList texts;
};
TickMarks nicetickmarks(int n, double min, double max);
// Why a range of an axis ("x" or "y") over that many pixels cannot be drawn, or an empty text
// when it can: its start must lie below its end, its width within the double range, and the
// pixels per unit too.
QString rangeproblem(const QString& axis, double start, double end, double pixels);
// Why the graph cannot be drawn as its bitmap and ranges stand, or an empty text when it can.
QString graphproblem(const grcontext* grc);
// The ranges autoscale gives a display list none of whose objects holds a point (polylines
// without vertices): start above end on both axes. A graph with them on either axis is drawn as
// the white background alone, and exported as that empty picture.
inline constexpr double emptyExtentStart = 1e30, emptyExtentEnd = -1e30;
bool emptyextent(const grcontext* grc);
// mantissa * 10^exponent = value with 1 <= |mantissa| < 10 (0 gives 0 and 0).
void exponent10(double& mantissa, int& exponent, double value);

// ---- Tables, colours, clipping, pixel transform --------------------------------------------

QString symbolname(int index);         // "" outside 0..15
int symbolindex(const QString& name);  // -1 for any other text than the sixteen names
TAlphaColor scalecolor(const grcontext* grc, double value);
TAlphaColor graycolor(TAlphaColor color);
bool outside(const grcontext* grc, double x, double y);
bool segoutside(const grcontext* grc, double x1, double y1, double x2, double y2);
bool clipline(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin,
              double ymax);
void toscreen(const grcontext* grc, double& x, double& y);
QString svgcolor(TAlphaColor color);

// The main window's eight symbol pictures ("Image 1".."Image 8"); the main window sets them
// (pictures[0] is picture 1) and passes null pointers before it goes. Not owned.
void setSymbolPictures(const QImage* const pictures[8]);
const QImage* symbolPicture(int k);  // 1..8, null when unset

// Text sizes used by the layout and the label placer; replaceable so that tests do not depend
// on the fonts installed.
class GraphTextMetrics {
public:
    virtual ~GraphTextMetrics() = default;
    virtual QSizeF textSize(const QFont& font, const QString& text) const = 0;
};
// Installs a measurer (null restores the font measurer) and returns the previous one.
std::unique_ptr<GraphTextMetrics> setGraphTextMetrics(std::unique_ptr<GraphTextMetrics> m);
const GraphTextMetrics& graphTextMetrics();

struct TDotSprites;

// The drawing state shared by the draw routines during one rendering.
struct TCanvas {
    TCanvas();
    ~TCanvas();
    QPainter* painter = nullptr;
    int width = 0, height = 0;
    TAlphaColor strokeColor = claBlack;
    TAlphaColor fillColor = claBlack;
    TStrokeDash dash = TStrokeDash::Solid;
    double thickness = 1;
    QFont font;
    QSizeF textSize(const QString& text) const;
    void applyPen() const;    // stroke colour, dash and thickness; no brush
    void applyBrush() const;  // fill colour; no pen
    // A filled disc in a colour centred at (x, y). On a bitmap it comes from prerendered
    // pictures at quarter-pixel offsets (an antialiased ellipse per point would be slow for
    // 100 000 points); on a printer or another vector device it is a path.
    void fillDisc(TAlphaColor color, double x, double y, double radius);

private:
    std::unique_ptr<TDotSprites> dots_;
};

// ---- Rendering -----------------------------------------------------------------------------

void drawgraph(grcontext* grc);
// Draws the graph as drawgraph does, at the bitmap's size, with another painter (a printer's,
// so that texts and lines are drawn at its resolution). False, and nothing drawn, when the
// graph cannot be drawn at that size.
bool paintgraph(grcontext* grc, QPainter& painter);
void drawgrid(grcontext* grc, TCanvas& canvas);
void drawaxes(grcontext* grc, TCanvas& canvas);
void placelabels(grcontext* grc, TCanvas& canvas);
// Renders the graph as an SVG file; false with the error text when it cannot be written.
bool savegraphsvg(grcontext* grc, const QString& fileName, QString* error);
// Writes the graph to a file in the format its extension names: ".svg" (exactly so, in lower
// case) an SVG document, any other extension the bitmap as last drawn in the bitmap format of
// that extension (PNG, JPG, TIF, GIF, BMP). False, and nothing written, with an error text that
// names the file, when the graph cannot be drawn, the extension names no format or the file
// cannot be written.
bool savegraphfile(grcontext* grc, const QString& fileName, QString* error);
bool issvgfilename(const QString& fileName);

// ---- Single objects ------------------------------------------------------------------------

void adddot(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addcross(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addsquare(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addcrossx(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addtriangle(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addcircle(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void adddiamond(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addlinesymbol(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addbar(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addfilledsq(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addstar(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addoval(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addfilledtri(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addinvtri(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addfillinvtri(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addfilldiamond(grcontext* grc, int tag, TAlphaColor color, double x, double y);
void addimage(grcontext* grc, int tag, int picture, double x, double y, TAlphaColor color);

void addline(grcontext* grc, int tag, TAlphaColor color, double x1, double y1, double x2, double y2,
             TStrokeDash style = TStrokeDash::Solid);
void addhoribarline(grcontext* grc, int tag, TAlphaColor color, double x1, double x2, double y,
                    TStrokeDash style = TStrokeDash::Solid);
void addvertbarline(grcontext* grc, int tag, TAlphaColor color, double y1, double y2, double x,
                    TStrokeDash style = TStrokeDash::Solid);
void addrec(grcontext* grc, int tag, TAlphaColor color, double x1, double y1, double x2, double y2);
// An arc about the data origin from a1 to a2 (radians, counter-clockwise).
void addarc(grcontext* grc, int tag, TAlphaColor color, double a1, double a2, double r,
            TStrokeDash style = TStrokeDash::Solid);
// A pie slice about (cx, cy) from a1 to a2 degrees; radius value (or its root).
void addsector(grcontext* grc, int tag, TAlphaColor color, double a1, double a2, double value,
               double cx, double cy, TStrokeDash style, bool sqrtradius, bool label);
void addbubble(grcontext* grc, TAlphaColor color, TAlphaColor fillcolor, double x, double y,
               double r);
// n > 0: ax, ay are the variances along the axes and the ellipse is the grc's ellipselevel
// confidence ellipse of n points; else ax, ay are half-axes. angle in radians.
void addellipse(grcontext* grc, int tag, TAlphaColor color, double x, double y, double ax,
                double ay, double angle, TStrokeDash style, int n);
void addtext(grcontext* grc, int tag, TAlphaColor color, double x, double y, const QString& text,
             bool visible);
void addtextright(grcontext* grc, int tag, TAlphaColor color, double x, double y,
                  const QString& text, bool visible);
void addtextrot(grcontext* grc, int tag, TAlphaColor color, double x, double y,
                const QString& text);
void addtoplabel(grcontext* grc, int index, int count, int tag, TAlphaColor color,
                 const QString& text);

// ---- Draw routines (called by drawgraph) ---------------------------------------------------

void drawdot(grcontext* grc, int index, TCanvas& canvas);
void drawcross(grcontext* grc, int index, TCanvas& canvas);
void drawsquare(grcontext* grc, int index, TCanvas& canvas);
void drawcrossx(grcontext* grc, int index, TCanvas& canvas);
void drawtriangle(grcontext* grc, int index, TCanvas& canvas);
void drawcircle(grcontext* grc, int index, TCanvas& canvas);
void drawdiamond(grcontext* grc, int index, TCanvas& canvas);
void drawlinesymbol(grcontext* grc, int index, TCanvas& canvas);
void drawbar(grcontext* grc, int index, TCanvas& canvas);
void drawfilledsq(grcontext* grc, int index, TCanvas& canvas);
void drawstar(grcontext* grc, int index, TCanvas& canvas);
void drawoval(grcontext* grc, int index, TCanvas& canvas);
void drawfilledtri(grcontext* grc, int index, TCanvas& canvas);
void drawinvtri(grcontext* grc, int index, TCanvas& canvas);
void drawfillinvtri(grcontext* grc, int index, TCanvas& canvas);
void drawfilldiamond(grcontext* grc, int index, TCanvas& canvas);
void drawimage(grcontext* grc, int index, TCanvas& canvas);
void drawline(grcontext* grc, int index, TCanvas& canvas);
void drawhoribarline(grcontext* grc, int index, TCanvas& canvas);
void drawvertbarline(grcontext* grc, int index, TCanvas& canvas);
void drawpolyline(grcontext* grc, int index, TCanvas& canvas);
void drawpolygon(grcontext* grc, int index, TCanvas& canvas);
void drawrec(grcontext* grc, int index, TCanvas& canvas);
void drawarc(grcontext* grc, int index, TCanvas& canvas);
void drawsector(grcontext* grc, int index, TCanvas& canvas);
void drawbubble(grcontext* grc, int index, TCanvas& canvas);
void drawellipse(grcontext* grc, int index, TCanvas& canvas);
void drawbezierellipse(grcontext* grc, TCanvas& canvas, double xl, double xr, double yt, double yb,
                       double angle);
void rotatepoints(std::vector<double>& x, std::vector<double>& y, double cx, double cy,
                  double angle);
void drawtext(grcontext* grc, int index, TCanvas& canvas);
void drawtextright(grcontext* grc, int index, TCanvas& canvas);
void drawtxtrot(grcontext* grc, int index, TCanvas& canvas);
void drawtoplabel(grcontext* grc, int index, TCanvas& canvas);
// Text in the canvas fill colour, top-left corner at pixel (x, y), turned by angle degrees
// (clockwise on screen) about that corner; also writes its SVG element.
void drawtextat(grcontext* grc, TCanvas& canvas, const QString& text, double x, double y,
                double angle);

// ---- Builders ------------------------------------------------------------------------------

// The point symbol of that name ("Dot", "Plus", ..., "Image 1".."Image 8"); others add nothing.
void addsymbol(grcontext* grc, int tag, const QString& name, double x, double y, TAlphaColor color);
void plotxysymbols(grcontext* grc, const TarrayD& x, const TarrayD& y, int tag,
                   const QStringList& symbols, const TarrayCol& colors, bool flip);
void plotxydots(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color, bool flip);
void plotseriesdots(grcontext* grc, const TarrayD& y, int start, TAlphaColor color, bool flip);
void plotseriessymbols(grcontext* grc, const TarrayD& y, const QStringList& symbols, int start,
                       TAlphaColor color, bool flip);
void plotseriesline(grcontext* grc, const TarrayD& y, int start, TAlphaColor color,
                    TStrokeDash style, bool flip);
void plotbars(grcontext* grc, const TarrayD& y, int series, double offset, int nseries,
              TAlphaColor color, bool flip);
void plotsteps(grcontext* grc, const TarrayD& y, TAlphaColor color, double offset, bool flip);
void addpolyline(grcontext* grc, const TarrayD& x, const TarrayD& y, int tag, TAlphaColor color,
                 TStrokeDash style, bool flip);
void plotlabels(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color,
                const QStringList& labels, bool visible, bool flip);
void plotlabelsoffset(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color,
                      const QStringList& labels, int offset, bool visible, bool flip);
void plotconvexhulls(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     int ngroups, const TarrayCol& colors, bool flip);
void plotellipses(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                  const TarrayCol& colors, bool flip);
void plotgrouplabels(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     const QStringList& names, bool flip);
void plotmst(grcontext* grc, const TarrayD& x, const TarrayD& y, int n, bool flip);
// Fills entries 0..15 with the series palette; colors must hold at least 16 entries.
void initcolors(TarrayCol& colors);
void initcolors(TAlphaColor* colors);

// Helpers of plotmst, open for tests: edges (j, k) sorted by length with the classic heap sort,
// and the root of a point in Kruskal's forest (no path compression).
struct TMstEdge {
    int j = 0, k = 0;
    double length = 0;
};
void heapsortedges(std::vector<TMstEdge>& edges);
int findroot(const std::vector<int>& parent, int j);
// Kruskal's tree over the points; returns the tree edges in the order they join.
std::vector<TMstEdge> minspantree(const std::vector<double>& x, const std::vector<double>& y);
