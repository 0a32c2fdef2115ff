/*
 * Runs a two-block partial least squares analysis on the selected columns and shows singular
 * values, scores and loadings. execute() asks how many leading columns form block 1, checks the
 * data and calls compute(), which also runs again when another matrix is chosen. compute()
 * replaces result only on success and refills the tables from it; the plots read the same result
 * along with the axis and block choices. The sizes M, p1 and p2 set by execute() must match
 * result, because the plots and tables use them as loop bounds.
 */
#include "analyses/multivariate/plsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/reportkit.h"
#include "core/resampling.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

namespace {

// The block whose scores an axis of the scatter plot shows.
enum class Block { First, Second };
constexpr int blockCount = 2;
// The names follow the order of the enumerators of Block, with index 0 for First; a change to one
// needs the same change to the other.
constexpr const char* blockNames[blockCount] = {"Block 1", "Block 2"};

// Gives the block number plsScore() expects, which takes 1 as the first block and anything else as
// the second.
int blockNumber(Block b) {
    return b == Block::First ? 1 : 2;
}

}  // namespace

TplsForm::TplsForm(QWidget* owner)
    : TbaseForm(owner, "Two-block Partial Least Squares", QSize(541, 409)) {
    setObjectName("TplsForm");
    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(100);
    QVBoxLayout* p4 = addPageSidePanel(summaryGrid->parentWidget());
    p4->parentWidget()->setObjectName("Panel4");
    addLabel(p4, "Matrix", true);
    matrixCombo = addOptionList(p4, "matrixCombo", pls::matrixNames, pls::Matrix::Covariance,
                                [this] { compute(); });
    sqcovarLabel = addValueLabel(p4, "Squared covar %:", "sqcovarLabel", true);

    scatter.attach(*this, addGraphPage("Scatter plot", "PaintBox1", "graphsetButton", QString(),
                                       QSize(381, 346)));
    scatter.page.options->setObjectName("Panel2");
    QVBoxLayout* o = scatter.page.optionsLayout;
    // The options can be changed before there is an analysis, so a redraw waits for the Computed
    // status.
    const auto replot = [this] {
        if (computed()) columnsplot();
    };
    addLabel(o, "X axis:", true);
    xaxisCombo = addCombo(o, "xaxisCombo", {}, 0, replot);
    // The blocks start out different, so the first plot sets the scores of block 1 against those
    // of block 2, the pair whose covariance the analysis maximises. Choosing the same block twice
    // shows the rows within that block.
    xblockCombo = addOptionList(o, "xblockCombo", blockNames, Block::First, replot);
    addLabel(o, "Y axis:", true);
    yaxisCombo = addCombo(o, "yaxisCombo", {}, 0, replot);
    axes = {xaxisCombo, yaxisCombo};
    yblockCombo = addOptionList(o, "yblockCombo", blockNames, Block::Second, replot);
    ellipseCheck = addCheck(o, "ellipseCheck", "95% ellipses", false, replot);
    convexCheck = addCheck(o, "convexCheck", "Convex hulls", false, replot);
    mstCheck = addCheck(o, "mstCheck", "Min. spanning tree", false, replot);
    labelsCheck = addCheck(o, "labelsCheck", "Row labels", false, replot);
    biplotCheck = addCheck(o, "biplotCheck", "Biplot", false, replot);

    scoresGrid = addTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setDefaultColumnWidth(80);

    loadingsGraph.attach(*this, addGraphPage("Loadings plot", "PaintBox2", "graphsetButton2",
                                             QString(), QSize(381, 346)));
    loadingsGraph.page.options->setObjectName("Panel3");
    QVBoxLayout* o3 = loadingsGraph.page.optionsLayout;
    const kit::RadioGroup block = kit::addRadioGroup(
        o3, "Block", {{"block1Radio", "1"}, {"block2Radio", "2"}}, 0, QString(),
        [this] {
            if (computed()) plotLoadings();
        },
        Qt::Horizontal, 0);
    block1Radio = block.buttons[0];
    block2Radio = block.buttons[1];
    addLabel(o3, "Axis:", true);
    axisCombo = addCombo(o3, "axisCombo", {}, 0, [this] {
        if (computed()) plotLoadings();
    });

    loadingsGrid = addTablePage("Loadings", "TMSFMXGrid2");
    loadingsGrid->setDefaultColumnWidth(80);
}

