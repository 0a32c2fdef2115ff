/*
 * Runs the line fits for a column selection and shows them on five linked pages. execute checks
 * and keeps the selection, works out how many regressions it holds and calls compute, which makes
 * the pairs, runs the analysis and refills the pages from its result. Controls that change the fit
 * go back through compute, while those that change only the drawing or the chosen pair redraw from
 * the stored analysis. The pages share columns, pairs, used and analysis, so these have to
 * describe the same run. Each of the three pair lists picks a regression for its own page,
 * independently of the others.
 */
#include "analyses/fitting/linmodUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/fitting/linmodReport.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "core/reportkit.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/htmltext.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

// The window's own helpers, in a namespace of their own: window files are compiled in batches.
namespace {
namespace lmf {

// Design size of both paint boxes, at which their bitmaps are created.
const QSize graphSize(381, 346);

// Hands the label back, so that creating, naming and storing it fit in one statement.
QLabel* named(QLabel* label, const QString& name) {
    label->setObjectName(name);
    return label;
}

}  // namespace lmf
}  // namespace

// The pages are created in the order in which they are to appear. Nothing is computed here: the
// pair lists stay empty until execute fills them.
TlinmodForm::TlinmodForm(QWidget* owner) : TbaseForm(owner, "Linear fit", QSize(620, 460)) {
    setObjectName("TlinmodForm");
    buildPlotPage();
    buildStatsPage();
    buildResidualsPage();
    buildPlotResidualsPage();
    buildComparePage();
    addProgressBar();
}

TlinmodForm::~TlinmodForm() = default;

// ---- Pages ----

void TlinmodForm::buildPlotPage() {
    const GraphPage g =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton", lmf::graphSize);
    plotGraph.attach(*this, g);
    plotPage = g.page;
    plotBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachplotButton = g.detachButton;
    g.options->setObjectName("Panel2");
    QVBoxLayout* p = g.optionsLayout;
    // The buttons come back in the order of this list, and the assignments below rely on their
    // positions; a method inserted in the middle shifts the later indices. Entry 0, ordinary least
    // squares, is the initial choice.
    const kit::RadioGroup method = kit::addRadioGroup(p, "Method",
                                                      {{"OLSButton", "Ordinary LS"},
                                                       {"RMAButton", "RMA"},
                                                       {"MAButton", "MA"},
                                                       {"RobustButton", "Robust"}},
                                                      0, "GroupBox1", [this] {
                                                          // The bootstraps let events through, so a click can
                                                          // arrive while a computation is still running; it
                                                          // must not start a second one.
                                                          if (!processing) compute();
                                                      });
    methodBox = method.box;
    OLSButton = method.buttons[0];
    RMAButton = method.buttons[1];
    MAButton = method.buttons[2];
    RobustButton = method.buttons[3];
    const auto recompute = [this] {
        if (!processing) compute();
    };
    // columnsplot does not test processing itself, so the test here is what stops a redraw while
    // pairs and used already belong to a run whose analysis is not ready.
    const auto replot = [this] {
        if (!processing) columnsplot();
    };
    // Zero intercept and log-log change the fit and need a new computation. The band and the
    // labels below only change the drawing, which spares the user another bootstrap.
    zeroCheck = addCheck(p, "zeroCheck", "Zero intercept", false, recompute);
    loglogCheck = addCheck(p, "loglogCheck", "Log-log", false, recompute);
    confidenceCheck = addCheck(p, "confidenceCheck", "95% confidence", false, replot);
    labelsCheck = addCheck(p, "labelsCheck", "Labels", false, replot);
    slopeCaption = lmf::named(addLabel(p, "Slope:"), "Label3");
    slopeLabel = lmf::named(addLabel(p, QString()), "slopeLabel");
    interceptCaption = lmf::named(addLabel(p, "Intercept:"), "Label5");
    intLabel = lmf::named(addLabel(p, QString()), "intLabel");
    // Comes after the options have been added, as its effect depends on what the layout already
    // holds.
    keepGraphButtonsLast(g);
}

void TlinmodForm::buildStatsPage() {
    stat_HTMLText = addReportPage("Statistics", "stat_HTMLText");
    statsPage = stat_HTMLText->parentWidget();
    QHBoxLayout* p = addPageBottomPanel(statsPage);
    p->parentWidget()->setObjectName("Panel4");
    statsPairLabel = lmf::named(addLabel(p, "x-y pair:"), "Label1");
    // Starts with no entries and index -1, a state that fillstats ignores.
    pairCombo = addCombo(p, "pairCombo", {}, -1, [this] { fillstats(); });
    detachstatsButton = addDetachButton(p, statsPage, "detachstatsButton");
}

