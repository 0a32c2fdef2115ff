/*
 * Runs a principal coordinates analysis on the selected rows and shows it as a summary, a scatter
 * plot and a score table. execute() takes and checks the selection, then hands over to
 * recompute(), which the button also calls to repeat the analysis with other options on the same
 * data. The finished analysis is kept in result, and the check boxes redraw from it without a new
 * eigenanalysis. Drawing and filling depend on the Computed status, so they do nothing until an
 * analysis has succeeded.
 */
#include "analyses/multivariate/pcoUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/multivariate/pcoReport.h"
#include "core/sizelimits.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/measurechooser.h"
#include "platform/matrixgrid.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

TpcoForm::TpcoForm(QWidget* owner)
    : TbaseForm(owner, "Principal coordinates analysis", QSize(541, 409)) {
    setObjectName("TpcoForm");
    addBusyIndicator();

    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(100);
    QWidget* summaryPage = summaryGrid->parentWidget();
    // The options at the page's right: in one row below the table they would widen the window.
    QVBoxLayout* options = addPageSidePanel(summaryPage, 170);
    addLabel(options, "Similarity index");
    corrCombo = addCombo(options, "corrCombo", similarityIndexNames());
    addLabel(options, "Transformation exponent");
    // Item 1, "c=2", is the starting choice, and exponentAt() also falls back to exponent 2 for an
    // index outside the list.
    exponentCombo = addCombo(options, "exponentCombo", pco::exponentNames(), 1);
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });
    addDetachButton(options, summaryPage, "detachsummaryButton");

    scatter.attach(*this, addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                       "detachscatterButton", QSize(381, 346)));
    QVBoxLayout* plot = scatter.page.optionsLayout;
    axes = kit::addAxisChoice(*this, plot, [this] { columnsplot(); });
    pc1Combo = axes.x;
    pc2Combo = axes.y;
    ellipseCheck = addCheck(plot, "ellipseCheck", "95% ellipses", false, [this] { columnsplot(); });
    convexCheck = addCheck(plot, "convexCheck", "Convex hulls", false, [this] { columnsplot(); });
    mstCheck = addCheck(plot, "mstCheck", "Min. spanning tree", false, [this] { columnsplot(); });
    labelsCheck = addCheck(plot, "labelsCheck", "Row labels", false, [this] { columnsplot(); });
    grouplabelsCheck =
        addCheck(plot, "grouplabelsCheck", "Group labels", false, [this] { columnsplot(); });
    // The scale changes the coordinates themselves, so the score table has to follow the plot; the
    // other boxes affect the plot alone.
    scaleCheck = addCheck(plot, "scaleCheck", "Eigenvalue scale", false, [this] {
        columnsplot();
        fillscores();
    });

    scoresGrid = addMatrixTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setResultTableLook(80);
}

TpcoForm::~TpcoForm() = default;

void TpcoForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    if (M < 2 || N < 2) return refuse("At least 2 rows and 2 columns required");
    // The eigenanalysis of the M x M matrix takes M^3 steps.
    if (const QString why = sizelimits::checkRows(M, sizelimits::pcoRows); !why.isEmpty())
        return refuse(why);
    hold.keep();
    // The old result belongs to the previous selection. Clearing it together with the status keeps
    // the plot and the scores from combining it with the new arr if the coming analysis fails.
    result = pco::PcoResult();
    setStatus(Status::Nothing);
    show();
    recompute();
}

void TpcoForm::recompute() {
    // Pending events are processed during a run, so a second call can arrive before the first has
    // ended.
    if (processing || !arr) return;
    const std::vector<SimilarityIndex> list = similarityIndexList();
    // With nothing selected currentIndex() is -1, which becomes the first measure in the list.
    const int k = std::clamp(corrCombo->currentIndex(), 0, int(list.size()) - 1);
    const int c = pco::exponentAt(exponentCombo->currentIndex());
    const SimilarityIndex index = list[std::size_t(k)];
    const MeasureOptions options = measureOptionsFor(index, arr->datatypes, this);
    pco::PcoResult r;
    {
        // Busy lives only in this block, so it has ended before a failure is shown or the pages
        // are filled.
        Busy busy(*this);
        processMessages();
        // The outcome goes to a local first: result is replaced only once the run is known to have
        // succeeded, so the pages and the data behind them stay in step.
        r = pco::pcoa(*arr, index, c, options, busy.progress());
    }
    // After the measure's message or a zero total the pages keep what they showed.
    if (showFailure(r.error) || r.zeroTotal) return;
    result = std::move(r);
    // The status must be set before the calls below, since columnsplot() and fillscores() return
    // at once without it. The axis lists are filled before the plot, which reads its two axes from
    // them.
    setStatus(Status::Computed);

    summaryGrid->fillColumns(pco::summaryCells(result));
    axes.fill(result.listed, "Coord ");
    columnsplot();
    fillscores();
}

void TpcoForm::fillscores() {
    if (!computed() || !arr) return;
    // With no listed axis the table still has its column of row names, whereas the plot is left
    // undrawn.
    scoresGrid->setTableOf(pco::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

void TpcoForm::columnsplot() {
    if (!computed() || !arr || result.listed < 1) return;
    // These settings are made only when start() returns true; on other redraws they are left as
    // they stand.
    if (scatter.start()) {
        scatter.grc->axes = true;
        scatter.grc->centerAx = true;
        scatter.grc->frame = false;
    }
    grcontext* g = scatter.grc.get();
    updatescale(g);
    // Axis numbers count from 1 and serve both as the label and as the column of result.v that is
    // read.
    const int a = axes.xAxis();
    const int b = axes.yAxis();
    g->xlabeltext = "Coordinate " + QString::number(a);
    g->ylabeltext = "Coordinate " + QString::number(b);
    const bool scale = scaleCheck->isChecked();
    const TarrayD x = pco::axisCoordinates(result, a, scale);
    const TarrayD y = pco::axisCoordinates(result, b, scale);
    const OrdinationOverlays o =
        kit::OverlayChecks{ellipseCheck, convexCheck, mstCheck, labelsCheck, grouplabelsCheck}
            .overlays();
    plotordination(g, x, y, *arr, o);
    autoscale(g, true, true);
    scatter.show();
}
