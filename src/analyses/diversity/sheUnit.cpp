/*
 * Runs SHE analysis on the selected columns and presents the pooled series as a graph and a table.
 * execute works on local copies and replaces the members only after the calculation succeeds;
 * columnsplot and fillgrid then read the stored result. The two check boxes change how that result
 * is drawn and do not recalculate it.
 */
#include "analyses/diversity/sheUnit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "platform/resultgrid.h"

TsheForm::TsheForm(QWidget* owner) : TbaseForm(owner, "SHE analysis", QSize(541, 409)) {
    setObjectName("TsheForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    plot.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = plot.page.optionsLayout;
    const auto replot = [this] { columnsplot(); };
    lognCheck = addCheck(options, "lognCheck", "Log n", false, replot);
    flipCheck = addCheck(options, "flipCheck", "Flip axes", false, replot);
    keepGraphButtonsLast(plot.page);

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->parentWidget()->setObjectName("TabItemNumbers");
    numbersGrid->setSelectionMode(TGridSelectionMode::None);
    numbersGrid->setDefaultColumnWidth(85);
    // The 6 matches the six headings produced by she::sheRows.
    numbersGrid->resetGrid(6, 1);
}

TsheForm::~TsheForm() = default;

void TsheForm::execute() {
    TmyarrayP taken;
    if (!takeArray(taken)) return;
    if (taken->numcolumns < 2) return refuse("At least two columns must be selected");
    if (taken->numrows < 2) return refuse("At least two rows must be selected");
    she_err = 0;
    // The result stays local until its error text has been tested, so a failed run leaves arr, m,
    // n and result describing the previous table.
    she::Result r = she::she(taken->arr, taken->numrows, taken->numcolumns);
    if (!r.error.isEmpty()) {
        she_err = 1;
        return refuse(r.error);
    }
    arr = std::move(taken);
    m = arr->numrows;
    n = arr->numcolumns;
    result = std::move(r);
    // Must come before the drawing and the filling, which do nothing until computed() holds.
    setStatus(Status::Computed);
    columnsplot();
    fillgrid();
    show();
}

void TsheForm::columnsplot() {
    if (!computed()) return;
    const bool flip = flipCheck->isChecked();
    const bool logn = lognCheck->isChecked();
    // Axes and legend are switched on only when start() returns true; other redraws leave these
    // two flags as they are.
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->legend = true;
    }
    grcontext* g = plot.grc.get();
    const QString nTitle = logn ? "ln N" : "N";
    g->ylabeltext = flip ? nTitle : "Diversity";
    g->xlabeltext = flip ? "Diversity" : nTitle;
    g->legendstringlist = QStringList{"ln S", "ln E", "H"};
    // The colours carry an unused entry at index 0, while the legend texts start at 0: "ln S" goes
    // with claBlack, "ln E" with claBlue and "H" with claRed. The series below are drawn in a
    // different order, so a colour changed here must be changed there too.
    g->legendcolors = TarrayCol{0, claBlack, claBlue, claRed};
    updatescale(g);
    const TarrayD& x = logn ? result.lnnvec : result.nvec;
    const std::pair<const TarrayD*, TAlphaColor> series[] = {
        {&result.lnsvec, claBlack}, {&result.hvec, claRed}, {&result.lnevec, claBlue}};
    for (const auto& [y, color] : series) {
        addpolyline(g, x, *y, 2, color, TStrokeDash::Solid, flip);
        plotxydots(g, x, *y, color, flip);
    }
    // The two flags trade places with the axes, following the diversity values from y to x when
    // flip is set.
    autoscale(g, flip, !flip);
    plot.show();
}

void TsheForm::fillgrid() {
    if (!computed()) return;
    numbersGrid->fillRows(she::sheRows(result));
}
