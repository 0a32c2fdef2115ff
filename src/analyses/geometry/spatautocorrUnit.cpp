/*
 * Shows how the correlation of z between paired points changes with their distance, as a graph and
 * a table. execute turns the selection into points; columnsplot then derives bins from those
 * points and the typed class count at each change of a control, and draws the correlogram or the
 * distance histogram. fillgrid reads bins, so execute calls it after columnsplot.
 */
#include "analyses/geometry/spatautocorrUnit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/colors.h"
#include "core/resampling.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TspatautocorrForm::TspatautocorrForm(QWidget* owner)
    : TbaseForm(owner, "Spatial autocorrelation", QSize(541, 409)) {
    setObjectName("TspatautocorrForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    critCheck =
        addCheck(panel, "critCheck", "p<0.05 critical level", false, [this] { columnsplot(); });
    binsEdit = addEdit(panel, "Bins:", "TMSFMXEdit1", "10", 50);
    // editingFinished comes on Enter or loss of focus, not at each keystroke, so a half-typed
    // count is not refused.
    connect(binsEdit, &QLineEdit::editingFinished, this, [this] { columnsplot(); });
    const auto radios =
        kit::addRadioGroup(panel, "Plot",
                           {{"moranRadio", "Moran's I"}, {"countsRadio", "Distance counts"}}, 0,
                           QString(), [this] { columnsplot(); })
            .buttons;
    moranRadio = radios[0];
    countsRadio = radios[1];
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(120);
}

TspatautocorrForm::~TspatautocorrForm() = default;

void TspatautocorrForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    spatautocorr::Points p = spatautocorr::prepare(*arr);
    if (!p.error.isEmpty()) return refuse(p.error);
    hold.keep();
    points = std::move(p);
    // setText does not emit editingFinished, so columnsplot has to be called explicitly.
    binsEdit->setText("10");
    columnsplot();
    fillgrid();
    show();
}

void TspatautocorrForm::columnsplot() {
    if (!arr) return;
    int count = 0;
    if (QString error; !readIntegerCount(binsEdit->text(), count, error)) return refuse(error);
    if (count > spatautocorr::maxBins) return refuse(spatautocorr::tooManyBins());
    // Zero or a negative count becomes one class, which also keeps maxx / numbins below from
    // dividing by zero.
    numbins = count <= 0 ? 1 : count;
    bins = spatautocorr::calcbins(points, numbins);
    const bool moran = moranRadio->isChecked();
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Distance";
    }
    grcontext* g = plot.grc.get();
    g->ylabeltext = moran ? "Moran I" : "Number of point pairs";
    updatescale(g);
    g->xlabels = false;
    if (moran) {
        // Empty classes and undefined values are left out.
        TarrayD x(1, 0.0), y(1, 0.0), cx(1, 0.0), cy(1, 0.0);
        for (int j = 1; j <= numbins; ++j) {
            const double d = bins.bindvec[std::size_t(j)], I = bins.binsvec[std::size_t(j)];
            if (d == missing || !std::isfinite(I)) continue;
            x.push_back(d);
            y.push_back(I);
            if (std::isfinite(bins.bincrit[std::size_t(j)])) {
                cx.push_back(d);
                cy.push_back(bins.bincrit[std::size_t(j)]);
            }
        }
        plotxydots(g, x, y, claBlack, false);
        if (critCheck->isChecked()) addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Dash, false);
    } else {
        // With maxx = 100 and ten classes, w is 10 and start is -5, the lower bound (1 - 1.5) w of
        // class 1.
        const double w = bins.maxx / numbins;
        double start = -w / 2, end = bins.maxx;
        plothistogram(g, points.dvec, 1, 1, claBlue, numbins, start, end, false, false, false,
                      spatautocorr::binSlacks(points));
    }
    autoscale(g, true, true);
    g->xscalestart = 0.0;
    if (!moran) g->yscalestart = 0.0;
    updatescale(g);
    plot.show();
}

void TspatautocorrForm::fillgrid() {
    numbersGrid->fillRows(spatautocorr::tableRows(bins));
}
