/*
 * Shows the association of one nominal column with itself at each lag as a graph and a table, with
 * p values from a chi-square or an exact test. execute checks the column and sets the number of
 * lags; compute fills result and then refreshes the graph and the table from it. The exact test is
 * limited twice, by the length of the sequence and by the number of rearrangements. While
 * processing is set, execute and compute return at once, so result is not replaced under a running
 * test.
 */
#include "analyses/timeseries/autoassocUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "core/reportkit.h"
#include "platform/resultgrid.h"

namespace {
// The exact test is offered for sequences of at most this many values.
constexpr int exactMaxN = 40;
}  // namespace

TautoassocForm::TautoassocForm(QWidget* owner) : TbaseForm(owner, "Autoassociation") {
    setObjectName("TautoassocForm");
    addBusyIndicator();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Plot style", true);
    plotCombo = addOptionList(panel, "plotCombo", series::plotStyleNames, series::PlotStyle::Line,
                              [this] { columnsplot(); });
    confCheck = addCheck(panel, "confCheck", "p values", false, [this] { columnsplot(); });
    // This box changes the p values themselves and so recomputes, while the style and the p value
    // box only redraw what result holds.
    norepCheck = addCheck(panel, "norepCheck", "No repetitions", false, [this] { compute(); });
    expLabel = addValueLabel(panel, "Expected:", "expLabel", true);
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
}

TautoassocForm::~TautoassocForm() = default;

void TautoassocForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const QString error = autoassoc::check(*columns);
    if (!error.isEmpty()) return refuse(error);
    hold.keep();
    col1 = columns->columnlist[0].get();
    // nall and not n, since missing cells keep their positions and the lags are counted over them.
    n = col1->nall;
    // Lags run from 0 to cn - 1, so 9 values give cn = 4 and lags 0 to 3.
    cn = n / 2;
    if (n > exactMaxN) {
        // Without the blocker, clearing the box would call compute through its callback, before
        // result has been renewed for this column.
        const QSignalBlocker block(norepCheck);
        norepCheck->setChecked(false);
    }
    norepCheck->setEnabled(n <= exactMaxN);
    result = autoassoc::associations(col1->vec, n, cn);
    expLabel->setText(report::num(result.expected, 4));
    show();
    compute();
}

void TautoassocForm::compute() {
    if (processing || !col1) return;
    // Renewed on each call because the exact test overwrites pvec; clearing the box thus brings
    // the chi-square values back.
    result = autoassoc::associations(col1->vec, n, cn);
    expLabel->setText(report::num(result.expected, 4));
    if (norepCheck->isChecked()) {
        // The enumeration grows factorially: refuse what would not finish in seconds.
        if (autoassoc::admissibleArrangements(col1->vec, n) > autoassoc::maxArrangements) {
            refuse("Too many rearrangements for the exact test (more than 1000000)");
            // The refusal leaves the chi-square values in result, and the box is cleared silently
            // so that compute does not start again from inside itself.
            const QSignalBlocker block(norepCheck);
            norepCheck->setChecked(false);
        } else {
            Busy busy(*this, {norepCheck});
            // cvec is only read here, so the exact test changes the p values and leaves the
            // associations as they are.
            autoassoc::norepPerm(col1->vec, n, result.cvec, result.pvec, totperm, busy.progress());
        }
    }
    norepCheck->setEnabled(n <= exactMaxN);
    columnsplot();
    filltable();
}

void TautoassocForm::columnsplot() {
    if (!col1) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
        plot.grc->xlabeltext = "Lag";
        plot.grc->ylabeltext = "Association";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    // Undefined values (a lag without pairs) are left out of the curves.
    const auto plotted = [](TarrayD v) {
        // v is a copy, so result keeps its NaN entries for the table.
        for (double& x : v)
            if (!std::isfinite(x)) x = missing;
        return v;
    };
    const TarrayD c = plotted(result.cvec);
    const auto style = comboValue<series::PlotStyle>(plotCombo);
    if (style == series::PlotStyle::Bars)
        plotbars(g, c, 1, 0, 1, claBlue, false);
    else if (style == series::PlotStyle::Points)
        plotseriesdots(g, c, 0, claBlack, false);
    else
        plotseriesline(g, c, 0, claBlack, TStrokeDash::Solid, false);
    // Associations and p values both lie between 0 and 1, so the two curves can share one axis.
    if (confCheck->isChecked())
        plotseriesline(g, plotted(result.pvec), 0, claRed, TStrokeDash::Solid, false);
    autoscale(g, false, false);
    plot.show();
}

void TautoassocForm::filltable() {
    QStringList lag{"Lag"}, assoc{"Association"}, p{"p(no assoc.)"};
    // Row k belongs to lag k - 1. The first row is lag 0, where each value is paired with itself
    // and the association is 1. The p column holds whatever compute left there, chi-square or
    // exact, under the same heading.
    for (int k = 1; k <= cn; ++k) {
        lag << QString::number(k - 1);
        assoc << report::num(result.cvec[std::size_t(k)], 5);
        p << report::num(result.pvec[std::size_t(k)], 5);
    }
    numbersGrid->fillColumns({lag, assoc, p});
}
