/*
 * Runs the regression of landmark coordinates on the first column and shows it as a plot, a
 * report, a table and a deformation drawing. execute() takes the selection and calls compute(),
 * which stores the result and then fills every page. From then on the controls redraw their own
 * page from the stored result without computing again. The status ties this together: the drawing
 * and table methods return unless computed() holds, so compute() must set it before calling them.
 * Dependent variable j is data column j + 1 throughout, since column 1 is the independent
 * variable.
 */
#include "analyses/geometry/landlinregUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/geometry/landTPSCalc.h"
#include "analyses/geometry/landlinregReport.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "graphics/graphtps.h"
#include "platform/htmltext.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

const QSize regressionGraphSize(381, 346);

}  // namespace

TlandlinregForm::TlandlinregForm(QWidget* owner)
    : TbaseForm(owner, "Landmarks linear regression", QSize(555, 409)) {
    setObjectName("TlandlinregForm");
    {
        const GraphPage g =
            addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), regressionGraphSize);
        plotGraph.attach(*this, g);
        QVBoxLayout* p = g.optionsLayout;
        // The controls exist before there is a result, so a change made then must not reach the
        // drawing code.
        const auto replot = [this] {
            if (computed()) columnsplot();
        };
        addLabel(p, "Variate");
        varCombo = addCombo(p, "varCombo", {}, -1, replot);
        labelsCheck = addCheck(p, "labelsCheck", "Labels", false, replot);
        const auto stat = [&](const QString& caption, const QString& name) {
            return addValueLabel(p, caption, name, true);
        };
        slopeLabel = stat("Slope a:", "slopeLabel");
        intLabel = stat("Intercept b:", "intLabel");
        erraLabel = stat("Stderr a:", "erraLabel");
        errbLabel = stat("Stderr b:", "errbLabel");
        rLabel = stat("r:", "rLabel");
        pLabel = stat("p(uncorr.):", "pLabel");
        keepGraphButtonsLast(g);
    }
    stat_HTMLText = addReportPage("Statistics", "stat_HTMLText");
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    {
        QHBoxLayout* p = addPageBottomPanel(numbersGrid->parentWidget());
        gridCombo = addOptionList(p, "gridCombo", numbersTableNames,
                                  NumbersTable::SlopesAndIntercepts, [this] { filltable(); });
    }
    {
        const GraphPage g = addGraphPage("Deformations", "PaintBox2", "graphsetButton2", QString(),
                                         regressionGraphSize);
        deformGraph.attach(*this, g);
        QVBoxLayout* p = g.optionsLayout;
        const auto replot = [this] {
            if (computed()) plotDeformations();
        };
        splineCheck = addCheck(p, "splineCheck", "Grid (relative warp)", true, replot);
        jacobiCheck = addCheck(p, "jacobiCheck", "Expansion factors", false, replot);
        // Nothing in the data defines links between landmarks: the box only redraws.
        linkCheck = addCheck(p, "linkCheck", "Links", false, replot);
        addLabel(p, "Grid lines");
        gridlinesSpin = addSpin(p, "gridlinesSpin", 4, 50, 20, replot);
        indvarLabel = addLabel(p, QString());
        indvarLabel->setObjectName("indvarLabel");
        scoreSpin = new QDoubleSpinBox;
        scoreSpin->setObjectName("scoreSpin");
        scoreSpin->setDecimals(3);
        TbaseForm::placeInPanel(p, scoreSpin);
        connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, replot);
        keepGraphButtonsLast(g);
    }
    addBusyIndicator();
}

TlandlinregForm::~TlandlinregForm() = default;

