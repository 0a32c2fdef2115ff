/*
 * Builds the window, copies the selection into a matrix indexed by column first, runs the analysis
 * on it and shows the outcome in two grids and a scatter plot. execute() fills dcarr and its
 * counts; after that the detrending box and the segment count go through recompute(), which
 * analyses the same matrix again. The other check boxes only redraw. The grids, eigenvalue labels
 * and plot read the member result, which compute() replaces only when the data could be read.
 */
#include "analyses/multivariate/dcaUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analyses/multivariate/dcaReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

// The label is created without a parent; adding it to the grid of the eigenvalue panel hands it
// over to that panel.
QLabel* boldItalic(const QString& text) {
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    f.setItalic(true);
    l->setFont(f);
    return l;
}

// The points of the rows (or columns) that have scores, with what the builders draw for them.
struct PlotPoints {
    // The vectors start with an unused entry 0, so the first push_back lands at index 1, while the
    // string lists begin at 0.
    TarrayD x{0.0}, y{0.0};
    QStringList names, symbols;
    TarrayCol colors{0};
    TarrayI groups{0};
};

}  // namespace

TdetrendForm::TdetrendForm(QWidget* owner)
    : TbaseForm(owner, "Detrended correspondence analysis", QSize(550, 430)) {
    setObjectName("TdetrendForm");
    const GraphPage g = addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                     "detachscatterButton", QSize(381, 346));
    scatter.attach(*this, g);
    paintBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachscatterButton = g.detachButton;
    QVBoxLayout* p = g.optionsLayout;
    // The options and the eigenvalue table in the window's height: the column is packed closer
    // than the default.
    p->setSpacing(3);
    const auto replot = [this] { columnsplot(); };
    detrendCheck = addCheck(p, "detrendCheck", "Detrending", true, [this] { recompute(); });
    segmentsLabel = addLabel(p, "Segments");
    segmentsLabel->setObjectName("Label1");
    MKSpin = addSpin(p, "MKSpin", 2, 99, 26, [this] { recompute(); });
    kit::besideCaption(p, segmentsLabel, MKSpin);

    auto* eigen = new QWidget(g.options);
    eigen->setObjectName("eigenvaluePanel");
    auto* grid = new QGridLayout(eigen);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(0);
    grid->addWidget(boldItalic("Axis"), 0, 0);
    grid->addWidget(boldItalic("Eigenvalue"), 0, 1);
    QLabel** labels[4] = {&e1Label, &e2Label, &e3Label, &e4Label};
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(new QLabel(QString::number(k + 1)), k + 1, 0);
        *labels[k] = new QLabel("0");
        (*labels[k])->setObjectName(QString("e%1Label").arg(k + 1));
        grid->addWidget(*labels[k], k + 1, 1);
    }
    TbaseForm::placeInPanel(p, eigen);

    axisCheck = addCheck(p, "axisCheck", "Axes 2+3", false, replot);
    rowsCheck = addCheck(p, "rowsCheck", "Plot rows", true, replot);
    columnsCheck = addCheck(p, "columnsCheck", "Plot columns", true, replot);
    labelsCheck = addCheck(p, "labelsCheck", "Labels", true, replot);
    grouplabelsCheck = addCheck(p, "grouplabelsCheck", "Group labels", false, replot);
    convexCheck = addCheck(p, "convexCheck", "Convex hulls (rows)", false, replot);
    ellipseCheck = addCheck(p, "ellipseCheck", "95% ellipses (rows)", false, replot);
    // Graph settings and Detach tab go below the options.
    keepGraphButtonsLast(g);

    rowScoresGrid = addTablePage("Row scores", "TMSFMXGrid1");
    rowScoresGrid->setDefaultColumnWidth(120);
    columnScoresGrid = addTablePage("Column scores", "TMSFMXGrid2");
    columnScoresGrid->setDefaultColumnWidth(120);
    addBusyIndicator();
}

TdetrendForm::~TdetrendForm() = default;

void TdetrendForm::execute() {
    if (processing) return;
    setStatus(Status::Nothing);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // Has to come before the loop that writes zeros: after it no cell would be missing any more
    // and the column means would not be filled in.
    fillmissing(*arr);
    // A column without any known value has no abundance.
    for (TarrayD& row : arr->arr)
        for (double& v : row)
            if (v == missing) v = 0.0;
    if (arr->numcolumns < 2 || arr->numrows < 4)
        return refuse("At least 4 rows and 2 columns required");
    hold.keep();
    show();
    dcaM = arr->numcolumns;
    dcaN = arr->numrows;
    // The selection is stored by row and the engine reads by column, so the indices are swapped
    // here. Recomputations work from this copy and do not read the selection's values again.
    dcarr = newMatrix(dcaM, dcaN);
    for (int i = 1; i <= dcaN; ++i)
        for (int j = 1; j <= dcaM; ++j) dcarr[j][i] = arr->arr[i][j];
    if (!compute()) {
        setStatus(Status::Failed);
        hide();
        arr.reset();
        return;
    }
    setStatus(Status::Computed);
    columnsplot();
}