void TlinmodForm::buildResidualsPage() {
    residualsGrid = addTablePage("Residuals", "TMSFMXGrid1");
    residualsGrid->setDefaultColumnWidth(70);
    residPage = residualsGrid->parentWidget();
    // The grid and, at its right, the residual report with its pair list.
    auto* page = qobject_cast<QVBoxLayout*>(residPage->layout());
    // Taking the grid out of the layout does not delete it or change its parent, so the same
    // widget can go into the new row, where its stretch of 1 gives it the width the panel leaves.
    page->removeWidget(residualsGrid);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(residualsGrid, 1);
    auto* panel = new QWidget(residPage);
    panel->setObjectName("Panel3");
    setPanelWidth(panel, 190);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    res_HTMLText = new THTMLText(panel);
    res_HTMLText->setObjectName("res_HTMLText");
    v->addWidget(res_HTMLText, 1);
    v->addStretch(0);
    row->addWidget(panel);
    page->addLayout(row);
    residPairLabel = lmf::named(addLabel(v, "x-y pair:"), "Label2");
    pairCombo2 = addCombo(v, "pairCombo2", {}, -1, [this] { fillresidualstats(); });
    detachresidButton = addDetachButton(v, residPage, "detachresidButton");
}

void TlinmodForm::buildPlotResidualsPage() {
    const GraphPage g = addGraphPage("Plot residuals", "PaintBox2", "graphsetButton2",
                                     "detachButton", lmf::graphSize);
    residGraph.attach(*this, g);
    plotresidPage = g.page;
    residualsBox = g.paintBox;
    graphsetButton2 = g.graphsetButton;
    detachButton = g.detachButton;
    QVBoxLayout* p = g.optionsLayout;
    const auto replot = [this] { plotResiduals(); };
    plotResidPairLabel = lmf::named(addLabel(p, "x-y pair:"), "Label4");
    pairCombo3 = addCombo(p, "pairCombo3", {}, -1, replot);
    const kit::RadioGroup plotType = kit::addRadioGroup(
        p, "Plot type", {{"res_scatRadio", "Scatter plot"}, {"res_histRadio", "Histogram"}}, 0,
        "GroupBox2", [this] { plotResiduals(); });
    plotTypeBox = plotType.box;
    res_scatRadio = plotType.buttons[0];
    res_histRadio = plotType.buttons[1];
    normalCheck = addCheck(p, "normalCheck", "Fit normal", false, replot);
    kernelCheck = addCheck(p, "kernelCheck", "Kernel density", false, replot);
    labelsCheck2 = addCheck(p, "labelsCheck2", "Labels", false, replot);
    // These two belong to the histogram and the page opens with the scatter plot; plotResiduals
    // switches them whenever the type changes.
    normalCheck->setEnabled(false);
    kernelCheck->setEnabled(false);
    keepGraphButtonsLast(g);
}

void TlinmodForm::buildComparePage() {
    compare_HTMLText = addReportPage("Compare regressions", "compare_HTMLText");
    comparePage = compare_HTMLText->parentWidget();
    QHBoxLayout* p = addPageBottomPanel(comparePage);
    comparedetachButton = addDetachButton(p, comparePage, "comparedetachButton");
}

// Reads the controls as they stand now, which may differ from the options of the shown results in
// used. Ordinary least squares has no branch: with none of the three other buttons checked, the
// method keeps the default of Options.
linmod::Options TlinmodForm::options() const {
    linmod::Options o;
    if (RMAButton->isChecked())
        o.method = linmod::Method::RMA;
    else if (MAButton->isChecked())
        o.method = linmod::Method::MA;
    else if (RobustButton->isChecked())
        o.method = linmod::Method::Robust;
    o.zeroIntercept = zeroCheck->isChecked();
    o.loglog = loglogCheck->isChecked();
    return o;
}

// ---- Computation ----

const Tcolumn& TlinmodForm::xcolumn(int k) const {
    // Columns lie as x1, y1, x2, y2 and so on, counted from 0: regression 2 has its x in column 2
    // and its y in column 3. A single column serves as both, so singleColumn must be set before
    // this is called.
    return *columns->columnlist[std::size_t(singleColumn ? 0 : 2 * k - 2)];
}

const Tcolumn& TlinmodForm::ycolumn(int k) const {
    return *columns->columnlist[std::size_t(singleColumn ? 0 : 2 * k - 1)];
}

