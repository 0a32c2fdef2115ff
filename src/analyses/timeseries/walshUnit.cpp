/*
 * Shows the Walsh power spectrum of one selected column as peak labels, a curve and a table.
 * execute checks the selection and stores the series, then compute fills result, which the labels,
 * columnsplot and filltable read. compute must therefore set result before either of these two
 * runs.
 */
#include "analyses/timeseries/walshUnit.h"

#include <QLabel>
#include <QVBoxLayout>

#include "analyses/timeseries/walshReport.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

TwalshForm::TwalshForm(QWidget* owner) : TbaseForm(owner, "Walsh-Hadamard transform") {
    setObjectName("TwalshForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    fLabel = addValueLabel(panel, "Peak sequency:", "fLabel");
    powLabel = addValueLabel(panel, "Peak power:", "powLabel");

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(150);
}

TwalshForm::~TwalshForm() = default;

void TwalshForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    walsh::WalshSeries s = walsh::walshSeries(*columns);
    if (!s.error.isEmpty()) return refuse(s.error);
    hold.keep();
    // The stored series is replaced only after the checks, so a refused selection leaves the
    // former one in place.
    vec = std::move(s.vec);
    n = s.n;
    compute();
    show();
}

void TwalshForm::compute() {
    result = walsh::walshSpectrum(vec, n);
    // The peak search starts at k = 1, so the power at sequency 0 is not reported here.
    fLabel->setText(walsh::labelNumber(result.peakSequency));
    powLabel->setText(walsh::labelNumber(result.peakPower));
    columnsplot();
    filltable();
}

void TwalshForm::columnsplot() {
    // An empty result has p = 0 and nothing to plot.
    if (result.p < 2) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Sequency";
        plot.grc->ylabeltext = "Power";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    addpolyline(g, result.xaxis, result.sequency, 2, claBlue, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    plot.show();
}

void TwalshForm::filltable() {
    numbersGrid->fillColumns(walsh::numbersCells(result));
}
