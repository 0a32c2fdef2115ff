/*
 * Runs the analysis window from the selected table to the plot and grids. execute takes the
 * selection, asks how many leading columns are environmental and calls compute, which splits the
 * table, runs the analysis and fills the plot, scores and eigenvalues. The permutation test runs
 * separately, on its button, from the stored result and X. The stages share arr, M, N, P and
 * result, so the status is set to Computed only once result belongs to the current arr; drawing
 * and testing return early before that.
 */
#include "analyses/multivariate/ccaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/multivariate/ccaReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/resampling.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TccaForm::TccaForm(QWidget* owner) : TbaseForm(owner, "Canonical Correspondence", QSize(570, 438)) {
    setObjectName("TccaForm");
    const GraphPage g =
        addGraphPage("Scatter plot", "PaintBox1", "graphsetButton", QString(), QSize(410, 374));
    scatter.attach(*this, g);
    paintBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    QVBoxLayout* p = g.optionsLayout;
    // Seventeen controls in the window's height: the column is packed closer than the default.
    p->setSpacing(2);
    // One handler serves the axis choices, the check boxes and the amplitude. scatplot returns
    // when there is no analysis, so a change made before then draws nothing.
    const auto replot = [this] { scatplot(); };
    axes = kit::addAxisChoice(*this, p, replot);
    pc1Combo = axes.x;
    pc2Combo = axes.y;
    rowCheck = addCheck(p, "rowCheck", "Row (site) dots", true, replot);
    rowlabelsCheck = addCheck(p, "rowlabelsCheck", "Row labels", true, replot);
    grouplabelsCheck = addCheck(p, "grouplabelsCheck", "Group labels", false, replot);
    ellipseCheck = addCheck(p, "ellipseCheck", "95% ellipses", false, replot);
    convexCheck = addCheck(p, "convexCheck", "Convex hulls", false, replot);
    mstCheck = addCheck(p, "mstCheck", "Min. spanning tree", false, replot);
    dotCheck = addCheck(p, "dotCheck", "Column (sp.) dots", true, replot);
    labelCheck = addCheck(p, "labelCheck", "Column labels", true, replot);
    triplotCheck = addCheck(p, "triplotCheck", "Triplot", false, replot);
    scalingCheck = addCheck(p, "scalingCheck", "Scaling Type 2", false, replot);
    QLabel* ampLabel = addLabel(p, "Triplot amp:");
    triplotSpin = new QDoubleSpinBox(g.options);
    triplotSpin->setObjectName("triplotSpin");
    triplotSpin->setRange(0.5, 9.5);
    triplotSpin->setSingleStep(0.5);
    triplotSpin->setDecimals(1);
    triplotSpin->setValue(1.0);
    placeInPanel(p, triplotSpin);
    kit::besideCaption(p, ampLabel, triplotSpin);
    // Connected after setValue, so the starting amplitude does not trigger a replot.
    connect(triplotSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, replot);
    // Graph settings goes below the options.
    keepGraphButtonsLast(g);

    scoresGrid = addTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setDefaultColumnWidth(80);
    eigenvaluesGrid = addTablePage("Eigenvalues", "TMSFMXGrid2");
    eigenvaluesGrid->setDefaultColumnWidth(100);
    permutationGrid = addTablePage("Permutation", "TMSFMXGrid3");
    permutationGrid->setDefaultColumnWidth(100);

    // The Permutation page: its strip of controls above the grid.
    QWidget* page = permutationGrid->parentWidget();
    auto* strip = new QWidget(page);
    strip->setObjectName("permutationStrip");
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(6, 2, 6, 2);
    h->addStretch(1);
    permEdit = addEdit(h, "N:", "permEdit", "999");
    permButton = addButton(h, "permButton", "Compute", [this] { permutation(); });
    traceLabel = addValueLabel(h, "Trace:", "traceLabel", false, "-");
    tracepLabel = addValueLabel(h, "Trace p:", "tracepLabel", false, "-");
    // Index 0 puts the strip before the grid that addTablePage has already laid out; the cast
    // relies on that page having a vertical box layout.
    qobject_cast<QVBoxLayout*>(page->layout())->insertWidget(0, strip);

    addProgressBar();
}