// Does nothing before there is a result, when dcarr may still be empty. The return value of
// compute() can be ignored here, since after a failure result is unchanged and the redraw shows
// the earlier axes.
void TdetrendForm::recompute() {
    if (!computed() || processing) return;
    compute();
    columnsplot();
}

bool TdetrendForm::compute() {
    const bool detrending = detrendCheck->isChecked();
    ira = detrending ? 0 : 1;
    segmentsLabel->setEnabled(detrending);
    MKSpin->setEnabled(detrending);
    dca::Options o;
    o.detrending = detrending;
    o.segments = MKSpin->value();
    dca::Result r;
    {
        // The inner block ends the life of the busy object as soon as decorana() returns, before
        // messages are shown and labels change.
        Busy busy(*this, {detrendCheck, MKSpin});
        r = dca::decorana(dcarr, dcaM, dcaN, o, busy.progress());
    }
    // Data that could not be read leave the previous results on show; an axis that failed
    // leaves the axes before it.
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return false;
    }
    if (!r.axisError.isEmpty()) refuse(r.axisError);
    result = std::move(r);
    mk = result.mk;
    QLabel* labels[4] = {e1Label, e2Label, e3Label, e4Label};
    // All four labels are rewritten, so an axis that this run did not reach shows 0 instead of its
    // previous value.
    for (int k = 1; k <= 4; ++k) labels[k - 1]->setText(dca::eigenvalueText(result, k));
    fillgrid();
    return true;
}

void TdetrendForm::fillgrid() {
    // Entry 0 of rowScored is unused, so 30 rows need 31 entries; a result of another size does
    // not belong to the current table and fills nothing.
    if (!arr || result.rowScored.size() != std::size_t(dcaN) + 1) return;
    rowScoresGrid->fillRows(dca::rowScoreTable(result, arr->rownames));
    columnScoresGrid->fillRows(dca::columnScoreTable(result, arr->colnames));
}

void TdetrendForm::columnsplot() {
    if (!computed() || !arr) return;
    if (scatter.start()) scatter.grc->axes = true;
    grcontext* g = scatter.grc.get();
    updatescale(g);
    const bool second = axisCheck->isChecked();
    g->xlabeltext = second ? "Axis 2" : "Axis 1";
    g->ylabeltext = second ? "Axis 3" : "Axis 2";
    // Both axes move up by one together, and the titles above have to follow the same choice:
    // unchecked plots score vectors 1 and 2, checked 2 and 3.
    const int kx = second ? 2 : 1, ky = second ? 3 : 2;
    const bool labels = labelsCheck->isChecked();

    // Rows and columns without any positive value took no part and have no point.
    if (columnsCheck->isChecked()) {
        PlotPoints c;
        for (int j = 1; j <= dcaM; ++j) {
            if (!result.columnScored[std::size_t(j)]) continue;
            c.x.push_back(result.iy[std::size_t(kx)][std::size_t(j)]);
            c.y.push_back(result.iy[std::size_t(ky)][std::size_t(j)]);
            c.names << arr->colnames.value(j - 1);
        }
        plotxydots(g, c.x, c.y, claBlue, false);
        plotlabelsoffset(g, c.x, c.y, claBlue, c.names, 0, labels, false);
    }
    if (rowsCheck->isChecked()) {
        PlotPoints r;
        for (int i = 1; i <= dcaN; ++i) {
            if (!result.rowScored[std::size_t(i)]) continue;
            r.x.push_back(result.ix[std::size_t(kx)][std::size_t(i)]);
            r.y.push_back(result.ix[std::size_t(ky)][std::size_t(i)]);
            r.names << arr->rownames.value(i - 1);
            // String lists count from 0, the colour and group vectors from 1. All of them grow
            // only for scored rows, so entries stay matched with their points when a row is
            // skipped.
            r.symbols << arr->rowsymbols.value(i - 1);
            r.colors.push_back(arr->rowcolors[std::size_t(i)]);
            r.groups.push_back(arr->group1nums[std::size_t(i)]);
        }
        OrdinationOverlays o =
            kit::OverlayChecks{ellipseCheck, convexCheck, nullptr, labelsCheck, grouplabelsCheck}
                .overlays();
        o.labelColor = claBlack;
        o.order = {OrdinationLayer::Points, OrdinationLayer::Labels, OrdinationLayer::Ellipses,
                   OrdinationLayer::Hulls, OrdinationLayer::GroupLabels};
        plotordination(g, r.x, r.y,
                       {r.names, r.symbols, r.colors, r.groups, arr->numgroups1, arr->group1names},
                       o);
    }
    // Scaling waits until columns and rows are both in the graph, so that the ranges cover them
    // together; empty ranges are dealt with after that, once the ranges are known.
    autoscale(g, true, true);
    widenemptyranges(g);
    scatter.show();
}
