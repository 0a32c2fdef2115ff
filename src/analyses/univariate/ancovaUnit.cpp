/*
 * Runs a one-way ANCOVA on the selected columns, taken as x/y pairs, and shows it as a report, a
 * plot and a table. execute checks the columns, fills groups and rowsOf in parallel and stores the
 * fit in result; columnsplot and filltable then read those members and compute no fit of their
 * own. The label check box can therefore redraw the plot by itself, but execute has to fill the
 * members before it calls either.
 */
#include "analyses/univariate/ancovaUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "analyses/univariate/ancovaReport.h"
#include "core/colors.h"
#include "core/pairs.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TancovaForm::TancovaForm(QWidget* owner) : TbaseForm(owner, "One-way ANCOVA") {
    setObjectName("TancovaForm");
    ancova_HTMLText = addReportPage("One-way ANCOVA", "ancova_HTMLText");
    if (ancova_HTMLText->parentWidget())
        ancova_HTMLText->parentWidget()->setObjectName("TabItemANCOVA");
    const GraphPage page =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346));
    page.page->setObjectName("TabItemPlot");
    graph.attach(*this, page);
    QVBoxLayout* panel = page.optionsLayout;
    labelsCheck = addCheck(panel, "labelsCheck", "Row labels", false, [this] { columnsplot(); });
    keepGraphButtonsLast(page);
    groupsGrid = addTablePage("Groups", "TMSFMXGrid1");
    if (groupsGrid->parentWidget()) groupsGrid->parentWidget()->setObjectName("TabItemGroups");
}

TancovaForm::~TancovaForm() = default;

void TancovaForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const int ncols = columns->numcolumns;
    // Three columns pass this test and fail the next one, so at least two groups remain after
    // both.
    if (ncols <= 2) return refuse("At least four columns required");
    if (ncols % 2 != 0) return refuse("Even number of columns required");
    N2 = ncols / 2;
    groups.assign(std::size_t(N2), ancova::Group());
    // Each row list starts with a filler at index 0, so that pair k lands at index k, beside x[k]
    // and y[k].
    rowsOf.assign(std::size_t(N2), TarrayI{0});
    for (int g = 1; g <= N2; ++g) {
        const Tcolumn& xc = *columns->columnlist[std::size_t(2 * g - 2)];
        const Tcolumn& yc = *columns->columnlist[std::size_t(2 * g - 1)];
        if (xc.nall != yc.nall) return refuse("Unequal number of points in x/y columns");
        if (xc.nall < 3) return refuse("At least three points are required in each group");
        ancova::Group& gr = groups[std::size_t(g - 1)];
        KnownPairs known = knownPairs(xc.vec, yc.vec, xc.nall);
        gr.n = known.n();
        // Rows counted within the x column become rows counted from the selection's first row: row
        // 2 of a column starting at 5, in a selection starting at 3, becomes 4.
        for (int k = 1; k <= gr.n; ++k)
            rowsOf[std::size_t(g - 1)].push_back(xc.firstrow - columns->firstrow + known.rows[k]);
        gr.x = std::move(known.x);
        gr.y = std::move(known.y);
    }
    result = ancova::ancova(groups);
    // A group that cannot be fitted closes the window, results and all.
    if (!result.error.isEmpty()) {
        refuse(result.error);
        close();
        return;
    }
    // Reached only when the fit has succeeded; every return above leaves without it.
    hold.keep();
    ancova_HTMLText->setText(ancova::ancovaReport(result));
    graph.release();
    columnsplot();
    filltable();
    show();
}

void TancovaForm::columnsplot() {
    // The check box can call this before the first run, when there are no columns to draw.
    if (!columns || !result.error.isEmpty()) return;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    TAlphaColor palette[16];
    initcolors(palette);
    updatescale(g);
    for (int k = 1; k <= N2; ++k) {
        const ancova::Group& gr = groups[std::size_t(k - 1)];
        const TarrayI& rows = rowsOf[std::size_t(k - 1)];
        // The colours repeat after 16 groups: group 17 has the colour of group 1.
        const TAlphaColor color = palette[(k - 1) % 16];
        QStringList names;
        for (int i = 1; i <= gr.n; ++i) {
            const int row = rows[std::size_t(i)];
            addsymbol(g, 1, columns->rowsymbols.value(row - 1, "Dot"), gr.x[i], gr.y[i], color);
            names << columns->rownames.value(row - 1);
        }
        plotlabels(g, gr.x, gr.y, claBlue, names, labelsCheck->isChecked(), false);
        const double a = result.intercepts[k], b = result.slopes[k];
        // The line spans only its group's own x range: a = 1, b = 2 and x from 0 to 3 give (0, 1)
        // to (3, 7).
        addline(g, 1, color, result.xmin[k], a + b * result.xmin[k], result.xmax[k],
                a + b * result.xmax[k]);
    }
    autoscale(g, true, true);
    graph.show();
}

void TancovaForm::filltable() {
    QStringList names;
    // A group takes the name of its y column, at index 2g - 1: group 2 is named by index 3.
    for (int g = 1; g <= N2; ++g) names << columns->columnlist[std::size_t(2 * g - 1)]->name;
    groupsGrid->fillRows(ancova::groupRows(result, names));
}