TccaForm::~TccaForm() = default;

void TccaForm::execute() {
    // A run in progress is reading arr and X, so a second one must not replace them.
    if (processing) return;
    // Drops the computed state first: if any step below returns early, the old result is not drawn
    // against a new selection.
    setStatus(Status::Nothing);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    fillmissing(*arr);

    QString answer;
    // Cancelling and an empty answer both end quietly, without a message.
    if (!InputQuery("Canonical correspondence", "No. of environ. vars", answer) || answer.isEmpty())
        return;
    int m = 0;
    if (QString error; !readIntegerCount(answer, m, error)) return refuse(error);
    M = m;
    // With 12 rows, 8 columns and an answer of 3, N is 12 and P is 5. An answer as large as the
    // column count makes P zero or negative, which the next test refuses.
    N = arr->numrows;
    P = arr->numcolumns - M;
    if (N < 2 || M < 2 || P < 2)
        return refuse("At least 2 rows, 2 envir. and 2 count data columns required");
    // Reached only when the selection has passed every check; the returns above leave without
    // keeping it.
    hold.keep();
    // A column without any known value: no environmental value to scale, no species count.
    for (TarrayD& row : arr->arr)
        for (double& v : row)
            if (v == missing) v = 0.0;

    // For N = 12, M = 3 and P = 5 this is min(4, 3, 11) = 3 axes. The axis lists must be filled
    // before compute, because compute ends by drawing the axes chosen in them.
    numaxes = std::min({P - 1, M, N - 1});
    axes.fill(numaxes);
    show();
    if (!compute()) {
        setStatus(Status::Failed);
        arr.reset();
        hide();
    }
}

bool TccaForm::compute() {
    // X is a member because the permutation test shuffles its rows later. The counts F stay local:
    // that test needs only X and result.
    X = newMatrix(N, M);
    TarrayDD F = newMatrix(N, P);
    for (int i = 1; i <= N; ++i) {
        for (int c = 1; c <= M; ++c) X[i][c] = arr->arr[i][c];
        for (int j = 1; j <= P; ++j) F[i][j] = arr->arr[i][M + j];
    }
    cca::Result r;
    {
        // The inner block ends the busy state before a message is shown or the pages are filled.
        Busy busy(*this, {permButton});
        // mid(M) skips the environmental names, so species j finds its name at position j - 1.
        r = cca::analyse(X, F, N, M, P, arr->rownames, arr->colnames.mid(M), busy.progress());
    }
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return false;
    }
    // Moved only after the error test, so a refused analysis never overwrites result. The status
    // must change before scatplot, which does nothing until then.
    result = std::move(r);
    setStatus(Status::Computed);
    scatplot();
    fillScores();
    fillEigenvalues();
    return true;
}

void TccaForm::permutation() {
    if (!computed() || processing) return;
    int n = 0;
    QString error;
    // The count bounds the smallest p attainable: 999 permutations can give no less than 1/1000,
    // and the minimum of 2 no less than 1/3.
    if (!readWholeCount(permEdit->text(), cca::minPermutations, cca::maxPermutations,
                        "Permutation N", n, error, "Illegal permutation N value"))
        return refuse(error);
    cca::PermutationResult p;
    {
        Busy busy(*this, {permButton});
        p = cca::permutation(result, X, n, busy.progress());
    }
    if (!p.error.isEmpty()) return refuse(p.error);
    // perm is replaced only by a completed test; a refused count or a failed test leaves the
    // earlier one in place.
    perm = std::move(p);
    fillPermutation();
}

