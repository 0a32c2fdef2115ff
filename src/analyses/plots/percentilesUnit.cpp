/*
 * Turns each selected column into its values at 1 to 100 percent, drawn as a line and listed in a
 * table. The known values of a column are copied, sorted and passed to percentiles, and the one
 * result feeds both the grid and the polyline, so the two agree. columnsplot rebuilds both from
 * the held columns, which is how a change of method reaches the table.
 */
#include "analyses/plots/percentilesUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/plots/histogramUnit.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/plotstats.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/resultgrid.h"

TarrayD percentiles(const TarrayD& sorted, bool interpolate) {
    TarrayD v = newVector(100);
    for (int j = 1; j <= 100; ++j) v[std::size_t(j)] = percentilevalue(sorted, j, interpolate);
    return v;
}

void buildPercentilePlot(grcontext* grc, const Tcolumns& columns, bool interpolate, bool flip,
                         TResultGrid* grid) {
    TAlphaColor palette[16];
    initcolors(palette);
    const int ncols = int(columns.columnlist.size());
    columnLegend(grc, columns);
    updatescale(grc);
    grc->flipaxes = flip;
    // The grid may be null, which gives the graph alone. Its cells count from 0 with no fixed
    // header, and each data column takes two grid columns over 100 rows.
    if (grid) {
        grid->setFixedRows(0);
        grid->setFixedColumns(0);
        grid->resetGrid(2 * ncols, 100);
    }
    TarrayD percent = newVector(100);
    for (int j = 1; j <= 100; ++j) percent[std::size_t(j)] = j;
    for (int i = 1; i <= ncols; ++i) {
        TarrayD x = knownValues(*columns.columnlist[std::size_t(i - 1)]);
        // percentiles expects ascending order; the sort works on the local copy and leaves the
        // column in row order.
        heapsort(int(x.size()) - 1, x);
        const TarrayD v = percentiles(x, interpolate);
        if (grid)
            for (int j = 1; j <= 100; ++j) {
                // For i = 2 the percents go to grid column 2 and the values to column 3; percent 1
                // stands in row 0.
                grid->setCells(2 * i - 2, j - 1, QString::number(j));
                grid->setCells(2 * i - 1, j - 1, floatToStrG(v[std::size_t(j)], 6));
            }
        addpolyline(grc, percent, v, 1, palette[(i - 1) % 16], TStrokeDash::Solid, flip);
    }
    autoscale(grc, true, true);
    // Replaces what autoscale chose for the percent axis, which is y when flipped; the plotted
    // percents start at 1, not 0.
    double& start = flip ? grc->yscalestart : grc->xscalestart;
    double& end = flip ? grc->yscaleend : grc->xscaleend;
    start = 0;
    end = 100;
    updatescale(grc);
    widenemptyranges(grc);
}

TpercentilesForm::TpercentilesForm(QWidget* owner)
    : TplotForm(owner, "Percentile plot", QSize(400, 346), "Graph", GraphsetPlace::Options) {
    setObjectName("percentilesForm");
    QBoxLayout* panel = sidePanel();
    methodGroup = kit::addGroup(panel, "GroupBox1", "Method");
    roundingRadio = kit::addRadio(methodGroup, "roundingRadio", "Rounding", true, [this] {
        if (grc) columnsplot();
    });
    interpolRadio = kit::addRadio(methodGroup, "interpolRadio", "Interpolation", false);
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
    // "Graph settings" on the graph page, below the options; the foot holds Close, Copy, Print.
    keepGraphsetLast();
    TMSFMXGrid = addTablePage("Numbers", "TMSFMXGrid");
    TMSFMXGrid->setFixedRows(0);
    TMSFMXGrid->setFixedColumns(0);
    TMSFMXGrid->setDefaultColumnWidth(100);
}

TpercentilesForm::~TpercentilesForm() = default;

void TpercentilesForm::execute() {
    releasegraph();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) {
        hide();
        return;
    }
    // The empty test has to come first, since columnlist[0] needs at least one entry.
    if (columns->columnlist.empty() || columns->columnlist[0]->n < 2) {
        refuse("More than one value must be given");
        close();
        return;
    }
    hold.keep();
    columnsplot();
    show();
}

void TpercentilesForm::columnsplot() {
    if (!columns) return;
    if (startgraph()) {
        grc->axes = true;
        grc->legend = true;
        grc->xlabeltext = "Percentile";
        grc->ylabeltext = "Value";
    }
    buildPercentilePlot(grc.get(), *columns, interpolRadio->isChecked(), flipCheck->isChecked(),
                        TMSFMXGrid);
    showgraph();
}