// Checks the whole selection before touching the widgets. The returns before hold.keep() leave the
// hold to give the selection back, so any new check belongs above that call.
void TlinmodForm::execute() {
    if (processing) return;
    // A refused selection is handed back: the window keeps what it showed and holds none.
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const int nc = columns->numcolumns;
    if (nc == 0) return refuse("No data columns selected");
    // One column is fitted against its positions; 3, 5 or 7 columns would leave an x without its
    // y.
    if (nc != 1 && nc % 2 == 1) return refuse("Need either one or an even number of columns");
    // Set before the loop below, because xcolumn and ycolumn choose their column by it.
    singleColumn = nc == 1;
    numreg = singleColumn ? 1 : nc / 2;
    QStringList names;
    for (int k = 1; k <= numreg; ++k) {
        const Tcolumn& x = xcolumn(k);
        const Tcolumn& y = ycolumn(k);
        if (x.nall != y.nall) return refuse("x-y columns must have equal numbers of values");
        names << (singleColumn ? x.name : x.name + "-" + y.name);
    }
    hold.keep();

    for (QComboBox* c : {pairCombo, pairCombo2, pairCombo3}) {
        // Clearing and refilling a list changes its current index, which would otherwise call the
        // fill methods with the new names and the previous analysis.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(names);
    }
    const bool one = numreg == 1;
    // With one regression there is nothing to pick, so the pair lists disappear and the slope and
    // intercept appear on the plot page instead. With several, those two labels could not say
    // which line they mean.
    for (QWidget* w : std::initializer_list<QWidget*>{
             pairCombo, pairCombo2, pairCombo3, statsPairLabel, residPairLabel, plotResidPairLabel})
        w->setVisible(!one);
    for (QWidget* w :
         std::initializer_list<QWidget*>{slopeCaption, interceptCaption, slopeLabel, intLabel})
        w->setVisible(one);

    show();
    compute();
}

// Does nothing before the first accepted selection or while a run is in progress. The order
// matters: pairs and options are fixed first, the analysis follows, and the pages are filled last
// because they read its result.
void TlinmodForm::compute() {
    if (processing || !columns) return;
    const bool ols = OLSButton->isChecked();
    {
        // The plot is drawn below with the new results.
        const QSignalBlocker block(confidenceCheck);
        // The band exists only for least squares. Returning to that method enables the box again
        // but leaves it unticked.
        if (!ols) confidenceCheck->setChecked(false);
        confidenceCheck->setEnabled(ols);
    }

    pairs.clear();
    for (int k = 1; k <= numreg; ++k)
        pairs.push_back(singleColumn ? linmod::pairsOf(xcolumn(k))
                                     : linmod::pairsOf(xcolumn(k), ycolumn(k)));
    // Reports and plots read this copy rather than the controls, so they keep describing the fit
    // that was made even if a button is changed during the run.
    used = options();
    {
        // The bootstraps report to the progress bar and let events through.
        Busy busy(*this, {RMAButton, zeroCheck, loglogCheck});
        // The braces end Busy before the messages are shown and the pages refilled. The result is
        // assigned only when the analysis returns, so events handled during the run still find the
        // previous one.
        analysis = linmod::analyse(pairs, used, busy.progress());
    }
    // Each pair's boxes in turn: its notices, then its failure.
    for (std::size_t k = 1; k < analysis.regressions.size(); ++k) {
        showFailure(analysis.regressions[k].notices, analysis.regressions[k].error);
    }

    if (numreg == 1) {
        const linmod::Regression& r = analysis.regressions[1];
        slopeLabel->setText(report::num(r.slope));
        intLabel->setText(report::num(r.intercept));
    }
    fillgrid();
    for (QComboBox* c : {pairCombo, pairCombo2, pairCombo3}) {
        const QSignalBlocker block(c);
        // Every run goes back to the first pair. Signals are blocked because the calls below fill
        // each page once in any case.
        c->setCurrentIndex(0);
    }
    columnsplot();
    plotResiduals();
    fillstats();
    fillresidualstats();
    compare_HTMLText->setText(linmod::compareReport(analysis.comparison));
}

// Names go in for a single column too, but residualTable then heads the columns with x and y
// instead. The log setting comes from used, to match the stored fit.
void TlinmodForm::fillgrid() {
    std::vector<linmod::ColumnNames> names;
    for (int k = 1; k <= numreg; ++k) names.push_back({xcolumn(k).name, ycolumn(k).name});
    const linmod::ResidualTable t = linmod::residualTable(
        analysis.regressions, pairs, names, singleColumn, used.loglog, columns->numrows);
    // The update bracket groups the cell writes, and EndUpdate has to follow on every path. The
    // grid is sized before any cell is set.
    residualsGrid->BeginUpdate();
    residualsGrid->resetGrid(t.columns, t.rows);
    residualsGrid->setFixedRows(1);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c) residualsGrid->setCells(c, r, t.cell(c, r));
    residualsGrid->EndUpdate();
}

