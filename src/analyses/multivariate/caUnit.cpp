/*
 * Runs a correspondence analysis on the selected array and shows it as a summary, a scatter plot
 * and two score grids. execute prepares the array by filling missing cells, then compute runs the
 * analysis, stores the result and fills the pages. Later changes of the options do not repeat the
 * decomposition: columnsplot and fillgrid derive their scores anew from the stored result. Both of
 * them return at once unless a result is computed and arr is held, so the status must be set
 * before they are called.
 */
#include "analyses/multivariate/caUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/multivariate/caReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/graphkit.h"
#include "platform/matrixgrid.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

// Cells still missing after fillmissing belong to a column without any known value: it holds
// no abundance.
void zeroEmptyColumns(TarrayDD& a) {
    for (TarrayD& row : a)
        for (double& v : row)
            if (v == missing) v = 0.0;
}

}  // namespace

TcorrespondForm::TcorrespondForm(QWidget* owner)
    : TbaseForm(owner, "Correspondence analysis", QSize(541, 420)) {
    setObjectName("TcorrespondForm");
    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(120);

    const GraphPage g = addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                     "detachsummaryButton", QSize(381, 346));
    scatter.attach(*this, g);
    paintBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachsummaryButton = g.detachButton;
    QVBoxLayout* p = g.optionsLayout;
    // Fourteen controls in the window's height: the column is packed closer than the default.
    p->setSpacing(3);
    // Shared by the axis lists and the check boxes, which affect the plot alone.
    const auto replot = [this] { columnsplot(); };
    axes = kit::addAxisChoice(*this, p, replot);
    pc1Combo = axes.x;
    pc2Combo = axes.y;
    addLabel(p, "Biplot scaling:");
    // The scaling changes the scores themselves, so the grids are refilled along with the plot.
    scaleCombo =
        addOptionList(p, "scaleCombo", ca::scalingNames, ca::Scaling::RowPrincipal, [this] {
            columnsplot();
            fillgrid();
        });
    rowsCheck = addCheck(p, "rowsCheck", "Plot rows", true, replot);
    columnsCheck = addCheck(p, "columnsCheck", "Plot columns", true, replot);
    labelsCheck = addCheck(p, "labelsCheck", "Labels", true, replot);
    grouplabelsCheck = addCheck(p, "grouplabelsCheck", "Group labels", false, replot);
    convexCheck = addCheck(p, "convexCheck", "Convex hulls (rows)", false, replot);
    ellipseCheck = addCheck(p, "ellipseCheck", "95% ellipses (rows)", false, replot);
    // Graph settings and Detach tab go below the options.
    keepGraphButtonsLast(g);

    rowScoresGrid = addMatrixTablePage("Row scores", "TMSFMXGrid1");
    rowScoresGrid->setResultTableLook(80);
    columnScoresGrid = addMatrixTablePage("Column scores", "TMSFMXGrid2");
    columnScoresGrid->setResultTableLook(80);
    pageTabs->setCurrentWidget(g.page);
    addBusyIndicator();
}

TcorrespondForm::~TcorrespondForm() = default;

void TcorrespondForm::execute() {
    if (processing) return;
    setStatus(Status::Nothing);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // The order matters: fillmissing needs the missing code still in place to find the cells, and
    // only what it could not fill may become 0.
    fillmissing(*arr);
    zeroEmptyColumns(arr->arr);
    M = arr->numrows;
    N = arr->numcolumns;
    // The smallest table accepted, 3 by 3, has it = 3 and therefore two axes, enough for a scatter
    // plot.
    if (N < 3 || M < 3) return refuse("At least 3 rows and 3 columns required");
    hold.keep();
    it = std::min(M, N);
    // compute has already shown the reason. Dropping arr also makes columnsplot and fillgrid do
    // nothing.
    if (!compute()) {
        setStatus(Status::Failed);
        hide();
        arr.reset();
    }
}

bool TcorrespondForm::compute() {
    // Held locally until it proves usable, so that a failure or a table without inertia does not
    // overwrite the stored result.
    ca::Result r;
    {
        Busy busy(*this);
        r = ca::correspond(arr->arr, M, N);
    }
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return false;
    }
    show();
    // No inertia, no axes: the pages keep what they showed and the options wait for a table
    // with inertia.
    if (r.zeroInertia) return true;
    result = std::move(r);
    summaryGrid->fillRows(ca::summaryTable(result));
    // Only axes with an eigenvalue of at least 1e-30 are offered for the plot, while the summary
    // and the score grids have all it - 1. The lists must be filled before columnsplot reads the
    // chosen axes from them.
    axes.fill(result.listed);
    setStatus(Status::Computed);
    columnsplot();
    fillgrid();
    return true;
}

ca::Scaling TcorrespondForm::scaling() const {
    return comboValue<ca::Scaling>(scaleCombo);
}

void TcorrespondForm::fillgrid() {
    if (!computed() || !arr) return;
    rowScoresGrid->setTableOf(ca::rowScoreTable(result, arr->rownames, scaling()));
    columnScoresGrid->setTableOf(ca::columnScoreTable(result, arr->colnames, scaling()));
}

void TcorrespondForm::columnsplot() {
    if (!computed() || !arr) return;
    // These settings are applied only when start() returns true; other redraws leave them as they
    // are in grc.
    if (scatter.start()) {
        scatter.grc->axes = true;
        scatter.grc->centerAx = true;
        scatter.grc->frame = false;
    }
    grcontext* g = scatter.grc.get();
    const int a = axes.xAxis();
    const int b = axes.yAxis();
    updatescale(g);
    // With no axis listed (next to no inertia) the plot stays empty.
    if (a >= 1 && b >= 1) {
        // Rows and columns must be scored in the same scaling to form a joint plot: one set is in
        // principal coordinates, the other in standard ones.
        const ca::Scaling s = scaling();
        const TarrayD x = ca::rowScores(result, a, s);
        const TarrayD y = ca::rowScores(result, b, s);
        const bool labels = labelsCheck->isChecked();
        OrdinationOverlays o =
            kit::OverlayChecks{ellipseCheck, convexCheck, nullptr, labelsCheck, grouplabelsCheck}
                .overlays();
        o.labelColor = claBlack;
        // The group overlays are drawn with or without the rows' points.
        o.order = {OrdinationLayer::Hulls, OrdinationLayer::Ellipses, OrdinationLayer::GroupLabels};
        if (rowsCheck->isChecked())
            o.order.insert(o.order.begin(), {OrdinationLayer::Points, OrdinationLayer::Labels});
        plotordination(g, x, y, *arr, o);
        // The columns are drawn in blue after the rows, whose labels are black. The Labels box
        // governs the names of both sets, but the hulls and ellipses come from the row scores
        // alone.
        if (columnsCheck->isChecked()) {
            const TarrayD cx = ca::columnScores(result, a, s);
            const TarrayD cy = ca::columnScores(result, b, s);
            plotxydots(g, cx, cy, claBlue, false);
            plotlabelsoffset(g, cx, cy, claBlue, arr->colnames, 0, labels, false);
        }
    }
    // Runs after both sets are plotted, and for an empty plot too. The ranges are fitted first, so
    // that one left without width can then be widened before the plot is shown.
    autoscale(g, true, true);
    widenemptyranges(g);
    scatter.show();
}
