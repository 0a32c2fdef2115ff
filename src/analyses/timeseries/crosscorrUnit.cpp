/*
 * Runs the cross-correlation window for a pair of columns: execute computes, stores the result and
 * then fills plot, table and label. The option controls call columnsplot alone, which redraws from
 * the stored result. col1 and col2 are plain pointers into columns, so they are valid only while
 * columns keeps those objects.
 */
#include "analyses/timeseries/crosscorrUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "analyses/timeseries/crosscorrReport.h"
#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

TcrosscorrForm::TcrosscorrForm(QWidget* owner) : TbaseForm(owner, "Cross correlation") {
    setObjectName("TcrosscorrForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Plot style", true);
    plotCombo = addOptionList(panel, "plotCombo", series::plotStyleNames, series::PlotStyle::Line,
                              [this] { columnsplot(); });
    confCheck = addCheck(panel, "confCheck", "p values", false, [this] { columnsplot(); });
    lagLabel = addValueLabel(panel, "Positive lags:", "lagLabel");
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
}

TcrosscorrForm::~TcrosscorrForm() = default;

void TcrosscorrForm::execute() {
    // Cleared before anything can fail: after a refusal columnsplot finds col1 null and returns.
    col1 = col2 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    crosscorr::CrosscorrResult r = crosscorr::crosscorrelations(*columns);
    if (!r.error.isEmpty()) return refuse(r.error);
    hold.keep();
    col1 = columns->columnlist[0].get();
    col2 = columns->columnlist[1].get();
    n1 = col1->n;
    n2 = col2->n;
    result = std::move(r);
    columnsplot();
    filltable();
    // At a positive lag L the pairs are y1[s + L] with y2[s], so the second column is the earlier
    // one.
    lagLabel->setText(col2->name + " leads");
    show();
}

void TcrosscorrForm::columnsplot() {
    // A filled result has 2 cn + 2 elements; the default one has 1 where 2 are expected and is not
    // drawn.
    if (!col1 || result.cvec.size() != std::size_t(2 * result.cn) + 2) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
        plot.grc->xlabeltext = "Lag";
        plot.grc->ylabeltext = "Correlation";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    const int cn = result.cn;
    switch (comboValue<series::PlotStyle>(plotCombo)) {
        case series::PlotStyle::Bars:
            plotbars(g, result.cvec, 1, -cn, 1, claBlue, false);
            break;
        case series::PlotStyle::Points:
            // Element 1 belongs to lag -cn, hence the start at -cn.
            plotseriesdots(g, result.cvec, -cn, claBlack, false);
            break;
        case series::PlotStyle::Line:
            plotseriesline(g, result.cvec, -cn, claBlue, TStrokeDash::Solid, false);
    }
    if (confCheck->isChecked()) plotseriesline(g, result.p, -cn, claRed, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    // Correlations and p values lie within -1 .. 1, so any margin beyond that is cut off. The
    // limits have changed, so updatescale has to run again.
    if (g->yscalestart < -1) g->yscalestart = -1;
    if (g->yscaleend > 1) g->yscaleend = 1;
    updatescale(g);
    plot.show();
}

void TcrosscorrForm::filltable() {
    numbersGrid->fillColumns(crosscorr::tableCells(result));
}