void TlandlinregForm::execute() {
    // A run in progress still uses M and N, so a new selection must not replace them now.
    if (processing) return;
    SelectionHold hold(orgarr);
    if (!takeArray(orgarr)) return;
    M = orgarr->numrows;
    N = orgarr->numcolumns;
    const QString refusal = landlinreg::checkSelection(M, N);
    if (!refusal.isEmpty()) return refuse(refusal);
    hold.keep();
    {
        // Refilling the list would otherwise redraw the plot from the previous result while orgarr
        // already holds the new data.
        const QSignalBlocker b(varCombo);
        varCombo->clear();
        // colnames counts from 0 and columns from 1, so column 2, the first dependent variable, is
        // colnames.value(1) and becomes list index 0.
        for (int j = 2; j <= N; ++j) varCombo->addItem(orgarr->colnames.value(j - 1));
        varCombo->setCurrentIndex(0);
    }
    indvarLabel->setText(orgarr->colnames.value(0));
    show();
    compute();
    // The window is already open while computing; it is closed again when the regression could not
    // be done.
    if (failed()) hide();
}

void TlandlinregForm::compute() {
    if (processing || !orgarr) return;
    // Withdraws the old result first, so that a redraw requested during the computation finds
    // nothing to draw.
    setStatus(Status::Nothing);
    {
        Busy busy(*this);
        result = landlinreg::compute(orgarr->arr, M, N, busy.progress());
    }
    if (!result.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(result.error);
    }
    // A failed MANOVA does not stop the run: the regressions themselves are valid and all pages
    // are still filled.
    if (!result.manovaMessage.isEmpty()) refuse(result.manovaMessage);
    stat_HTMLText->setText(landlinreg::report(result));
    {
        // Setting the range can move the value, and either change would call plotDeformations()
        // before the status allows a drawing.
        const QSignalBlocker b(scoreSpin);
        scoreSpin->setRange(result.spinMin, result.spinMax);
        scoreSpin->setSingleStep(result.spinStep);
        scoreSpin->setValue(result.score);
    }
    // Makes the next deformation drawing take its grid extent from the new result; it has to be
    // set before plotDeformations() runs.
    first = true;
    setStatus(Status::Computed);
    columnsplot();
    plotDeformations();
    filltable();
}

