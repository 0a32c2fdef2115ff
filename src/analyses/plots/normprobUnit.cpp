/*
 * Draws one column's normal probability plot and reports its correlation coefficient. execute
 * accepts a single column and refuses one with fewer than two values. columnsplot recomputes the
 * numbers through normalprobplot at every redraw, updates the label and hands the points and line
 * to the builder.
 */
#include "analyses/plots/normprobUnit.h"

#include <QLabel>

#include "analyses/plots/histogramUnit.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "kit/graphkit.h"

void buildNormProbPlot(grcontext* grc, const NormProbPlot& p, const Tcolumns& columns) {
    updatescale(grc);
    const int n = int(p.x.size()) - 1;
    // When error is set, slope and intercept are NaN, so the line is left out and the points are
    // drawn alone.
    if (n >= 1 && p.error.isEmpty()) {
        const double x1 = p.x[1], x2 = p.x[std::size_t(n)];
        addline(grc, 1, claRed, x1, p.intercept + p.slope * x1, x2, p.intercept + p.slope * x2);
    }
    plotxysymbols(grc, p.x, p.y, 2, columns.rowsymbols, columns.rowcolors, false);
    autoscale(grc, true, true);
    widenemptyranges(grc);
}

TnormprobForm::TnormprobForm(QWidget* owner)
    : TplotForm(owner, "Normal probability plot", QSize(392, 360)) {
    setObjectName("normprobForm");
    correlationLabel = addOptionLabel("Correlation coefficient:");
    correlationLabel->setObjectName("Label1");
    PPCClabel = addOptionLabel("PPCClabel");
    PPCClabel->setObjectName("PPCClabel");
}

TnormprobForm::~TnormprobForm() = default;

void TnormprobForm::execute() {
    releasegraph();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) {
        hide();
        return;
    }
    if (columns->columnlist.size() != 1) {
        hide();
        return refuse("Please select one column only");
    }
    if (columns->columnlist[0]->n < 2) {
        hide();
        return refuse("More than one value must be given");
    }
    hold.keep();
    columnsplot();
    show();
}

void TnormprobForm::columnsplot() {
    if (!columns || columns->columnlist.empty()) return;
    // Titles are written when startgraph returns true; other redraws leave them as they stand.
    if (startgraph()) {
        grc->axes = true;
        grc->xlabeltext = "Normal order statistic medians";
        grc->ylabeltext = "Sample values";
    }
    const NormProbPlot p = normalprobplot(knownValues(*columns->columnlist[0]));
    // A refusal does not end the redraw: a sample such as 4, 4, 4 still gets its points, with N/A
    // in place of r.
    if (!p.error.isEmpty()) refuse(p.error);
    PPCClabel->setText(p.error.isEmpty() ? floatToStrG(p.r, 4) : QStringLiteral("N/A"));
    buildNormProbPlot(grc.get(), p, *columns);
    showgraph();
}
