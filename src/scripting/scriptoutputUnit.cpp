/*
 * Builds the script output window with its text, graphic and table tabs, and carries out the
 * drawing and table calls made on it. The drawing methods add to one shared graph, grc, and
 * showGraph then rescales it, renders it and asks graphicBox to repaint. Of the drawing methods
 * only drawmatrix calls showGraph itself; after the others, redrawgraphic or setaxes does so.
 * Script vectors are first checked and copied into arrays counted from 1, so a bad one raises
 * ScriptError before anything is added to the graph.
 */
#include "scripting/scriptoutputUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "graphics/graphUnit.h"
#include "graphics/graphmatrix.h"
#include "graphics/graphprefUnit.h"
#include "graphics/graphslot.h"
#include "graphics/graphstats.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"
#include "scripting/scriptroutines.h"

using script::ScriptError;
using script::Value;

// A QPointer turns null by itself when the form is destroyed, for example along with its owner, so
// the test in startupScriptoutputForm never sees a dangling pointer.
QPointer<TscriptoutputForm> scriptoutputForm;

// Reuses the living form as long as its parent is owner, so repeated calls keep its text, graph
// and table; otherwise a new form takes its place in scriptoutputForm.
TscriptoutputForm* startupScriptoutputForm(QWidget* owner) {
    if (!scriptoutputForm || scriptoutputForm->parentWidget() != owner)
        scriptoutputForm = new TscriptoutputForm(owner);
    return scriptoutputForm;
}

namespace {

// Limits that keep a mistyped number in a script from exhausting the memory.
constexpr int maxScriptBins = 10000;
constexpr std::int64_t maxScriptTableCells = 1'000'000;

// x and y of the drawing routines: vectors (elements 1..n, y at least as long as x) or, where
// single numbers are allowed, one point.
struct ScriptPoints {
    TarrayD x, y;
    int n = 0;
};

// x sets the number of points: with 3 elements in x and 5 in y, n is 3 and the last two of y are
// ignored, while 2 in y raise an error. An empty x gives n = 0, for which the callers' loops draw
// nothing.
ScriptPoints scriptPoints(const Value& xv, const Value& yv, bool numbersAllowed) {
    ScriptPoints p;
    if (!xv.isArray()) {
        if (!numbersAllowed) throw ScriptError("Array expected");
        // The leading 0.0 fills the unused slot 0, so the point (2.5, 4) becomes {0, 2.5} and {0,
        // 4} with n = 1 and callers loop from 1 to n as for vectors.
        p.x = {0.0, xv.toReal()};
        p.y = {0.0, yv.toReal()};
        p.n = 1;
        return p;
    }
    if (!yv.isArray()) throw ScriptError("Array expected");
    p.n = xv.high(0);
    if (p.n > 0 && yv.high(0) < p.n) throw ScriptError("Index out of bounds");
    p.x = scriptroutines::readVector(xv);
    p.y.assign(p.x.size(), 0.0);
    // A y with more than one dimension is read down its first column.
    for (int i = 1; i <= p.n; ++i)
        p.y[std::size_t(i)] = (yv.dims() == 1 ? yv.at(i) : yv.at(i, 1)).toReal();
    return p;
}

}  // namespace

TscriptoutputForm::TscriptoutputForm(QWidget* owner)
    : TbaseForm(owner, "Script output", QSize(568, 418)) {
    setObjectName("TscriptoutputForm");
    setAttribute(Qt::WA_DeleteOnClose, false);  // lives for the whole run

    textPage = new QWidget;
    textPage->setObjectName("TabItem1");
    auto* textLayout = new QVBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textMemo = new QPlainTextEdit(textPage);
    textMemo->setObjectName("Memo1");
    textLayout->addWidget(textMemo);
    pageTabs->addTab(textPage, "Text");

    GraphPage page =
        addGraphPage("Graphic", "PaintBox1", "graphsetButton", QString(), QSize(408, 354));
    graphicPage = page.page;
    graphicBox = page.paintBox;
    graphsetButton = page.graphsetButton;
    page.options->setObjectName("Panel2");
    page.options->setFixedWidth(160);
    connect(graphsetButton, &QPushButton::clicked, this, [this] { graphsetButtonClick(); });
    // These callbacks capture this and look grc up when they run, because the graph is only made
    // further down, once the box whose bitmap it needs exists.
    graphicBox->onResize = [this] { graphicBoxResize(); };
    graphicBox->paintVectors = [this](QPainter& p) { return paintgraph(grc.get(), p); };

    tableGrid = addTablePage("Table", "TMSFMXGrid1");
    tablePage = tableGrid->parentWidget();
    // With no fixed rows or columns, cell 0, 0 is an ordinary cell, which fits tableout counting
    // from 0.
    tableGrid->setFixedRows(0);
    tableGrid->setFixedColumns(0);
    tableGrid->setSelectionMode(TGridSelectionMode::None);
    tableGrid->resetGrid(5, 10);

    grc = initgraph(&graphicBox->bitmap, graphicBox, this);
    updatescale(grc.get());

    setGraphHooks(
        graphicPage, [this] { return grc ? int(grc->grobjects.size()) : 0; },
        [this](const QString& path) {
            QString error;
            const bool ok = savegraphsvg(grc.get(), path, &error);
            graphicBox->update();
            return ok;
        });
}

