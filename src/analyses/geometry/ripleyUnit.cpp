/*
 * Runs the K analysis from its window. execute() validates the selection, stores the points,
 * rectangle and area and starts compute(), which simulates the envelope and then fills plot and
 * table from result. The plot options only redraw: result holds K, and columnsplot() derives the
 * chosen function from it, so the simulations need not run again. execute() and compute() both
 * return at once while processing is set.
 */
#include "analyses/geometry/ripleyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/geometry/pointpatternCalc.h"
#include "analyses/geometry/ripleyReport.h"
#include "core/colors.h"
#include "core/reportkit.h"
#include "platform/resultgrid.h"

TripleyForm::TripleyForm(QWidget* owner) : TbaseForm(owner, "Ripley's K", QSize(541, 444)) {
    setObjectName("TripleyForm");
    addProgressBar();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(360, 380)));
    QVBoxLayout* o = plot.page.optionsLayout;
    const auto replot = [this] {
        // Options can change before the first calculation, when there is no result to draw.
        if (computed()) columnsplot();
    };
    addLabel(o, "Plot style");
    plotCombo = addOptionList(o, "plotCombo", plotStyleNames, PlotStyle::Graph, replot);
    addLabel(o, "Plot function");
    curveCombo = addOptionList(o, "curveCombo", ripley::curveNames, ripley::Curve::LMinusD, replot);
    confCheck = addCheck(o, "confCheck", "95% confidence", true, replot);
    areaEdit = addEdit(o, "Area:", "areaEdit");
    computeButton = addRecomputeButton(
        o, "computeButton", [this] { compute(); }, "Compute");
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(90);
}

TripleyForm::~TripleyForm() = default;

void TripleyForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    pointpattern::PointSet p = pointpattern::takePoints(*columns);
    if (!p.error.isEmpty()) return refuse(p.error);
    const ripley::RipleySetup s = ripley::ripleysetup(p.x, p.y);
    // Without width or height there is no rectangle to simulate in. Refusing here, before the
    // points and setup are replaced, leaves the current ones as they were.
    if (s.zeroArea) return refuse("Zero area");
    hold.keep();
    vec1 = std::move(p.x);
    vec2 = std::move(p.y);
    N = p.n;
    setup = s;
    A = s.area;
    areaEdit->setText(report::num(A, 6));
    // Shown first, so that the window is open while the simulations report their progress.
    show();
    compute();
}

void TripleyForm::compute() {
    if (processing || N < 2) return;
    Busy busy(*this);
    // A typed area that is not a positive number leaves the area as it was.
    bool ok = false;
    const double typed = QLocale().toDouble(areaEdit->text().trimmed(), &ok);
    // A typed area changes only the scale of K, so doubling it doubles K; the rectangle, the
    // distances and the edge weights stay those of setup.
    if (ok && typed > 0) A = typed;
    result = ripley::ripley(vec1, vec2, A, setup, busy.progress());
    // Has to precede columnsplot(), which returns at once unless computed() holds.
    setStatus(Status::Computed);
    columnsplot();
    numbersGrid->fillRows(ripley::ripleyTable(setup.dist, result));
}

void TripleyForm::columnsplot() {
    if (!computed()) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
        plot.grc->xlabeltext = "Distance";
    }
    grcontext* g = plot.grc.get();
    using ripley::Curve;
    const Curve curve = comboValue<Curve>(curveCombo);
    g->ylabeltext = curve == Curve::K ? "K(d)" : curve == Curve::L ? "L(d)" : "L(d)-d";
    updatescale(g);
    // Data and envelope go through the same transformation and style, so they stay comparable
    // whichever function is chosen.
    const auto draw = [&](const TarrayD& k, TAlphaColor color) {
        const TarrayD y = ripley::ripleyCurve(k, setup.dist, curve);
        if (comboValue<PlotStyle>(plotCombo) == PlotStyle::Graph)
            addpolyline(g, setup.dist, y, 2, color, TStrokeDash::Solid, false);
        else
            plotxydots(g, setup.dist, y, color, false);
    };
    draw(result.kd, claBlack);
    if (confCheck->isChecked()) {
        draw(result.kdlo, claRed);
        draw(result.kdhi, claRed);
    }
    autoscale(g, false, true);
    plot.show();
}
