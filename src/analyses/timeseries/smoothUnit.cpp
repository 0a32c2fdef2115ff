/*
 * Drives the smoothing window. execute checks the selection, copies the series and resets the
 * number boxes; compute smooths vec into vecout, then redraws the graph and refills the grid. The
 * smoother, points and alpha controls lead to compute, whereas the two check boxes call only
 * columnsplot, as they change the drawing and not the numbers. vec keeps the raw series, so a new
 * setting never smooths an already smoothed result.
 */
#include "analyses/timeseries/smoothUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analyses/timeseries/smoothReport.h"
#include "core/colors.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TsmoothForm::TsmoothForm(QWidget* owner) : TbaseForm(owner, "Simple smoothers") {
    setObjectName("TsmoothForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Smoother", true);
    filtertypeCombo = addOptionList(panel, "filtertypeCombo", smooth::smootherNames,
                                    smooth::Smoother::MovingAverage, [this] { compute(); });
    avnLabel = addLabel(panel, "Points:", true);
    avnLabel->setObjectName("avnLabel");
    avnSpin = addSpin(panel, "avnSpin", 1, 1, 1, [this] { compute(); });
    // Steps of 2 from 1 give 1, 3, 5, so each widens the window by one point on both sides.
    avnSpin->setSingleStep(2);
    kit::besideCaption(panel, avnLabel, avnSpin);
    alphaLabel = addLabel(panel, "Alpha:");
    alphaLabel->setObjectName("alphaLabel");
    alphaSpin = new QDoubleSpinBox;
    alphaSpin->setObjectName("alphaSpin");
    // Alpha stops short of 1, where the weight of new values would be zero and the curve would
    // stay at the first known value.
    alphaSpin->setRange(0, 0.99);
    alphaSpin->setDecimals(2);
    alphaSpin->setSingleStep(0.01);
    alphaSpin->setValue(0.5);
    TbaseForm::placeInPanel(panel, alphaSpin);
    kit::besideCaption(panel, alphaLabel, alphaSpin);
    connect(alphaSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this] { compute(); });
    origCheck =
        addCheck(panel, "origCheck", "Plot original values", false, [this] { columnsplot(); });
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    // numbersCells supplies no header, so no row or column is set apart for one.
    numbersGrid->setFixedRows(0);
    numbersGrid->setFixedColumns(0);
}

TsmoothForm::~TsmoothForm() = default;

void TsmoothForm::execute() {
    // Cleared first, so that after a refusal the controls find no column and compute and
    // columnsplot return at once.
    col1 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const QString refusal = smooth::checkSelection(*columns);
    if (!refusal.isEmpty()) return refuse(refusal);
    hold.keep();
    col1 = columns->columnlist[0].get();
    ndata = col1->nall;
    // Copies elements 0 to ndata, ndata + 1 in all, because element 0 is unused and smoothseries
    // takes the length from the vector.
    vec.assign(col1->vec.begin(), col1->vec.begin() + ndata + 1);
    vecout = vec;
    {
        // Without the blockers, changing these values would run compute from the boxes' own
        // signals, before both are reset; the single call below replaces that.
        const QSignalBlocker a(avnSpin), b(alphaSpin);
        avnSpin->setMaximum(std::max(1, smooth::pointsLimit(ndata)));
        avnSpin->setValue(1);
        alphaSpin->setValue(0.5);
    }
    compute();
    show();
}

void TsmoothForm::compute() {
    if (!col1) return;
    const auto kind = comboValue<smooth::Smoother>(filtertypeCombo);
    // One of the two boxes is enabled at a time. The value of the other is still passed below, but
    // smoothseries does not use it for that kind.
    avnSpin->setEnabled(smooth::usesPoints(kind));
    alphaSpin->setEnabled(!smooth::usesPoints(kind));
    vecout = smooth::smoothseries(vec, kind, avnSpin->value(), alphaSpin->value());
    columnsplot();
    fillgrid();
}

void TsmoothForm::columnsplot() {
    if (!col1) return;
    // A new context on every drawing: Graph settings last until the next redraw.
    plot.release();
    plot.start();
    grcontext* g = plot.grc.get();
    g->axes = true;
    updatescale(g);
    const bool flip = flipCheck->isChecked();
    plotseriesline(g, vecout, 1, claRed, TStrokeDash::Solid, flip);
    if (origCheck->isChecked()) plotseriesline(g, vec, 1, claBlack, TStrokeDash::Solid, flip);
    autoscale(g, false, false);
    plot.show();
}

void TsmoothForm::fillgrid() {
    numbersGrid->fillColumns(smooth::numbersCells(vecout));
}