TplsForm::~TplsForm() = default;

void TplsForm::execute() {
    // Clearing the status first means that after a cancelled prompt or refused data the option
    // handlers find nothing computed and draw nothing.
    setStatus(Status::Nothing);
    SelectionHold hold(arrorg);
    if (!takeArray(arrorg)) return;
    QString text;
    if (!InputQuery("Partial Least Squares", "Variables in first block:", text) ||
        text.trimmed().isEmpty())
        return;
    int typed = 0;
    if (QString error; !readIntegerCount(text, typed, error)) return refuse(error);
    p1 = typed;
    N = arrorg->numcolumns;
    // Block 2 is whatever remains: 5 columns with 2 typed leave 3. Typing 4 leaves 1, and a number
    // above N leaves a negative count; the test on p2 below refuses both.
    p2 = N - p1;
    M = arrorg->numrows;
    if (N < 4 || M < 4 || p1 < 2 || p2 < 2)
        return refuse("At least 4 rows and 2+2 columns required");
    // Missing cells would enter the cross-covariances with their code value.
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            if (arrorg->arr[i][j] == missing) return refuse("Missing values not supported");
    hold.keep();
    compute();
    // The lists offer at most 6 axes, and no more than the smaller block has variables: blocks of
    // 3 and 8 give 3, blocks of 10 and 9 give 6. The tables are not cut at 6 and show all pmin
    // axes.
    const int k = std::min(std::min(p1, p2), 6);
    axes.fill(k, "Axis ", 1);
    kit::fillAxisList(axisCombo, k, QString());
    // compute() may have refused the data, for instance a constant column under Correlation, and
    // then there is nothing to plot.
    if (computed()) {
        columnsplot();
        plotLoadings();
    }
    show();
}

// Also called by the matrix list, possibly before any data were taken, hence the test on arrorg.
// On failure it returns before touching result or the tables, so an earlier analysis stays whole.
void TplsForm::compute() {
    if (!arrorg) return;
    pls::PlsResult r = pls::pls(arrorg->arr, M, p1, p2, comboValue<pls::Matrix>(matrixCombo));
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return;
    }
    result = std::move(r);
    QList<QStringList> rows{{"Axis", "Sing.val.", "% covar"}};
    for (int i = 1; i <= result.pmin; ++i)
        rows << QStringList{QString::number(i), report::num(result.D[i], 5),
                            report::num(result.percent[i], 5)};
    summaryGrid->fillRows(rows);
    sqcovarLabel->setText(report::num(result.sqcovar, 5));
    setStatus(Status::Computed);
    // On the first run execute() fills the axis lists only after this call, so they are still
    // empty here and it draws the plots itself. Later, when another matrix is chosen, the plots
    // are redrawn from here.
    if (xaxisCombo->count() > 0) {
        columnsplot();
        plotLoadings();
    }
    fillscores();
    filloadings();
}