void TccaForm::fillScores() {
    // The column names are split at M: with M = 3, names 0 to 2 label the variables and the rest
    // label the species.
    scoresGrid->fillRows(cca::scoreTable(result, arr->colnames.mid(M), arr->rownames,
                                         arr->colnames.mid(0, M), scalingCheck->isChecked()));
}

void TccaForm::fillEigenvalues() {
    eigenvaluesGrid->fillRows(cca::eigenvalueTable(result));
}

void TccaForm::fillPermutation() {
    permutationGrid->fillRows(cca::permutationTable(result, perm));
    traceLabel->setText(floatToStrG(perm.trace, 4));
    tracepLabel->setText(floatToStrG(perm.tracep, 4));
}

void TccaForm::scatplot() {
    if (!computed() || !arr) return;
    // These settings are applied only when start() returns true; on other redraws the graph keeps
    // the ones it has.
    if (scatter.start()) {
        scatter.grc->axes = true;
        scatter.grc->centerAx = true;
        scatter.grc->frame = false;
    }
    grcontext* g = scatter.grc.get();
    updatescale(g);
    const int a = axes.xAxis();
    const int b = axes.yAxis();
    g->xlabeltext = "Axis " + QString::number(a);
    g->ylabeltext = "Axis " + QString::number(b);
    // The score and correlation matrices have columns 1..numaxes only, so an axis number outside
    // that range must not reach them. The graph is then still shown, without points.
    if (a >= 1 && b >= 1 && a <= result.numaxes && b <= result.numaxes) {
        const bool type2 = scalingCheck->isChecked();
        if (dotCheck->isChecked() || labelCheck->isChecked()) {
            TarrayD x = newVector(P), y = newVector(P);
            for (int j = 1; j <= P; ++j) {
                x[j] = cca::speciesScore(result, j, a, type2);
                y[j] = cca::speciesScore(result, j, b, type2);
            }
            if (dotCheck->isChecked()) plotxydots(g, x, y, claBlue, false);
            // This call takes the full name list with M as offset, where fillScores passes a list
            // already cut. The label check box is passed in, so the call is made even when only
            // dots are wanted.
            plotlabelsoffset(g, x, y, claBlue, arr->colnames, M, labelCheck->isChecked(), false);
        }
        if (rowCheck->isChecked() || rowlabelsCheck->isChecked()) {
            TarrayD x = newVector(N), y = newVector(N);
            for (int i = 1; i <= N; ++i) {
                x[i] = cca::siteScore(result, i, a, type2);
                y[i] = cca::siteScore(result, i, b, type2);
            }
            // The first entry of the drawing order is taken to be the dots; it is removed below
            // when only labels are ticked.
            OrdinationOverlays o = kit::OverlayChecks{ellipseCheck, convexCheck, mstCheck,
                                                      rowlabelsCheck, grouplabelsCheck}
                                       .overlays();
            o.labelColor = claBlack;
            // Row labels without the dots.
            if (!rowCheck->isChecked()) o.order.erase(o.order.begin());
            plotordination(g, x, y, *arr, o);
        }
        if (triplotCheck->isChecked()) {
            const double amp = triplotSpin->value();
            for (int c = 1; c <= M; ++c) {
                // The amplitude stretches every arrow alike, keeping directions and relative
                // lengths: correlations 0.8 and -0.5 with amplitude 2 end at (1.6, -1.0). The
                // scaling type does not affect them.
                const double tx = amp * result.Cor[c][a], ty = amp * result.Cor[c][b];
                addline(g, 1, claGreen, 0, 0, tx, ty, TStrokeDash::Solid);
                addtext(g, 1, claBlue, tx, ty, arr->colnames.value(c - 1), true);
            }
        }
    }
    // Scaling comes after everything is added, so that the arrows and overlays can count towards
    // the ranges, and empty ranges are widened before the graph is shown.
    autoscale(g, true, true);
    widenemptyranges(g);
    scatter.show();
}
