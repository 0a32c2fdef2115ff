/*
 * Runs the autocorrelation window: execute takes the selected columns, compute turns them into
 * result, and columnsplot and filltable draw from that. The plot style list and the check box call
 * columnsplot directly, so a change of option redraws without computing again. Drawing needs
 * columns as well as result, because the legend names come from the columns.
 */
#include "analyses/timeseries/autocorrUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include "analyses/timeseries/autocorrReport.h"
#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

TautocorrForm::TautocorrForm(QWidget* owner) : TbaseForm(owner, "Autocorrelation") {
    setObjectName("TautocorrForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Plot style", true);
    plotCombo = addOptionList(panel, "plotCombo", series::plotStyleNames, series::PlotStyle::Line,
                              [this] { columnsplot(); });
    confCheck = addCheck(panel, "confCheck", "95% confidence", false, [this] { columnsplot(); });
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
}

TautocorrForm::~TautocorrForm() = default;

void TautocorrForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    hold.keep();
    compute();
    if (!failed()) show();
}

void TautocorrForm::compute() {
    setStatus(Status::Nothing);
    autocorr::AutocorrResult r = autocorr::autocorrelations(*columns);
    if (!r.error.isEmpty()) {
        setStatus(Status::Failed);
        refuse(r.error);
        return;
    }
    result = std::move(r);
    columnsplot();
    filltable();
}

void TautocorrForm::columnsplot() {
    // The option callbacks can arrive before any columns have been taken; then there is nothing to
    // draw.
    if (!columns || result.clengths.size() != std::size_t(result.numcolumns) + 1) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
        plot.grc->xlabeltext = "Lag";
        plot.grc->ylabeltext = "Correlation";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    TAlphaColor palette[16];
    initcolors(palette);
    const int nc = result.numcolumns;
    g->legend = nc > 1;
    g->legendstringlist.clear();
    g->legendcolors.assign(std::size_t(nc) + 1, 0);
    const auto style = comboValue<series::PlotStyle>(plotCombo);
    for (int c = 1; c <= nc; ++c) {
        // The 16 colors repeat: column 17 gets the color of column 1.
        const TAlphaColor color = palette[(c - 1) % 16];
        g->legendstringlist << columns->columnlist[std::size_t(c - 1)]->name;
        g->legendcolors[std::size_t(c)] = color;
        // Element 1 of the series is lag 0, which is why the plot calls below pass 0.
        const TarrayD r = autocorr::columnSeries(result, c, false);
        if (style == series::PlotStyle::Bars)
            plotbars(g, r, c, 0, nc, color, false);
        else if (style == series::PlotStyle::Points)
            plotseriesdots(g, r, 0, color, false);
        else
            plotseriesline(g, r, 0, color, TStrokeDash::Solid, false);
        if (confCheck->isChecked()) {
            // A copy, so that negating it for the lower band line leaves result unchanged.
            TarrayD band = autocorr::columnSeries(result, c, true);
            plotseriesline(g, band, 0, claGreen, TStrokeDash::Dash, false);
            for (std::size_t k = 1; k < band.size(); ++k) band[k] = -band[k];
            plotseriesline(g, band, 0, claGreen, TStrokeDash::Dash, false);
        }
    }
    // Scaling comes after all series and bands have been added, and before the plot is shown.
    autoscale(g, false, true);
    plot.show();
}

void TautocorrForm::filltable() {
    numbersGrid->fillColumns(autocorr::tableCells(result));
}
