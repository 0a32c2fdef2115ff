/*
 * Regresses each further selected column on the first and presents the result as a plot, a report
 * and a grid. execute() checks the selection, makes an imputed copy and calls compute(), which
 * stores the result and refreshes all three pages. Later changes of the controls only redraw from
 * the stored result, without a new fit. The selection as taken (orgarr) and the imputed copy (arr)
 * are kept side by side, because the grid needs to know which x values were missing.
 */
#include "analyses/fitting/linmultivarUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/fitting/linmultivarReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "core/reportkit.h"
#include "core/sizelimits.h"
#include "kit/controls.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TlinmultivarForm::TlinmultivarForm(QWidget* owner)
    : TbaseForm(owner, "Multivariate linear regression (1 independent, n dependent)") {
    setObjectName("TlinmultivarForm");
    graph.attach(*this, addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton",
                                     QSize(376, 345)));
    graph.page.page->setObjectName("TabItemPlot");
    auto* box = new QWidget(graph.page.options);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabel(layout, "Variate");
    // The callback can run while there is no result to draw, so it checks computed() first.
    varCombo = addCombo(layout, "varCombo", {}, 0, [this] {
        if (computed()) columnsplot();
    });
    labelsCheck = addCheck(layout, "labelsCheck", "Labels", false, [this] {
        if (computed()) columnsplot();
    });
    QGridLayout* grid = kit::addValueGrid(box);
    auto value = [&](const QString& caption, const QString& name) {
        return kit::addValueRow(grid, caption, name, QString(), kit::ValueText::Selectable);
    };
    slopeLabel = value("Slope a:", "slopeLabel");
    intLabel = value("Intercept b:", "intLabel");
    erraLabel = value("Stderr a:", "erraLabel");
    errbLabel = value("Stderr b:", "errbLabel");
    rLabel = value("r:", "rLabel");
    pLabel = value("p(uncorr.):", "pLabel");
    layout->addWidget(grid->parentWidget());
    placeInPanel(graph.page.optionsLayout, box);
    keepGraphButtonsLast(graph.page);

    stat_HTMLText = addReportPage("Statistics", "stat_HTMLText");
    QWidget* statsPage = stat_HTMLText->parentWidget();
    statsPage->setObjectName("TabItemStats");
    addDetachButton(addPageBottomPanel(statsPage), statsPage, "detachstatsButton");

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setDefaultColumnWidth(74);
    QWidget* numbersPage = numbersGrid->parentWidget();
    numbersPage->setObjectName("TabItemNumbers");
    QHBoxLayout* bottom = addPageBottomPanel(numbersPage);
    // The names are in the order of TableKind, which lets filltable() turn the choice back into
    // the enum. filltable() checks computed() itself, so the callback needs no test.
    gridCombo = addOptionList(bottom, "gridCombo", linmultivar::tableKindNames,
                              linmultivar::TableKind::Coefficients, [this] { filltable(); });
    addDetachButton(bottom, numbersPage, "detachnumbersButton");
}

TlinmultivarForm::~TlinmultivarForm() = default;

void TlinmultivarForm::execute() {
    if (processing) return;
    SelectionHold hold(orgarr);
    if (!takeArray(orgarr)) return;
    // The t values and the MSE divide by n - 2, so 3 rows is the least that leaves a degree of
    // freedom. The MANOVA asks for more: 3 rows with 3 columns pass here, but compute() then
    // reports too few cases for it.
    if (orgarr->numrows < 3 || orgarr->numcolumns < 2)
        return refuse("At least 3 rows and 2 columns required");
    // The MANOVA holds the residual and fitted cross products of every pair of dependent
    // columns and takes their determinants.
    if (const QString why =
            sizelimits::checkRows(orgarr->numcolumns, sizelimits::linmultivarColumns, "columns");
        !why.isEmpty())
        return refuse(why);
    hold.keep();
    M = orgarr->numrows;
    N = orgarr->numcolumns;
    // The means go into arr, not into orgarr, whose missing codes filltable() still reads.
    arr = orgarr->arr;
    fillmissing(arr);
    setStatus(Status::Nothing);
    graph.release();
    {
        // Rebuilding the list changes its current index; the blocker keeps those signals from
        // asking for a plot before compute() has a result for the new columns.
        const QSignalBlocker block(varCombo);
        varCombo->clear();
        // Column 0 is x and is left out, so combo index k stands for dependent variable k + 1.
        varCombo->addItems(orgarr->colnames.mid(1, N - 1));
        varCombo->setCurrentIndex(0);
    }
    compute();
    if (!failed()) show();
}