// This body runs before the QWidget base deletes the child widgets, so graphicBox, whose bitmap
// the graph was given, still exists while the graph is freed.
TscriptoutputForm::~TscriptoutputForm() {
    freegraph(grc);
}

// As WA_DeleteOnClose is off, accepting the event only hides the window; its contents are still
// there when it is shown again.
void TscriptoutputForm::closeEvent(QCloseEvent* event) {
    event->accept();
}

void TscriptoutputForm::graphicBoxResize() {
    fitgraphtobox(graphicBox, grc.get());
}

void TscriptoutputForm::graphsetButtonClick() {
    if (!grc || !grc->prefForm) return;
    grc->prefForm->init();
    grc->prefForm->show();
    grc->prefForm->raise();
}

void TscriptoutputForm::copyButtonClick() {
    if (pageTabs->currentWidget() == textPage) {
        // The selected text only; nothing selected leaves the clipboard as it was.
        QString text = textMemo->textCursor().selectedText();
        // Qt's selectedText separates paragraphs with U+2029 instead of a newline, so without the
        // replacement copied lines would not paste as separate lines elsewhere.
        if (!text.isEmpty()) QApplication::clipboard()->setText(text.replace(QChar(0x2029), "\n"));
        return;
    }
    TbaseForm::copyButtonClick();
}

// The order matters: the scale must be current before drawgraph uses it, and update only schedules
// a paint. With processEvents that paint can happen while the script is still running; without it,
// it waits for the next time events are handled.
void TscriptoutputForm::showGraph(bool processEvents) {
    updatescale(grc.get());
    drawgraph(grc.get());
    graphicBox->update();
    if (processEvents) processMessages();
}

void TscriptoutputForm::redrawgraphic() {
    autoscale(grc.get(), true, true);
    showGraph(true);
}

// The limits come as both ends of x, then both ends of y, unlike the corner pairs of drawline. No
// autoscale runs here, so the given limits are the ones drawn with.
void TscriptoutputForm::setaxes(double x1, double x2, double y1, double y2) {
    grc->xscalestart = x1;
    grc->xscaleend = x2;
    grc->yscalestart = y1;
    grc->yscaleend = y2;
    showGraph(true);
}

void TscriptoutputForm::cleargraphic() {
    cleargraph(grc.get());
}

bool TscriptoutputForm::savegraphic(const QString& name) {
    // A script that draws and saves many pictures names each file itself: no dialog.
    QString error;
    if (savegraphfile(grc.get(), name, &error)) return true;
    // An SVG file that cannot be written is reported and the run goes on; a bitmap file stops
    // the run.
    if (issvgfilename(name)) {
        ShowMessage(error);
        return false;
    }
    throw ScriptError(error.toStdString());
}

void TscriptoutputForm::drawline(double x1, double y1, double x2, double y2, TAlphaColor color) {
    addline(grc.get(), 1, color, x1, y1, x2, y2, TStrokeDash::Solid);
}

// Joins neighbouring points with separate lines: 4 points give 3 lines, and one point or none
// gives nothing.
void TscriptoutputForm::drawpolyline(const Value& xv, const Value& yv, TAlphaColor color) {
    const ScriptPoints p = scriptPoints(xv, yv, false);
    for (int k = 1; k < p.n; ++k)
        drawline(p.x[std::size_t(k)], p.y[std::size_t(k)], p.x[std::size_t(k + 1)],
                 p.y[std::size_t(k + 1)], color);
}

void TscriptoutputForm::drawpoints(const Value& xv, const Value& yv, TAlphaColor color) {
    const ScriptPoints p = scriptPoints(xv, yv, true);
    for (int i = 1; i <= p.n; ++i)
        adddot(grc.get(), 1, color, p.x[std::size_t(i)], p.y[std::size_t(i)]);
}

// All points go into group 1, so one hull surrounds them all. The arrays are brought to n + 1
// elements, slot 0 being unused: 3 points need 4 elements in each.
void TscriptoutputForm::drawconvexhull(const Value& xv, const Value& yv, TAlphaColor color) {
    const ScriptPoints p = scriptPoints(xv, yv, false);
    TarrayI groups(std::size_t(p.n) + 1, 1);
    TarrayCol colors(std::size_t(p.n) + 1, color);
    TarrayD x = p.x, y = p.y;
    x.resize(std::size_t(p.n) + 1);
    y.resize(std::size_t(p.n) + 1);
    plotconvexhulls(grc.get(), x, y, groups, 1, colors, false);
}

