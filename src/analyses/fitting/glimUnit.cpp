/*
 * Runs the window that fits a generalized linear model to two columns and shows the report and the
 * plot. execute takes the selection, stores its pairs and calls compute; compute fits them, writes
 * the report and calls columnsplot. The distribution and link lists lead back to compute, while
 * the two check boxes only redraw from the stored fit. The status ties these together: columnsplot
 * does nothing until compute has marked the fit as computed.
 */
#include "analyses/fitting/glimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/fitting/glimReport.h"
#include "core/colors.h"
#include "kit/columnpairs.h"
#include "platform/htmltext.h"

TglimForm::TglimForm(QWidget* owner) : TbaseForm(owner, "Generalized linear model") {
    setObjectName("TglimForm");
    graph.attach(*this, addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton",
                                     QSize(381, 345)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* panel = graph.page.optionsLayout;
    auto* box = new QWidget(graph.page.options);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    addLabel(layout, "Distribution");
    distribCombo = addOptionList(layout, "distribCombo", glim::distributionNames, glim::Normal,
                                 [this] { compute(); });
    addLabel(layout, "Link function");
    linkCombo = addOptionList(layout, "linkCombo", glim::linkNames, glim::Identity, [this] {
        // Set while compute itself moves this list to Logit; that change is swallowed here,
        // otherwise compute would be entered a second time from within itself.
        if (notrig)
            notrig = false;
        else
            compute();
    });
    // Labels and axis order do not affect the fit, so these boxes redraw without computing again.
    labelsCheck = addCheck(layout, "labelsCheck", "Labels", false, [this] { columnsplot(); });
    flipCheck = addCheck(layout, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    placeInPanel(panel, box);
    keepGraphButtonsLast(graph.page);

    stats_HTMLText = addReportPage("Statistics", "stats_HTMLText");
    QWidget* statsPage = stats_HTMLText->parentWidget();
    statsPage->setObjectName("TabItemStats");
    addDetachButton(addPageBottomPanel(statsPage), statsPage, "detachstatButton");
}

TglimForm::~TglimForm() = default;

void TglimForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    kit::ColumnPairs pairs = kit::twoColumnPairs(*columns, 3);
    if (!pairs.error.isEmpty()) return refuse(pairs.error);
    // Reached only once the pairs are accepted; both earlier returns leave the hold without keep
    // and the stored vectors untouched.
    hold.keep();
    N = pairs.n();
    vec1 = std::move(pairs.x);
    vec2 = std::move(pairs.y);
    // The vectors count from 1, so element 0 is skipped and cannot enter the range. The range
    // later bounds the fitted curve.
    minx = *std::min_element(vec1.begin() + 1, vec1.end());
    maxx = *std::max_element(vec1.begin() + 1, vec1.end());
    notrig = false;
    // The old fit is dropped and the status reset before compute, so a failure cannot leave
    // results of the previous columns marked as computed.
    fitted = glim::Result();
    graph.release();
    setStatus(Status::Nothing);
    compute();
    if (!failed()) show();
}

void TglimForm::compute() {
    if (processing || !columns) return;
    setStatus(Status::Nothing);
    const glim::Distribution distribution = comboValue<glim::Distribution>(distribCombo);
    // Binomial is fitted with the logit link only: with Binomial chosen, picking another link puts
    // the list back to Logit.
    if (distribution == glim::Binomial && comboValue<glim::Link>(linkCombo) != glim::Logit) {
        // The programmatic choice of the link starts no second computation.
        notrig = true;
        linkCombo->setCurrentIndex(glim::Logit);
        notrig = false;
    }
    // Read after the possible switch above, so the check, the fit and the report use the same
    // link.
    const glim::Link link = comboValue<glim::Link>(linkCombo);
    const QString problem = glim::checkData(vec2, N, distribution, link);
    if (!problem.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(problem);
    }
    const glim::Result r = glim::fit(vec1, vec2, N, distribution, link);
    if (!r.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(r.error);
    }
    // Status, fit and link must be in place before columnsplot, which returns at once unless the
    // status is computed and draws from the stored values.
    setStatus(Status::Computed);
    fitted = r;
    fittedLink = link;
    stats_HTMLText->setText(glim::report(r, distribution, link));
    columnsplot();
}

void TglimForm::columnsplot() {
    if (!columns || !computed()) return;
    const bool flip = flipCheck->isChecked();
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    const QString xname = columns->columnlist[0]->name, yname = columns->columnlist[1]->name;
    g->xlabeltext = flip ? yname : xname;
    g->ylabeltext = flip ? xname : yname;
    updatescale(g);
    // The points come from the full columns, not from vec1 and vec2, because symbols, colors and
    // names are given per row and the complete pairs may be numbered differently.
    const TarrayD& x = columns->columnlist[0]->vec;
    const TarrayD& y = columns->columnlist[1]->vec;
    plotxysymbols(g, x, y, 1, columns->rowsymbols, columns->rowcolors, flip);
    plotlabels(g, x, y, claBlue, columns->rownames, labelsCheck->isChecked(), flip);
    TarrayD cx(glim::curvePoints + 1, 0.0), cy(glim::curvePoints + 1, 0.0);
    for (int i = 1; i <= glim::curvePoints; ++i) {
        // Evenly spaced from minx at i = 1 to maxx at the last point: for a range of 0 to 10 the
        // first x is 0 and the last 10.
        cx[std::size_t(i)] = minx + (maxx - minx) * (i - 1) / (glim::curvePoints - 1);
        // a x + b lies on the scale of the link; the inverse link brings it back to the scale of
        // y.
        const double v = glim::linkinvfun(fittedLink, fitted.a * cx[std::size_t(i)] + fitted.b);
        // A value that overflowed has no point (it would stretch the axes to infinity).
        cy[std::size_t(i)] = std::isfinite(v) ? v : missing;
    }
    addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, flip);
    g->title = glim::title(fittedLink, fitted.a, fitted.b);
    autoscale(g, true, true);
    graph.show();
}
