/*
 * Builds the pages of the principal-component windows and draws their score and scree plots. The
 * add functions run once while a window is set up: they attach a graph page to its GraphSlot and
 * hand the new controls back to the window, whose callbacks then lead to plotScatter or plotScree.
 * Both plot functions follow one order: start the slot, add the drawing to its grcontext, fit the
 * scale, show the slot. Vectors of scores, percentages and components are indexed from 1.
 */
#include "kit/pcapages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/multivariate/pcaReport.h"
#include "core/colors.h"
#include "core/resampling.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/graphkit.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

namespace {

// The eigenvalue scale of component k: 1/sqrt(d[k]) (0 when d[k] is 0), or 1 without it.
double eigenvalueScaleFactor(const pca::Analysis& a, int k, bool eigenvalueScale) {
    return eigenvalueScale ? pca::eigenvalueScaleFactor(a, k) : 1.0;
}

}  // namespace

namespace pcapages {

QSize graphSize() {
    return QSize(381, 346);
}

// The page needs a QVBoxLayout that already holds the grid.
QVBoxLayout* addSummaryPanel(TResultGrid* summaryGrid) {
    QWidget* summaryPage = summaryGrid->parentWidget();
    auto* page = qobject_cast<QVBoxLayout*>(summaryPage->layout());
    // The grid leaves the page's layout first, because it is to be managed by the inner row
    // instead.
    page->removeWidget(summaryGrid);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(summaryGrid, 1);
    auto* panel = new QWidget(summaryPage);
    panel->setObjectName("summaryOptions");
    setPanelWidth(panel, 170);
    auto* options = new QVBoxLayout(panel);
    options->setContentsMargins(4, 4, 4, 4);
    // A widget appended with addWidget lands below this stretch; one inserted before it stays at
    // the top of the column.
    options->addStretch(1);
    row->addWidget(panel);
    page->addLayout(row);
    return options;
}

bool readReplicateCount(TbaseForm& form, QLineEdit* bootEdit, int& bootn) {
    QString error;
    if (readIntegerCount(bootEdit->text(), bootn, error)) return true;
    form.refuse(error);
    return false;
}

void fillAxisLists(QComboBox* pc1Combo, QComboBox* pc2Combo, QComboBox* compCombo, int naxes,
                   int compLimit) {
    kit::AxisChoice{pc1Combo, pc2Combo}.fill(naxes, "PC ");
    // With 12 axes and a compLimit of 10 the component list ends at PC 10, while the X and Y lists
    // still offer all 12.
    kit::fillAxisList(compCombo, std::min(naxes, compLimit), "PC ");
}

void fillTable(TResultGrid* grid, const pca::TableText& table) {
    QList<QStringList> rows;
    // table.rows, not the size of table.cells, decides how many rows reach the grid.
    for (int r = 0; r < table.rows; ++r) rows << table.cells[std::size_t(r)];
    grid->fillRows(rows);
}

TbaseForm::GraphPage addScatterPage(TbaseForm& form, GraphSlot& slot, ScatterControls& c,
                                    const ScatterSetup& setup) {
    const TbaseForm::GraphPage g = form.addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                                     setup.detachName, graphSize());
    slot.attach(form, g);
    QVBoxLayout* p = g.optionsLayout;
    const auto& replot = setup.replot;
    // A window that leaves scaleChange empty gets a plain redraw when the scale box is ticked.
    const auto scaleChange = setup.scaleChange ? setup.scaleChange : replot;
    const kit::AxisChoice axes = kit::addAxisChoice(form, p, replot);
    c.pc1Combo = axes.x;
    c.pc2Combo = axes.y;
    // The scale box is created in one of two places because the order of creation gives the order
    // in the panel. Without full, the group label and biplot pointers in c are not touched and
    // keep their null default, which plotScatter relies on.
    if (!setup.full)
        c.scaleCheck = form.addCheck(p, "scaleCheck", "Eigenvalue scale", false, scaleChange);
    c.ellipseCheck = form.addCheck(p, "ellipseCheck", "95% ellipses", false, replot);
    c.convexCheck = form.addCheck(p, "convexCheck", "Convex hulls", false, replot);
    c.mstCheck = form.addCheck(p, "mstCheck", "Min. spanning tree", false, replot);
    c.labelsCheck = form.addCheck(p, "labelsCheck", "Row labels", false, replot);
    if (setup.full) {
        c.grouplabelsCheck = form.addCheck(p, "grouplabelsCheck", "Group labels", false, replot);
        c.biplotCheck = form.addCheck(p, "biplotCheck", "Biplot", false, replot);
        c.scaleCheck = form.addCheck(p, "scaleCheck", "Eigenvalue scale", false, scaleChange);
    }
    // Has to follow the last addCheck, or later boxes would end up below the graph buttons.
    TbaseForm::keepGraphButtonsLast(g, setup.detachLast);
    return g;
}

TbaseForm::GraphPage addScreePage(TbaseForm& form, GraphSlot& slot, const QString& detachName,
                                  bool detachLast, QCheckBox*& brstickCheck,
                                  std::function<void()> replot) {
    const TbaseForm::GraphPage g =
        form.addGraphPage("Scree plot", "PaintBox3", "graphsetButton3", detachName, graphSize());
    slot.attach(form, g);
    brstickCheck =
        form.addCheck(g.optionsLayout, "brstickCheck", "Broken stick", false, std::move(replot));
    TbaseForm::keepGraphButtonsLast(g, detachLast);
    return g;
}

