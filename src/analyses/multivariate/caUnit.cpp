#include "analyses/multivariate/caUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/multivariate/caReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "kit/graphkit.h"
#include "platform/dialogs.h"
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
    const auto replot = [this] { columnsplot(); };
    addLabel(p, "X axis:");
    pc1Combo = addCombo(p, "pc1Combo", {}, -1, replot);
    addLabel(p, "Y axis:");
    pc2Combo = addCombo(p, "pc2Combo", {}, -1, replot);
    addLabel(p, "Biplot scaling:");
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
    fillmissing(*arr);
    zeroEmptyColumns(arr->arr);
    M = arr->numrows;
    N = arr->numcolumns;
    if (N < 3 || M < 3) return refuse("At least 3 rows and 3 columns required");
    hold.keep();
    it = std::min(M, N);
    if (!compute()) {
        setStatus(Status::Failed);
        hide();
        arr.reset();
    }
}

bool TcorrespondForm::compute() {
    ca::Result r;
    {
        Busy busy(*this);
        r = ca::correspond(arr->arr, M, N);
    }
    if (!r.error.isEmpty()) {
        MessageDlg(r.error, mtError, mbOK);
        return false;
    }
    if (r.svdFailed) {  // the decomposition showed its own box
        return false;
    }
    // A table without inertia has nothing to show: the pages stay as they were.
    if (r.zeroInertia) {
        MessageDlg("No axes: every row has the same proportions (the total inertia is 0)", mtError,
                   mbOK);
        return false;
    }
    show();
    result = std::move(r);
    summaryGrid->fillRows(ca::summaryTable(result));
    fillaxislists();
    setStatus(Status::Computed);
    columnsplot();
    fillgrid();
    return true;
}

void TcorrespondForm::fillaxislists() {
    const QSignalBlocker b1(pc1Combo), b2(pc2Combo);
    pc1Combo->clear();
    pc2Combo->clear();
    for (int k = 1; k <= result.listed; ++k) {
        pc1Combo->addItem("Axis " + QString::number(k));
        pc2Combo->addItem("Axis " + QString::number(k));
    }
    if (result.listed == 0) return;
    pc1Combo->setCurrentIndex(0);
    pc2Combo->setCurrentIndex(result.listed > 1 ? 1 : 0);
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
    if (scatter.start()) {
        scatter.grc->axes = true;
        scatter.grc->centerAx = true;
        scatter.grc->frame = false;
    }
    grcontext* g = scatter.grc.get();
    const int a = pc1Combo->currentIndex() + 1;
    const int b = pc2Combo->currentIndex() + 1;
    updatescale(g);
    // With no axis listed (next to no inertia) the plot stays empty.
    if (a >= 1 && b >= 1) {
        const ca::Scaling s = scaling();
        const TarrayD x = ca::rowScores(result, a, s);
        const TarrayD y = ca::rowScores(result, b, s);
        const bool labels = labelsCheck->isChecked();
        if (rowsCheck->isChecked()) {
            plotxysymbols(g, x, y, 1, arr->rowsymbols, arr->rowcolors, false);
            plotlabels(g, x, y, claBlack, arr->rownames, labels, false);
        }
        if (convexCheck->isChecked())
            plotconvexhulls(g, x, y, arr->group1nums, arr->numgroups1, arr->rowcolors, false);
        if (ellipseCheck->isChecked())
            plotellipses(g, x, y, arr->group1nums, arr->rowcolors, false);
        if (grouplabelsCheck->isChecked())
            plotgrouplabels(g, x, y, arr->group1nums, arr->group1names, false);
        if (columnsCheck->isChecked()) {
            const TarrayD cx = ca::columnScores(result, a, s);
            const TarrayD cy = ca::columnScores(result, b, s);
            plotxydots(g, cx, cy, claBlue, false);
            plotlabelsoffset(g, cx, cy, claBlue, arr->colnames, 0, labels, false);
        }
    }
    autoscale(g, true, true);
    widenemptyranges(g);
    scatter.show();
}