void TplsForm::columnsplot() {
    if (!computed()) return;
    scatter.start();
    grcontext* g = scatter.grc.get();
    g->axes = true;
    updatescale(g);
    const int ax = axes.xAxis();
    const int ay = axes.yAxis();
    const int bx = blockNumber(comboValue<Block>(xblockCombo));
    const int by = blockNumber(comboValue<Block>(yblockCombo));
    TarrayD x = newVector(M), y = newVector(M);
    // Scores are not stored in the result: each is the row's centred or standardised values
    // weighted by the loadings of the chosen axis.
    for (int i = 1; i <= M; ++i) {
        x[i] = pls::plsScore(result, bx, i, ax);
        y[i] = pls::plsScore(result, by, i, ay);
    }
    OrdinationOverlays o =
        kit::OverlayChecks{ellipseCheck, convexCheck, mstCheck, labelsCheck, nullptr}.overlays();
    o.labelColor = claBlack;
    // Sets the order of the layers explicitly instead of leaving the default of
    // OrdinationOverlays.
    o.order = {OrdinationLayer::Points, OrdinationLayer::Mst, OrdinationLayer::Labels,
               OrdinationLayer::Ellipses, OrdinationLayer::Hulls};
    plotordination(g, x, y, *arrorg, o);
    autoscale(g, true, true);
    scatter.show();
}

void TplsForm::plotLoadings() {
    if (!computed()) return;
    if (loadingsGraph.start()) loadingsGraph.grc->centerAx = true;
    grcontext* g = loadingsGraph.grc.get();
    g->axes = true;
    updatescale(g);
    const int a = kit::chosenAxis(axisCombo);
    const bool first = block1Radio->isChecked();
    // The number of bars is the number of variables in the chosen block, not the number of axes.
    const int n = first ? p1 : p2;
    TarrayD h = newVector(n);
    for (int i = 1; i <= n; ++i) h[i] = first ? result.F1[i][a] : result.F2[i][a];
    g->xlabels = true;
    g->xlabelstrings = true;
    // The name list counts from 0 while variables count from 1: with p1 = 3 and p2 = 2, mid(3, 2)
    // takes entries 3 and 4, the names of variables 4 and 5.
    g->xlabelstringlist = first ? arrorg->colnames.mid(0, p1) : arrorg->colnames.mid(p1, p2);
    g->M = n;
    plotbars(g, h, 1, 1.0, 1, claAqua, false);
    autoscale(g, true, true);
    loadingsGraph.show();
}

// Relies on its caller compute() for a valid result, as it does not test the status. Each row
// holds its name, then pmin scores for block 1 and pmin for block 2, in the order of the headings:
// pmin = 2 gives 5 columns.
void TplsForm::fillscores() {
    QStringList head{""};
    for (int a = 1; a <= result.pmin; ++a) head << "B1:Axis " + QString::number(a);
    for (int a = 1; a <= result.pmin; ++a) head << "B2:Axis " + QString::number(a);
    QList<QStringList> rows{head};
    for (int i = 1; i <= M; ++i) {
        // value() gives an empty text when the list has no such entry, so a short list of names
        // leaves blanks.
        QStringList r{arrorg->rownames.value(i - 1)};
        for (int b = 1; b <= 2; ++b)
            for (int a = 1; a <= result.pmin; ++a)
                r << report::num(pls::plsScore(result, b, i, a), 5);
        rows << r;
    }
    scoresGrid->fillRows(rows);
    scoresGrid->setColumnWidths(0, 100);  // the row names
}

void TplsForm::filloadings() {
    QStringList head{""};
    for (int a = 1; a <= result.pmin; ++a) head << "Axis " + QString::number(a);
    QList<QStringList> rows{head};
    // Both blocks share one table, block 1 first, in the column order of the data.
    for (int i = 1; i <= p1 + p2; ++i) {
        QStringList r{arrorg->colnames.value(i - 1)};
        // F2 counts its variables from 1 within block 2: with p1 = 3, column 4 of the data is row
        // 1 of F2. F1 and F2 both have p2 columns, of which only the first pmin are shown.
        for (int a = 1; a <= result.pmin; ++a)
            r << report::num(i <= p1 ? result.F1[i][a] : result.F2[i - p1][a], 4);
        rows << r;
    }
    loadingsGrid->fillRows(rows);
    loadingsGrid->setColumnWidths(0, 100);  // the column names
}