// ---- Reports ----

void TlinmodForm::fillstats() {
    // List entries count from 0 and regressions from 1. An index of -1 gives k = 0, which the test
    // rejects along with everything that comes before the first analysis.
    const int k = pairCombo->currentIndex() + 1;
    if (k < 1 || k >= int(analysis.regressions.size())) return;
    stat_HTMLText->setText(linmod::statsReport(analysis.regressions[std::size_t(k)], used,
                                               pairCombo->itemText(k - 1)));
}

void TlinmodForm::fillresidualstats() {
    // Uses its own list, so the residual report may show a different pair from the statistics
    // page.
    const int k = pairCombo2->currentIndex() + 1;
    if (k < 1 || k >= int(analysis.regressions.size())) return;
    res_HTMLText->setText(linmod::residualReport(analysis.regressions[std::size_t(k)]));
}

// ---- Graphs ----

void TlinmodForm::rowattributes(const Tcolumn& c, QStringList& symbols, TarrayCol& colors,
                                QStringList& names) const {
    // Value i of the column stands in the selection's row offset + i.
    const int offset = c.firstrow - columns->firstrow;
    symbols.clear();
    names.clear();
    // Colours count from 1 like the column's values, with entry 0 unused; black stays where the
    // selection has no colour for the row.
    colors.assign(std::size_t(c.nall) + 1, claBlack);
    for (int i = 1; i <= c.nall; ++i) {
        const int row = offset + i;
        // Symbols and names are lists counted from 0, row colours a vector counted from 1. If the
        // column starts at row 5 and the selection at row 3, value 1 is row 3 of the selection:
        // symbol and name at index 2, colour at index 3.
        symbols << columns->rowsymbols.value(row - 1, "Dot");
        names << columns->rownames.value(row - 1);
        if (row >= 1 && row < int(columns->rowcolors.size()))
            colors[std::size_t(i)] = columns->rowcolors[std::size_t(row)];
    }
}

// Draws all regressions into one graph from the raw columns and the stored analysis, without
// fitting anything. Before the first run there are no regressions and it returns.
void TlinmodForm::columnsplot() {
    if (!columns || analysis.regressions.empty()) return;
    // Axes are switched on only when start returns true; other redraws leave that setting as it
    // is.
    if (plotGraph.start()) plotGraph.grc->axes = true;
    grcontext* g = plotGraph.grc.get();
    if (singleColumn) {
        g->xlabeltext = "i";
        g->ylabeltext = xcolumn(1).name;
    } else if (numreg == 1) {
        g->xlabeltext = xcolumn(1).name;
        g->ylabeltext = ycolumn(1).name;
    } else {
        g->xlabeltext = "x";
        g->ylabeltext = "y";
    }
    TarrayCol palette(16);
    initcolors(palette);
    updatescale(g);
    const bool loglog = used.loglog;
    // The missing marker is tested first, so that it is never transformed and stays recognisable.
    // Under log-log 100 becomes 2, in line with the fitted slope and intercept; values at or below
    // zero pass unchanged, as log10 has no finite result for them.
    const auto logged = [loglog](double v) {
        return loglog && !isMissing(v) && v > 0.0 ? std::log10(v) : v;
    };
    for (int k = 1; k <= numreg; ++k) {
        const Tcolumn& xc = xcolumn(k);
        const Tcolumn& yc = ycolumn(k);
        TarrayD x = newVector(xc.nall), y = newVector(xc.nall);
        for (int i = 1; i <= xc.nall; ++i) {
            // A single column is plotted against its positions 1, 2, 3 and so on, and under
            // log-log these are transformed as well.
            x[i] = logged(singleColumn ? double(i) : xc.vec[std::size_t(i)]);
            y[i] = logged(yc.vec[std::size_t(i)]);
        }
        QStringList symbols, names;
        TarrayCol colors;
        rowattributes(xc, symbols, colors, names);
        plotxysymbols(g, x, y, 1, symbols, colors, false);
        plotlabels(g, x, y, claBlue, names, labelsCheck->isChecked(), false);

        const linmod::Regression& r = analysis.regressions[std::size_t(k)];
        // The points are already drawn at this stage, so a pair whose fit failed still shows its
        // data, just without a line.
        if (!r.error.isEmpty()) continue;
        // The 16 colours repeat: regression 17 gets the colour of regression 1.
        const TAlphaColor color = numreg == 1 ? claRed : palette[std::size_t((k - 1) % 16)];
        // Two end points are enough, as the plotted coordinates are those of the fit. With slope
        // 2, intercept 1 and x from 0 to 5 the line runs from (0, 1) to (5, 11).
        addline(g, 1, color, r.minx, r.intercept + r.slope * r.minx, r.maxx,
                r.intercept + r.slope * r.maxx, TStrokeDash::Solid);
        // The tick alone is not enough: the method is taken from the stored run, since the band is
        // computed from that regression.
        if (confidenceCheck->isChecked() && used.method == linmod::Method::OLS) {
            const linmod::Band band = linmod::confidenceband(r, used.zeroIntercept);
            addpolyline(g, band.x, band.lo, 1, claBlue, TStrokeDash::Solid, false);
            addpolyline(g, band.x, band.hi, 1, claBlue, TStrokeDash::Solid, false);
        }
    }
    // Scaling follows the loop so that it takes in the points, lines and bands of every pair.
    autoscale(g, true, true);
    widenemptyranges(g);
    plotGraph.show();
}

