/*
 * Builds the window and carries a selection through to its display. Taking the columns stores
 * their complete pairs and starts the fit, which then refreshes the report, labels, plot and
 * residual table. Changing the order refits the stored pairs, while the two check boxes only
 * redraw the stored fit. Drawing depends on the status, so the result must be stored and the
 * status set to computed before the plot is asked for.
 */
#include "analyses/fitting/polynomialUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/fitting/polynomialReport.h"
#include "core/colors.h"
#include "kit/columnpairs.h"
#include "kit/controls.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TpolynomialForm::TpolynomialForm(QWidget* owner) : TbaseForm(owner, "Polynomial fit") {
    setObjectName("TpolynomialForm");
    graph.attach(*this, addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton",
                                     QSize(381, 345)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* panel = graph.page.optionsLayout;
    auto* orderRow = new QWidget(graph.page.options);
    auto* orderLayout = new QHBoxLayout(orderRow);
    orderLayout->setContentsMargins(0, 0, 0, 0);
    addLabel(orderLayout, "Order:");
    // The upper limit is the one fit() clamps to, so the order shown is the order fitted. The
    // callback does nothing until columns have been taken.
    orderSpin =
        addSpin(orderLayout, "orderSpin", 1, polynomial::maxOrder, 2, [this] { compute(); });
    placeInPanel(panel, orderRow);

    QGridLayout* grid = kit::addValueGrid(graph.page.options);
    auto value = [&](const QString& caption, const QString& name) {
        return kit::addValueRow(grid, caption, name, QString(), kit::ValueText::Selectable);
    };
    chi2Label = value("chi^2:", "chi2Label");
    aiccLabel = value("Akaike ICc:", "aiccLabel");
    r2Label = value("R^2:", "r2Label");
    FLabel = value("F:", "FLabel");
    pLabel = value("p:", "pLabel");
    grid->setColumnStretch(1, 1);
    placeInPanel(panel, grid->parentWidget());

    auto* checks = new QWidget(graph.page.options);
    auto* checkLayout = new QVBoxLayout(checks);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    labelsCheck = addCheck(checkLayout, "labelsCheck", "Labels", false, [this] { columnsplot(); });
    flipCheck = addCheck(checkLayout, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    placeInPanel(panel, checks);
    keepGraphButtonsLast(graph.page);

    stats_HTMLText = addReportPage("Statistics", "stats_HTMLText");
    QWidget* statsPage = stats_HTMLText->parentWidget();
    statsPage->setObjectName("TabItemStats");
    addDetachButton(addPageBottomPanel(statsPage), statsPage, "detachstatsButton");

    residualsGrid = addTablePage("Residuals", "TMSFMXGrid1");
    residualsGrid->parentWidget()->setObjectName("TabItemResiduals");
    residualsGrid->setFixedColumns(0);
    residualsGrid->setDefaultColumnWidth(125);
}

TpolynomialForm::~TpolynomialForm() = default;

void TpolynomialForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    kit::ColumnPairs pairs = kit::twoColumnPairs(*columns, 3);
    if (!pairs.error.isEmpty()) return refuse(pairs.error);
    // Reached only with accepted pairs: a refused selection returns above and leaves N, the pairs
    // and the x range of the previous one in place.
    hold.keep();
    // The count is taken before the moves below strip pairs of its vectors.
    N = pairs.n();
    vec1 = std::move(pairs.x);
    vec2 = std::move(pairs.y);
    // Element 0 is not data, hence the + 1. This range sets the two ends of the drawn curve.
    minx = *std::min_element(vec1.begin() + 1, vec1.end());
    maxx = *std::max_element(vec1.begin() + 1, vec1.end());
    graph.release();
    setStatus(Status::Nothing);
    compute();
    // compute() returns no value; its outcome is read from the status, and a failed first fit does
    // not open the window.
    if (!failed()) show();
}

void TpolynomialForm::compute() {
    if (processing || !columns) return;
    setStatus(Status::Nothing);
    const polynomial::Result r = polynomial::fit(vec1, vec2, N, orderSpin->value());
    // Written before the error test so that a failure replaces the old report with its FAILED
    // text.
    stats_HTMLText->setText(polynomial::report(r));
    if (!r.error.isEmpty()) {
        // With this status columnsplot() returns at once, so toggling a check box does not redraw
        // the earlier fit over a new selection.
        setStatus(Status::Failed);
        return refuse(r.error);
    }
    setStatus(Status::Computed);
    fitted = r;
    const polynomial::LabelTexts t = polynomial::labelTexts(r);
    chi2Label->setText(t.chi2);
    aiccLabel->setText(t.aicc);
    r2Label->setText(t.r2);
    FLabel->setText(t.F);
    pLabel->setText(t.p);
    columnsplot();
    fillgrid();
}

void TpolynomialForm::columnsplot() {
    if (!columns || !computed()) return;
    const bool flip = flipCheck->isChecked();
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    const QString xname = columns->columnlist[0]->name, yname = columns->columnlist[1]->name;
    // Only the captions are swapped here. The data are passed as x and y together with the flag,
    // and swapping them as well would undo the flip.
    g->xlabeltext = flip ? yname : xname;
    g->ylabeltext = flip ? xname : yname;
    g->title = polynomial::equation(fitted);
    updatescale(g);
    // The whole columns are plotted, not vec1 and vec2, because symbols, colours and names go by
    // row. If row 2 is incomplete, pair 2 is row 3 and would take the wrong label.
    const TarrayD& x = columns->columnlist[0]->vec;
    const TarrayD& y = columns->columnlist[1]->vec;
    plotxysymbols(g, x, y, 1, columns->rowsymbols, columns->rowcolors, flip);
    plotlabels(g, x, y, claBlue, columns->rownames, labelsCheck->isChecked(), flip);
    TarrayD cx(polynomial::curvePoints + 1, 0.0), cy(polynomial::curvePoints + 1, 0.0);
    for (int i = 1; i <= polynomial::curvePoints; ++i) {
        // The 50 points span 49 steps, so both ends are hit exactly: from 0 to 98 the step is 2
        // and point 50 lies at 98.
        cx[std::size_t(i)] = minx + (maxx - minx) * (i - 1) / (polynomial::curvePoints - 1);
        cy[std::size_t(i)] = polynomial::value(fitted, cx[std::size_t(i)]);
    }
    addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, flip);
    autoscale(g, true, true);
    graph.show();
}

void TpolynomialForm::fillgrid() {
    // The rows run to fitted.N, so vec1 and vec2 must still be the pairs that fit was made from;
    // compute() calls this right after storing it.
    residualsGrid->fillRows(polynomial::residualRows(fitted, vec1, vec2));
    residualsGrid->setFixedColumns(0);
}