void TlandlinregForm::columnsplot() {
    if (!computed()) return;
    if (plotGraph.start()) plotGraph.grc->axes = true;
    grcontext* g = plotGraph.grc.get();
    // An empty choice (index -1) falls back to the first variable. Index 0 gives j = 1, whose name
    // is colnames.value(1) and whose values are in column 2 of result.arr.
    const int j = std::max(varCombo->currentIndex(), 0) + 1;
    g->xlabeltext = orgarr->colnames.value(0);
    g->ylabeltext = orgarr->colnames.value(j);
    slopeLabel->setText(floatToStrG(result.slopes[j], 5));
    intLabel->setText(floatToStrG(result.intercepts[j], 5));
    erraLabel->setText(floatToStrG(result.errslopes[j], 5));
    errbLabel->setText(floatToStrG(result.errintercepts[j], 5));
    rLabel->setText(floatToStrG(result.rs[j], 5));
    pLabel->setText(floatToStrG(result.ps[j], 5));
    TarrayD x = newVector(M), y = newVector(M);
    // The points come from the filled data, so a missing value is plotted at its column mean, as
    // the regression used it.
    for (int i = 1; i <= M; ++i) {
        x[i] = result.arr[i][1];
        y[i] = result.arr[i][j + 1];
    }
    // The prediction is linear in x, so its values at the two ends of the range are enough to draw
    // the line.
    addline(g, 1, claRed, result.minsco, landlinreg::predict(result, j, result.minsco),
            result.maxsco, landlinreg::predict(result, j, result.maxsco));
    plotxysymbols(g, x, y, 1, orgarr->rowsymbols, orgarr->rowcolors, false);
    plotlabels(g, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
    autoscale(g, true, true);
    plotGraph.show();
}

void TlandlinregForm::plotDeformations() {
    if (!computed()) return;
    if (deformGraph.start()) {
        deformGraph.grc->axes = false;
        deformGraph.grc->frame = false;
        deformGraph.grc->colorscheme = 0;
    }
    grcontext* g = deformGraph.grc.get();
    g->colorscale = false;
    score = scoreSpin->value();
    const bool grid = splineCheck->isChecked();
    jacobiCheck->setEnabled(grid);
    gridlinesSpin->setEnabled(grid);
    // Each landmark takes two dependent columns and an odd last one is left out: p = 7 gives K =
    // 3.
    const int K = result.p / 2;
    landtps::Shape ref{newVector(K), newVector(K)}, pred{newVector(K), newVector(K)};
    for (int i = 1; i <= K; ++i) {
        // Landmark i has x in dependent 2i - 1 and y in 2i, so landmark 2 uses dependents 3 and 4.
        // ref is the shape at the middle of the range, pred the one at the chosen score.
        ref.x[i] = result.meanshape[2 * i - 1];
        ref.y[i] = result.meanshape[2 * i];
        pred.x[i] = landlinreg::predict(result, 2 * i - 1, score);
        pred.y[i] = landlinreg::predict(result, 2 * i, score);
    }
    plotxydots(g, pred.x, pred.y, claBlack, false);
    if (grid) {
        // The extent is kept after the first drawing, so moving the score bends the same grid
        // instead of starting from a new one each time.
        if (first) {
            autoscale(g, true, true);
            xstart = g->xscalestart;
            xend = g->xscaleend;
            ystart = g->yscalestart;
            yend = g->yscaleend;
        }
        // A grid needs a spline: three landmark pairs, not coinciding in the reference shape.
        if (K >= 3 && landtps::fitSpline(ref, pred, K).error.isEmpty())
            tpsgrid(g, ref.x, ref.y, pred.x, pred.y, K, jacobiCheck->isChecked() && score != 0,
                    xstart, ystart, xend, yend, gridlinesSpin->value());
    } else {
        // Without the grid, gray lines show how far each landmark moves from the reference to the
        // predicted shape.
        for (int i = 1; i <= K; ++i)
            addline(g, 1, claGray, ref.x[i], ref.y[i], pred.x[i], pred.y[i]);
    }
    // The deformed grid or the reference ends of the lines can lie outside the predicted dots
    // scaled before.
    autoscale(g, true, true);
    deformGraph.show();
    first = false;
}

void TlandlinregForm::filltable() {
    if (!computed()) return;
    QList<QStringList> rows;
    const NumbersTable which = comboValue<NumbersTable>(gridCombo);
    if (which == NumbersTable::SlopesAndIntercepts) {
        rows << QStringList{"Variable", "Slope", "Error", "Intercept", "Error", "r", "p"};
        for (int j = 1; j <= result.p; ++j)
            rows << QStringList{orgarr->colnames.value(j),
                                floatToStrG(result.slopes[j], 5),
                                floatToStrG(result.errslopes[j], 5),
                                floatToStrG(result.intercepts[j], 5),
                                floatToStrG(result.errintercepts[j], 5),
                                floatToStrG(result.rs[j], 5),
                                floatToStrG(result.ps[j], 5)};
    } else {
        QStringList header;
        for (int j = 1; j <= N; ++j) header << orgarr->colnames.value(j - 1);
        rows << header;
        for (int i = 1; i <= M; ++i) {
            QStringList row;
            // result.arr holds the column mean in place of a missing x, so the flag is needed to
            // recognise such a row; it shows "?" and blanks, which keep it N cells wide.
            if (result.xMissing[std::size_t(i)]) {
                row << "?";
                for (int j = 2; j <= N; ++j) row << QString();
            } else {
                const double x = result.arr[i][1];
                row << floatToStrG(x, 5);
                for (int j = 1; j <= result.p; ++j) {
                    // With slope 2 and intercept 1, x = 3 predicts 7; an observed 7.5 then has the
                    // residual 0.5.
                    const double pr = landlinreg::predict(result, j, x);
                    row << floatToStrG(
                        which == NumbersTable::Residuals ? result.arr[i][j + 1] - pr : pr, 5);
                }
            }
            rows << row;
        }
    }
    numbersGrid->fillRows(rows);
}