// Redraws the residual page for the pair chosen in its own list, and also sets which options are
// available for the plot type. It works from the stored analysis, so changing the type or pair
// costs no new fit.
void TlinmodForm::plotResiduals() {
    if (!columns || analysis.regressions.empty()) return;
    residGraph.start();
    grcontext* g = residGraph.grc.get();
    updatescale(g);
    const int k = pairCombo3->currentIndex() + 1;
    // With no pair chosen the graph is still shown, but empty, so that the previous residuals do
    // not stay on screen.
    if (k <= 0 || k > numreg) {
        residGraph.show();
        return;
    }
    const bool scatter = res_scatRadio->isChecked();
    normalCheck->setEnabled(!scatter);
    kernelCheck->setEnabled(!scatter);
    labelsCheck2->setEnabled(scatter);
    if (scatter) {
        g->xlabeltext = xcolumn(k).name;
        g->ylabeltext = "Residual";
    } else {
        g->xlabeltext = "Residual";
        g->ylabeltext = "Frequency";
    }

    // The rows of the pair that have a residual: those of its complete pairs.
    const linmod::Regression& r = analysis.regressions[std::size_t(k)];
    const Tcolumn& xc = xcolumn(k);
    // Both vectors have a place for every value of the column and start out missing. That keeps
    // them in step with the symbols, colours and names from rowattributes, which also cover
    // incomplete pairs.
    TarrayD x = newVector(xc.nall, missing), res = newVector(xc.nall, missing);
    // Entry 0 is a placeholder, so the residuals count from 1. The two lists grow together, entry
    // i of magnitude belonging to entry i of known.
    TarrayD known{0.0}, magnitude{0.0};
    if (r.error.isEmpty())
        for (int i = 1; i <= r.n; ++i) {
            // Leads from the pair's number back to its row. If value 2 has no partner, pair 2
            // comes from row 3 and is stored at index 3, leaving index 2 missing.
            const int row = r.rows[std::size_t(i)];
            x[std::size_t(row)] = r.X[i];
            double m = 0.0;
            res[std::size_t(row)] = linmod::residual(r, i, &m);
            known.push_back(res[std::size_t(row)]);
            magnitude.push_back(m);
        }
    const int nres = int(known.size()) - 1;
    // A failed fit adds no residuals and skips this block, which also protects the minimum and
    // maximum from an empty range.
    if (nres > 0) {
        numbins = histbins(known);
        // Starting one past begin leaves out the placeholder 0, which would otherwise stretch the
        // range whenever all residuals lie on one side of zero.
        startbin = *std::min_element(known.begin() + 1, known.end());
        endbin = *std::max_element(known.begin() + 1, known.end());
        if (scatter) {
            QStringList symbols, names;
            TarrayCol colors;
            rowattributes(xc, symbols, colors, names);
            plotxysymbols(g, x, res, 1, symbols, colors, false);
            plotlabels(g, x, res, claBlue, names, labelsCheck2->isChecked(), false);
        } else {
            plothistogram(g, known, 0, 1, 0, numbins, startbin, endbin, normalCheck->isChecked(),
                          kernelCheck->isChecked(), false,
                          histogramslacks(known, magnitude, startbin, endbin));
        }
    }
    autoscale(g, true, true);
    widenemptyranges(g);
    // The zero line spans the x axis, so it has to wait until autoscale has set the limits; drawn
    // earlier it would take its ends from the old scale.
    addline(g, 1, claBlack, g->xscalestart, 0.0, g->xscaleend, 0.0, TStrokeDash::Solid);
    residGraph.show();
}
