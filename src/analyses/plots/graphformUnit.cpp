/*
 * Plots the selected columns as series against row position and runs the window around that.
 * execute drops the old graph, takes the selection into columns and calls columnsplot, which can
 * redraw later from the held columns without a new selection. Values are transformed on a copy,
 * drawn in the chosen style and scaled at the end, once the series are in the context.
 */
#include "analyses/plots/graphformUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>

#include "kit/graphkit.h"

// The order has to follow GraphStyle, since options() turns the combo box choice into that enum.
const QStringList& graphStyleNames() {
    static const QStringList names = {"Line", "Points", "Line+points", "Barchart", "Steps"};
    return names;
}

void logValues(TarrayD& y) {
    for (std::size_t j = 1; j < y.size(); ++j) {
        if (isMissing(y[j])) continue;
        y[j] = y[j] <= 0 ? 0 : std::log10(y[j]);
    }
}

void threePointAverage(TarrayD& y) {
    const int n = int(y.size()) - 1;
    if (n < 1) return;
    // Averages are taken from this untouched copy; reading y would mix in neighbours already
    // averaged. For 3, 6, 12 the result is (3+3+6)/3 = 4, 7 and (6+12+12)/3 = 10.
    const TarrayD w = y;
    for (int j = 1; j <= n; ++j) {
        if (isMissing(w[j])) continue;
        int p = j == 1 ? 1 : j - 1;
        int q = j == n ? n : j + 1;
        if (isMissing(w[p])) p = j;
        if (isMissing(w[q])) q = j;
        y[j] = (w[p] + w[j] + w[q]) / 3;
    }
}

void buildSeriesGraph(grcontext* grc, const Tcolumns& columns, const GraphOptions& o) {
    TAlphaColor palette[16];
    initcolors(palette);
    updatescale(grc);
    grc->flipaxes = o.flip;

    // Assigned for both settings, so a context used again loses the labels when the box is
    // cleared.
    grc->xlabels = o.rowlabels;
    if (o.rowlabels) {
        grc->M = columns.numrows;
        grc->xlabelstringlist = columns.rownames.mid(0, columns.numrows);
    }

    const int ncols = int(columns.columnlist.size());
    columnLegend(grc, columns);
    // The engine shows a title only without a legend.
    if (ncols == 1) grc->title = columns.columnlist[0]->name;

    TarrayD y;
    for (int i = 1; i <= ncols; ++i) {
        y = columns.columnlist[std::size_t(i - 1)]->vec;
        // Logarithms come first, so the average is a mean of logs: 1, 10, 100 gives 1 in the
        // middle, where averaging first would give log10(37), about 1.57.
        if (o.logy) logValues(y);
        if (o.average) threePointAverage(y);
        const TAlphaColor c = palette[(i - 1) % 16];
        switch (o.style) {
            case GraphStyle::Line:
                plotseriesline(grc, y, 1, c, TStrokeDash::Solid, o.flip);
                break;
            case GraphStyle::Points:
                plotseriessymbols(grc, y, columns.rowsymbols, 1, c, o.flip);
                break;
            case GraphStyle::LinePoints:
                plotseriesline(grc, y, 1, c, TStrokeDash::Solid, o.flip);
                plotseriessymbols(grc, y, columns.rowsymbols, 1, c, o.flip);
                break;
            case GraphStyle::Barchart:
                plotbars(grc, y, i, 1.0, ncols, c, o.flip);
                break;
            case GraphStyle::Steps:
                plotsteps(grc, y, c, 1.0, o.flip);
                break;
        }
    }

    // The value axis is rounded, the series axis spans the data exactly.
    autoscale(grc, o.flip, !o.flip);
    // Runs after autoscale because it replaces the series range found there: 5 rows give 0 to 6, a
    // full unit of room beyond the first and last positions. With flipped axes the series runs
    // along y, so the references pick the y fields.
    if (o.style == GraphStyle::Barchart) {
        double& start = o.flip ? grc->yscalestart : grc->xscalestart;
        double& end = o.flip ? grc->yscaleend : grc->xscaleend;
        start = 0;
        end = columns.numrows + 1;
        updatescale(grc);
    }
    widenemptyranges(grc);
}

TgraphForm::TgraphForm(QWidget* owner) : TplotForm(owner, "Graph", QSize(392, 360)) {
    setObjectName("graphForm");
    styleLabel = addOptionLabel("Plot style", true);
    styleLabel->setObjectName("Label1");
    typeComboBox = addOptionCombo("typeComboBox", graphStyleNames(), 0);
    logCheck = addOptionCheck("logCheck", "Log Y");
    avgCheck = addOptionCheck("avgCheck", "3-point average");
    xlabelsCheck = addOptionCheck("xlabelsCheck", "Row labels");
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
}

TgraphForm::~TgraphForm() = default;

GraphOptions TgraphForm::options() const {
    GraphOptions o;
    o.style = comboValue<GraphStyle>(typeComboBox);
    o.logy = logCheck->isChecked();
    o.average = avgCheck->isChecked();
    o.rowlabels = xlabelsCheck->isChecked();
    o.flip = flipCheck->isChecked();
    return o;
}

void TgraphForm::execute() {
    // A new run starts from the new selection and the engine's default settings.
    releasegraph();
    if (!takeColumns(columns)) {
        // No selection: a window left open by an earlier run must not show a graph it can no
        // longer redraw.
        hide();
        return;
    }
    columnsplot();
    show();
}

void TgraphForm::columnsplot() {
    if (!columns) return;
    // The default is written when startgraph returns true; other redraws leave the setting as it
    // stands.
    if (startgraph()) grc->axes = true;
    buildSeriesGraph(grc.get(), *columns, options());
    showgraph();
}