void TscriptoutputForm::drawsymbols(const Value& xv, const Value& yv, TAlphaColor color,
                                    const QString& sym) {
    // The points are read before the symbol is tested, so unsuitable arrays raise an error even
    // when nothing would be drawn.
    const ScriptPoints p = scriptPoints(xv, yv, true);
    if (sym.isEmpty()) return;  // a symbol number outside 0..15
    for (int i = 1; i <= p.n; ++i)
        addsymbol(grc.get(), 1, sym, p.x[std::size_t(i)], p.y[std::size_t(i)], color);
}

void TscriptoutputForm::drawtext(double x1, double y1, const QString& text, TAlphaColor color) {
    addtext(grc.get(), 2, color, x1, y1, text, true);
}

void TscriptoutputForm::drawhistogram(const Value& x, int nbins, TAlphaColor color, bool kde) {
    const TarrayD data = scriptroutines::readDataVector(x, "drawhistogram");
    // Both ends are allowed: 1 and 10000 pass, 0 and 10001 raise. The data is read first, so an
    // error in it is reported before one in nbins.
    if (nbins < 1 || nbins > maxScriptBins)
        throw ScriptError("drawhistogram: the number of bins must lie between 1 and 10000");
    double start = missing, end = missing;
    plothistogram(grc.get(), data, 0, 1, color, nbins, start, end, false, kde, false);
}

void TscriptoutputForm::drawbars(const Value& x, TAlphaColor color) {
    const TarrayD data = scriptroutines::readDataVector(x, "drawbars");
    plotbars(grc.get(), data, 1, 1.0, 1, color, false);
}

void TscriptoutputForm::drawboxplot(const Value& x, double xpos, bool outliers) {
    TarrayD data = scriptroutines::readDataVector(x, "drawboxplot");
    // The conversion cuts the position towards zero: 2.9 is drawn at 2.
    plotboxplot(grc.get(), data, int(xpos), 1, outliers, false);
}

void TscriptoutputForm::drawrose(const Value& x, int nbins, bool equalarea, bool kde) {
    const TarrayD data = scriptroutines::readDataVector(x, "drawrose");
    if (nbins < 1 || nbins > maxScriptBins)
        throw ScriptError("drawrose: the number of bins must lie between 1 and 10000");
    int maxcount = 0;
    plotrose(grc.get(), data, nbins, equalarea, false, true, true, kde, maxcount);
}

void TscriptoutputForm::drawellipse(double cx, double cy, double major, double minor, double angle,
                                    TAlphaColor color) {
    addellipse(grc.get(), 1, color, cx, cy, major, minor, angle, TStrokeDash::Solid, 0);
}

void TscriptoutputForm::drawrectangle(double x1, double y1, double x2, double y2,
                                      TAlphaColor color) {
    addrec(grc.get(), 1, color, x1, y1, x2, y2);
}

// Expects a to be filled from 1 to m and 1 to n. The colour range and axis limits are written into
// grc and stay there for later drawing, replacing limits set by setaxes.
void TscriptoutputForm::drawmatrix(const TarrayDD& a, int m, int n, bool interpol) {
    if (m < 1 || n < 1) throw ScriptError("drawmatrix: the array is empty");
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            const double v = a[std::size_t(i)][std::size_t(j)];
            if (v == missing) continue;
            // The first value present sets both lo and hi; starting from 0 instead would stretch a
            // range of 3 to 7 down to 0. If every value is missing, both stay 0.
            if (!any || v < lo) lo = v;
            if (!any || v > hi) hi = v;
            any = true;
        }
    addmatrix(grc.get(), a, 0, 0, -m, n, 0, maskNone, interpol);
    grc->colorscale = true;
    grc->colorscalemin = lo;
    grc->colorscalemax = hi;
    // The axes span one unit per row and column: a matrix of 2 rows and 3 columns gets x from 0 to
    // 3 and y from -2 to 0.
    grc->xscalestart = 0;
    grc->xscaleend = n;
    grc->yscalestart = -m;
    grc->yscaleend = 0;
    grc->absolutey = true;
    showGraph(false);
}

void TscriptoutputForm::tablesize(int rows, int cols) {
    // The product is taken in 64 bits because 100000 by 100000 would overflow an int and could
    // slip past the limit. 1000 by 1000 is just allowed, and so is a table with no rows or
    // columns.
    if (rows < 0 || cols < 0 || std::int64_t(rows) * cols > maxScriptTableCells)
        throw ScriptError("tablesize: invalid table size");
    tableGrid->setRowCount(rows);
    tableGrid->setColumnCount(cols);
}

// Rows and columns count from 0, so a table of 3 rows and 2 columns takes rows 0 to 2 and columns
// 0 to 1. The table does not grow to fit; tablesize has to make room first.
void TscriptoutputForm::tableout(int row, int col, const QString& s) {
    if (row < 0 || col < 0 || row >= tableGrid->RowCount() || col >= tableGrid->ColumnCount())
        throw ScriptError("tableout: cell outside the table");
    // The grid takes the column first, the reverse of this method's own order.
    tableGrid->setCells(col, row, s);
}
