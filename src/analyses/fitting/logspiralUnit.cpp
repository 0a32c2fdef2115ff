/*
 * Fits a spiral to two selected columns and draws the points, the fitted centre and the curve
 * beside a short report. execute() stores the complete pairs in vecx and vecy, compute() leaves
 * its result in spirtype and fitted, and columnsplot() and setlabels() take it from there, so
 * compute() must run before them. Changing the spiral type fits again, whereas the two check boxes
 * only redraw.
 */
#include "analyses/fitting/logspiralUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/fitting/logspiralReport.h"
#include "core/colors.h"
#include "core/pairs.h"
#include "kit/controls.h"
#include "platform/htmltext.h"

TlogspiralForm::TlogspiralForm(QWidget* owner) : TbaseForm(owner, "Logarithmic spiral fit") {
    setObjectName("TlogspiralForm");
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* panel = graph.page.optionsLayout;
    const kit::RadioGroup type = kit::addRadioGroup(
        panel, "Spiral type",
        {{"logRadioButton", "Logarithmic"}, {"archimedesRadioButton", "Archimedes"}}, 0, QString(),
        [this] {
            if (!computed()) return;
            compute();
            columnsplot();
            setlabels();
        });
    // The buttons are taken in the order in which they were listed above, so the two lists must
    // stay in step.
    logRadioButton = type.buttons[0];
    archimedesRadioButton = type.buttons[1];

    auto* rest = new QWidget(graph.page.options);
    auto* restLayout = new QVBoxLayout(rest);
    restLayout->setContentsMargins(0, 0, 0, 0);
    auto replot = [this] {
        if (computed()) columnsplot();
    };
    labelsCheck = addCheck(restLayout, "labelsCheck", "Labels", false, replot);
    extraCheck = addCheck(restLayout, "extraCheck", "Extrapolate inwards", false, replot);
    auto* wRow = new QWidget(rest);
    auto* wLayout = new QHBoxLayout(wRow);
    wLayout->setContentsMargins(0, 0, 0, 0);
    wLayout->addWidget(new QLabel("<b>W:</b>", wRow));
    wLabel = new QLabel(wRow);
    wLabel->setObjectName("wLabel");
    wLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    wLayout->addWidget(wLabel, 1);
    restLayout->addWidget(wRow);
    placeInPanel(panel, rest);
    keepGraphButtonsLast(graph.page);

    stat_HTMLText = addReportPage("Numbers", "stat_HTMLText");
    stat_HTMLText->parentWidget()->setObjectName("TabItemStats");
}

TlogspiralForm::~TlogspiralForm() = default;

void TlogspiralForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    setStatus(Status::Nothing);
    if (arr->numcolumns != 2) return refuse("Two columns must be selected");
    KnownPairs known = knownPairs(arr->arr, arr->numrows, 1, 2);
    const int n = known.n();
    // The start centre is an average over N - 2 turns of the path, which two points would make a
    // division by zero. The stored points are replaced only after this check.
    if (n <= 2) return refuse("Need at least 3 rows");
    hold.keep();
    vecx = std::move(known.x);
    vecy = std::move(known.y);
    N = n;
    graph.release();
    compute();
    // Set only once fitted holds a result, since the callbacks of the controls ask computed()
    // before they use it.
    setStatus(Status::Computed);
    columnsplot();
    setlabels();
    show();
}

void TlogspiralForm::compute() {
    if (!arr || N < 3) return;
    // The type is stored together with the fit, so the curve and the report use the formula that a
    // and b belong to.
    spirtype = logRadioButton->isChecked() ? logspiral::Logarithmic : logspiral::Archimedean;
    fitted = logspiral::fit(spirtype, vecx, vecy, N);
}

void TlogspiralForm::setlabels() {
    stat_HTMLText->setText(logspiral::report(spirtype, fitted));
    wLabel->setText(logspiral::wText(spirtype, fitted));
}

void TlogspiralForm::columnsplot() {
    if (!arr) return;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    g->xlabeltext = "x";
    g->ylabeltext = "y";
    updatescale(g);
    // Every selected row in its place, incomplete ones missing, so that each point keeps its
    // row's symbol, colour and label.
    TarrayD px = newVector(arr->numrows), py = newVector(arr->numrows);
    for (int r = 1; r <= arr->numrows; ++r) {
        px[std::size_t(r)] = arr->arr[std::size_t(r)][1];
        py[std::size_t(r)] = arr->arr[std::size_t(r)][2];
        if (isMissing(px[std::size_t(r)]) || isMissing(py[std::size_t(r)]))
            px[std::size_t(r)] = py[std::size_t(r)] = missing;
    }
    plotxysymbols(g, px, py, 2, arr->rowsymbols, arr->rowcolors, false);
    plotlabels(g, px, py, claBlue, arr->rownames, labelsCheck->isChecked(), false);
    addcross(g, 2, claRed, fitted.xfit, fitted.yfit);

    double lo = fitted.th_min, hi = fitted.th_max;
    // Inwards means towards smaller radii, which lie at smaller angles when b is positive and at
    // larger ones otherwise. A logarithmic spiral never reaches its centre, so it is extended by
    // its own span: angles 2 to 8 become -4 to 8. An Archimedean one with positive b starts at
    // angle 0, where r = a. With b zero or negative the upper end moves for both types, here to
    // 14.
    if (extraCheck->isChecked()) {
        if (fitted.bfit > 0) {
            if (spirtype == logspiral::Logarithmic)
                lo = lo - (hi - lo);
            else
                lo = 0;
        } else {
            hi = hi + (hi - lo);
        }
    }
    TarrayD sx = newVector(201), sy = newVector(201);
    // 201 points make 200 equal steps, with both ends included: two turns are drawn in steps of
    // 3.6 degrees.
    for (int k = 1; k <= 201; ++k) {
        const double th = lo + (k - 1) * (hi - lo) / 200;
        // The same model as in misfit(). It needs the unwrapped angle, because r changes from turn
        // to turn while the cosine and sine repeat.
        const double r = spirtype == logspiral::Logarithmic
                             ? fitted.afit * std::exp(fitted.bfit * th)
                             : fitted.afit + fitted.bfit * th;
        sx[std::size_t(k)] = fitted.xfit + r * std::cos(th);
        sy[std::size_t(k)] = fitted.yfit + r * std::sin(th);
    }
    addpolyline(g, sx, sy, 1, claRed, TStrokeDash::Solid, false);
    autoscale(g, true, true);
    graph.show();
}