void TlinmultivarForm::compute() {
    linmultivar::Result r = linmultivar::compute(arr, M, N);
    // A failed fit returns before result is replaced and before any page is refilled.
    if (!r.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(r.error);
    }
    // This message concerns the joint test alone. The separate regressions are still valid, so the
    // work goes on and the report marks the MANOVA as failed.
    if (!r.manovaMessage.isEmpty()) refuse(r.manovaMessage);
    result = std::move(r);
    // The status has to be set before the next two calls, which return at once unless computed()
    // holds, and result has to be stored before them because they read it.
    setStatus(Status::Computed);
    columnsplot();
    filltable();
    stat_HTMLText->setText(linmultivar::report(result));
}

void TlinmultivarForm::columnsplot() {
    if (!computed()) return;
    // Index 2 gives j = 3, which is variates[2], name 3 and data column 4. With no current item
    // the index is -1, and the clamp turns the resulting 0 into 1.
    const int j = std::clamp(varCombo->currentIndex() + 1, 1, N - 1);
    // Axes are switched on only when start() returns true; on other redraws the setting is left as
    // it is.
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    g->xlabeltext = orgarr->colnames.value(0);
    g->ylabeltext = orgarr->colnames.value(j);
    updatescale(g);
    const linmultivar::Variate& v = result.variates[std::size_t(j - 1)];
    slopeLabel->setText(report::num(v.slope));
    intLabel->setText(report::num(v.intercept));
    erraLabel->setText(report::num(v.errslope));
    errbLabel->setText(report::num(v.errintercept));
    rLabel->setText(report::num(v.r));
    pLabel->setText(report::num(v.p));
    // Both arrays count from 1, like the data. They come from arr, so a missing value is plotted
    // at its column mean.
    TarrayD x(std::size_t(M + 1), 0.0), y(std::size_t(M + 1), 0.0);
    for (int i = 1; i <= M; ++i) {
        x[std::size_t(i)] = arr[std::size_t(i)][1];
        y[std::size_t(i)] = arr[std::size_t(i)][std::size_t(j + 1)];
    }
    // Element 0 is unused and holds 0.0; searching from begin() would draw the line to x = 0 for
    // data running from 5 to 9. The two extreme x values are enough for a straight line.
    const double xmin = *std::min_element(x.begin() + 1, x.end());
    const double xmax = *std::max_element(x.begin() + 1, x.end());
    addline(g, 1, claRed, xmin, linmultivar::predict(result, j, xmin), xmax,
            linmultivar::predict(result, j, xmax), TStrokeDash::Solid);
    plotxysymbols(g, x, y, 1, orgarr->rowsymbols, orgarr->rowcolors, false);
    plotlabels(g, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
    autoscale(g, true, true);
    graph.show();
}

void TlinmultivarForm::filltable() {
    if (!computed()) return;
    TarrayD orgx(std::size_t(M + 1), 0.0);
    // Taken from orgarr because table() recognises a missing x by its code, which the imputed arr
    // no longer has.
    for (int i = 1; i <= M; ++i) orgx[std::size_t(i)] = orgarr->arr[std::size_t(i)][1];
    numbersGrid->fillRows(linmultivar::table(result, comboValue<linmultivar::TableKind>(gridCombo),
                                             orgx, arr, M, N, orgarr->colnames));
    numbersGrid->setFixedColumns(0);
}