QDoubleSpinBox* addScoreSpin(TbaseForm& form, QBoxLayout* p, double step,
                             std::function<void()> redraw) {
    auto* scoreSpin = new QDoubleSpinBox;
    scoreSpin->setObjectName("scoreSpin");
    scoreSpin->setRange(-10, 10);
    scoreSpin->setSingleStep(step);
    scoreSpin->setDecimals(2);
    scoreSpin->setValue(0.1);
    TbaseForm::placeInPanel(p, scoreSpin);
    // The start value is set before this connection, so creating the box triggers no redraw. With
    // form as the context object, the connection ends when the form is destroyed.
    QObject::connect(scoreSpin, &QDoubleSpinBox::valueChanged, &form, std::move(redraw));
    return scoreSpin;
}

void plotScatter(GraphSlot& slot, const Tmyarray& arr, const ScatterControls& c, const Scatter& s) {
    // These settings are made on the first drawing only, so later redraws leave them as they are.
    if (slot.start()) {
        slot.grc->axes = true;
        slot.grc->centerAx = true;
        if (s.frameOff) slot.grc->frame = false;
    }
    grcontext* g = slot.grc.get();
    if (s.rescaleFirst) updatescale(g);
    g->xlabeltext = s.xlabel;
    g->ylabeltext = s.ylabel;
    if (s.x && s.y) {
        const TarrayD& x = *s.x;
        const TarrayD& y = *s.y;
        // The boxes are read at each drawing, so a redraw is enough to apply a changed tick.
        OrdinationOverlays o = kit::OverlayChecks{c.ellipseCheck, c.convexCheck, c.mstCheck,
                                                  c.labelsCheck, c.grouplabelsCheck}
                                   .overlays();
        // The points, the biplot's vectors over them, then the names and the overlays.
        o.order = {OrdinationLayer::Points};
        // plotordination runs twice with different layers, so that the biplot's vectors come after
        // the points but before labels, hulls and ellipses.
        plotordination(g, x, y, arr, o);
        if (s.biplot && c.biplotCheck && c.biplotCheck->isChecked()) {
            const pca::Analysis& r = *s.biplot;
            // Element 0 is unused and must not enter the range. The range of y alone sets the
            // length for both directions, so the two axes share one factor: scores from -2 to 3
            // give 0.7 * 5 = 3.5, and a coefficient of 0.5 is drawn 1.75 long without eigenvalue
            // scaling.
            const auto [lo, hi] = std::minmax_element(y.begin() + 1, y.end());
            const double length = 0.7 * (*hi - *lo);
            // A component with a zero eigenvalue gets the factor 0 under scaling, so the vectors
            // have no extent along it.
            const double fa = eigenvalueScaleFactor(r, s.a, s.scale);
            const double fb = eigenvalueScaleFactor(r, s.b, s.scale);
            for (int j = 1; j <= r.N; ++j) {
                const double ex = fa * length * r.V[j][s.a];
                const double ey = fb * length * r.V[j][s.b];
                addline(g, 1, claGreen, 0, 0, ex, ey, TStrokeDash::Solid);
                addtext(g, 1, claBlue, ex, ey, arr.colnames.value(j - 1), true);
            }
        }
        o.order = {OrdinationLayer::Labels, OrdinationLayer::Hulls, OrdinationLayer::Ellipses,
                   OrdinationLayer::Mst, OrdinationLayer::GroupLabels};
        plotordination(g, x, y, arr, o);
    }
    // Runs after everything is added, so that vectors and overlays count towards the range as well
    // as the points.
    autoscale(g, true, true);
    widenemptyranges(g);
    slot.show();
}

void plotScree(GraphSlot& slot, const TarrayD& percent, int n, const pca::BootstrapResult* bars,
               bool brokenStick, bool rescaleFirst) {
    if (slot.start()) {
        slot.grc->axes = true;
        slot.grc->xlabeltext = "Component";
        slot.grc->ylabeltext = "Eigenvalue %";
    }
    grcontext* g = slot.grc.get();
    if (rescaleFirst) updatescale(g);
    TarrayD x = newVector(n);
    for (int k = 1; k <= n; ++k) x[k] = k;
    plotseriesline(g, percent, 1, claBlue, TStrokeDash::Solid, false);
    plotxydots(g, x, percent, claBlue, false);
    // The bars need eiglo and eighi filled for 1..n, in the same percent unit as the curve.
    if (bars)
        for (int k = 1; k <= n; ++k)
            addvertbarline(g, 1, claBlack, bars->eiglo[k], bars->eighi[k], k, TStrokeDash::Solid);
    if (brokenStick) plotseriesline(g, pca::brokenStick(n), 1, claRed, TStrokeDash::DashDot, false);
    autoscale(g, true, true);
    // Set after autoscale so that the fixed x limits have the last word; the updatescale below
    // then applies them.
    g->xscalestart = 0;
    g->xscaleend = n + 1;
    // n + 2 is the count of whole numbers from 0 to n + 1: five components give 7, for 0 to 6.
    // From 19 components on, mintick is left alone.
    if (n <= 18) g->mintick = n + 2;
    updatescale(g);
    widenemptyranges(g);
    slot.show();
}

}  // namespace pcapages
