/*
 * Drives the clustering window from the selection to the picture and the saved tree. execute takes
 * and checks the data, then dendroplot reads the controls, runs the calculation and hands the
 * trees to plotpage or plotpagetwoway. Both first place the nodes with set_tree_xpos, whose
 * positions the recursive join drawers read. The two-way picture shares one coordinate system
 * between its parts, and its pixel widths go back to the form, where FormResize sizes the paint
 * box from them. The result and status left by dendroplot also decide whether saveButtonClick
 * writes a file.
 */
#include "analyses/multivariate/clusterUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/multivariate/clusterReport.h"
#include "analyses/multivariate/treefile.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/sizelimits.h"
#include "graphics/graphdendrogram.h"
#include "kit/measurechooser.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"

namespace {

// Every join, parent before children and left before right: its three lines.
void plotjoins(grcontext* grc, const cluster::ClusterTree& t, int k, int bootn) {
    const cluster::ClusterNode& n = t[k];
    if (n.isLeaf()) return;
    adddendrojoin(grc, 1, claBlue, n.leftx, n.rightx, n.level, t[n.left].level, t[n.right].level);
    // The test also keeps a zero count away from bootValue, which divides by bootn; the two-way
    // picture passes 0.
    if (bootn > 0)
        addtext(grc, 1, claBlack, (n.leftx + n.rightx) / 2, n.level,
                QString::number(cluster::bootValue(n, bootn)), true);
    plotjoins(grc, t, n.left, bootn);
    plotjoins(grc, t, n.right, bootn);
}

// The column tree on its side, right of the column labels: the level runs along x from the
// leaves at M + b to the root at 2M + b, the leaves' positions along y above the matrix.
void plotree_r(grcontext* grc, const cluster::ClusterTree& t, int k, int M, double b) {
    const cluster::ClusterNode& n = t[k];
    if (n.isLeaf()) return;
    // Expects levels already rescaled to 0..M by scaleLevels. With M = 10 and b = 3, a leaf at
    // level 10 lands at x = 13 and the root at level 0 at x = 23.
    const double x = 2.0 * M + b - n.level;
    // The same offset M + 10 places the column labels and the matrix cells, so leaf c stays level
    // with its own line of the matrix; change them together.
    const double yl = M + n.leftx + 10, yr = M + n.rightx + 10;
    addline(grc, 1, claBlue, x, yl, x, yr);
    addline(grc, 1, claBlue, x, yl, 2.0 * M + b - t[n.left].level, yl);
    addline(grc, 1, claBlue, x, yr, 2.0 * M + b - t[n.right].level, yr);
    plotree_r(grc, t, n.left, M, b);
    plotree_r(grc, t, n.right, M, b);
}

// Every level of a tree rescaled so that the lowest becomes 0 and the highest M.
void scaleLevels(cluster::ClusterTree& t, int M) {
    double lo = noBestYet, hi = -noBestYet;
    for (const cluster::ClusterNode& n : t.nodes) {
        lo = std::min(lo, n.level);
        hi = std::max(hi, n.level);
    }
    // With M = 4, levels -8, -2 and 0 give the factor 0.5 and become 0, 3 and 4. When all levels
    // are equal the factor 1 avoids a division by zero and every level becomes 0.
    const double factor = hi != lo ? M / (hi - lo) : 1.0;
    for (cluster::ClusterNode& n : t.nodes) n.level = (n.level - lo) * factor;
}

}  // namespace

void set_tree_xpos(cluster::ClusterTree& tree) {
    if (tree.empty()) return;
    int clevel = 1;
    // Leaves get their positions left to right; nodes stand after their children, but the
    // positions of the leaves follow the drawing order, so walk the tree.
    const std::vector<int> order = leafOrder(tree);
    for (int k = 0; k < tree.leafCount; ++k) {
        // leafOrder returns object numbers from 1, while object k is node k - 1.
        cluster::ClusterNode& leaf = tree[order[std::size_t(k)] - 1];
        leaf.leftx = leaf.rightx = clevel++;
    }
    // One forward pass is enough: internal nodes are stored in the order they were made, so both
    // children already have their positions.
    for (cluster::ClusterNode& n : tree.nodes) {
        if (n.isLeaf()) continue;
        const cluster::ClusterNode& l = tree[n.left];
        const cluster::ClusterNode& r = tree[n.right];
        // With leaves at 1, 2 and 3, the join of the first two spans 1 to 2, and its join with the
        // third spans 1.5 to 3.
        n.leftx = (l.leftx + l.rightx) / 2;
        n.rightx = (r.leftx + r.rightx) / 2;
    }
}

void plotpage(grcontext* grc, cluster::ClusterTree& tree, double leaflevel, int bootn,
              const QStringList& names, const TarrayCol& colors) {
    const int M = tree.leafCount;
    set_tree_xpos(tree);
    cleargraph(grc);
    plotjoins(grc, tree, tree.root, bootn);
    autoscale(grc, true, true);
    // These limits replace those of autoscale, so they must come after it. Leaves stand at 1..M,
    // which leaves one unit free on either side.
    grc->xscalestart = 0;
    grc->xscaleend = M + 1;
    grc->yscaleend = leaflevel;
    updatescale(grc);
    int clevel = 1;
    for (int indx : cluster::leafOrder(tree))
        addtoplabel(grc, clevel++, M, 10,
                    colors.size() > std::size_t(indx) ? colors[std::size_t(indx)] : claBlack,
                    names.value(indx - 1));
}

TwoWayWidths plotpagetwoway(grcontext* grc, cluster::ClusterTree& rowTree,
                            cluster::ClusterTree& columnTree, const Tmyarray& data) {
    TwoWayWidths widths;
    const int M = data.numrows, N = data.numcolumns;
    // Positions are set before the trees are copied, so that the rescaled copies carry them too.
    set_tree_xpos(rowTree);
    set_tree_xpos(columnTree);
    // The drawing rescales copies: the trees keep their levels for the tree file.
    cluster::ClusterTree rows = rowTree, columns = columnTree;
    scaleLevels(rows, M);
    // The column tree is scaled to M, not N, because plotree_r gives its levels M units along x.
    scaleLevels(columns, M);

    cleargraph(grc);
    plotjoins(grc, rows, rows.root, 0);
    // Both lists map a drawing position to an object number: entry c - 1 is the row or column
    // shown at place c.
    const std::vector<int> qpermut = cluster::leafOrder(rows);
    const std::vector<int> rpermut = leafOrder(columns);
    for (int c = 1; c <= M; ++c) {
        const int r = qpermut[std::size_t(c - 1)];
        addtextrot(
            grc, 2,
            data.rowcolors.size() > std::size_t(r) ? data.rowcolors[std::size_t(r)] : claBlack, c,
            M + 1, data.rownames.value(r - 1));
    }
    autoscale(grc, false, false);
    for (int c = 1; c <= N; ++c) {
        const QString name = data.colnames.value(rpermut[std::size_t(c - 1)] - 1);
        addtext(grc, 2, claBlack, M + 1, M + c + 10.5, name, true);
        widths.maxrlabelwidth = std::max(widths.maxrlabelwidth, graphtextwidth(grc, name));
    }
    autoscale(grc, false, false);
    // Turns the widest label from pixels into x units and adds one unit of space: 60 pixels at 20
    // per unit give b = 4. It needs the scale from the autoscale above, and the column tree can
    // only be placed once b is known.
    const double b = grc->scalex > 0 ? widths.maxrlabelwidth / grc->scalex + 1 : 1;
    plotree_r(grc, columns, columns.root, M, b);
    double widest = 0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            // The matrix is drawn transposed: data rows run along x under their names, data
            // columns go up y beside their labels. Both indices pass through the leaf orders, so
            // each cell meets its two leaves.
            const QString text =
                cluster::matrixCellText(data.arr[std::size_t(qpermut[std::size_t(i - 1)])]
                                                [std::size_t(rpermut[std::size_t(j - 1)])]);
            addtext(grc, 2, claBlack, i - 0.2, M + 10 + j + 0.5, text, true);
            widest = std::max(widest, graphtextwidth(grc, text));
        }
    // M cells as wide as the longest text plus 4 pixels: 10 rows with a widest text of 30 give
    // 340.
    widths.matrixwidth = M * (widest + 4);
    autoscale(grc, false, false);
    grc->xscaleend += 1;
    grc->yscalestart = -1;
    updatescale(grc);
    return widths;
}

TclusterForm::TclusterForm(QWidget* owner)
    : TbaseForm(owner, "Hierarchical clustering", QSize(570, 420)) {
    setObjectName("TclusterForm");
    addProgressBar();
    page_ = addTreeGraphPage(*this, QSize(391, 380), 179, graph, [this] { FormResize(); });
    scrollArea = page_.scrollBox;
    paintBox = page_.paintBox;
    graphsetButton = page_.graphsetButton;
    QVBoxLayout* p = page_.panel;
    addLabel(p, "Algorithm", true);
    algoCombo =
        addOptionList(p, "algoCombo", cluster::algorithmNames, cluster::Algorithm::PairedGroup);
    addLabel(p, "Similarity index", true);
    // The entries follow measureList, and askOptions turns the chosen position back into a measure
    // through the same list.
    corrCombo = addCombo(p, "corrCombo", similarityIndexNames(cluster::measureList()));
    twowayCheck = addCheck(p, "twowayCheck", "Two-way");
    constrainCheck = addCheck(p, "constrainCheck", "Constrained");
    addLabel(p, "Boot N:", true);
    bootEdit = addEdit(p, QString(), "bootEdit", "0");
    bootEdit->setAlignment(Qt::AlignRight);
    recomputeButton = addRecomputeButton(
        p, "recomputeButton", [this] { recomputeButtonClick(); }, "Compute");
    cophLabel1 = addLabel(p, "Cophen. corr.:", true);
    cophLabel1->setObjectName("cophLabel1");
    cophLabel2 = addLabel(p, QString());
    cophLabel2->setObjectName("cophLabel2");
    saveButton = addButton(p, "saveButton", "Save Nexus", [this] { saveButtonClick(); });
    finishTreePanel(page_);
}

TclusterForm::~TclusterForm() = default;

cluster::ClusterOptions TclusterForm::askOptions() {
    cluster::ClusterOptions o;
    o.algorithm = comboValue<cluster::Algorithm>(algoCombo);
    const std::vector<SimilarityIndex> list = cluster::measureList();
    const int k = corrCombo->currentIndex();
    // A combo box without a selection has index -1, which falls back to Euclidean.
    o.index = k >= 0 && k < int(list.size()) ? list[std::size_t(k)] : SimilarityIndex::Euclidean;
    o.twoway = twowayCheck->isChecked();
    o.constrained = constrainCheck->isChecked();
    if (data) o.measure = measureOptionsFor(o.index, data->datatypes, this);
    return o;
}

void TclusterForm::execute() {
    if (processing) return;
    result = cluster::ClusterResult();
    setStatus(Status::Nothing);
    SelectionHold hold(data);
    if (!takeArray(data)) return;
    M = data->numrows;
    N = data->numcolumns;
    if (M < 2) return refuse("At least 2 rows required");
    // The rows' similarity matrix and the link matrix are M x M.
    if (const QString why = sizelimits::checkRows(M, sizelimits::clusterRows); !why.isEmpty())
        return refuse(why);
    // Reached only when the selection has passed the row checks; the returns above leave without
    // it.
    hold.keep();
    dendroplot();
    if (computed()) show();
}

void TclusterForm::startgraph(bool twoway, bool distance) {
    if (graph.start()) {
        graph.grc->frame = false;
        graph.grc->nohorizaxis = true;
    }
    graph.grc->axes = !twoway;
    if (twoway) {
        graph.grc->ylabeltext.clear();
    } else {
        // Distance levels are negated distances, so the axis shows them without their sign: level
        // -3 reads 3.
        graph.grc->absolutey = distance;
        graph.grc->ylabeltext = distance ? "Distance" : "Similarity";
    }
    updatescale(graph.grc.get());
}

void TclusterForm::dendroplot() {
    if (processing || !data) return;
    // Until a new computation succeeds, this status makes saveButtonClick do nothing, even if a
    // check below returns early.
    setStatus(Status::Nothing);
    cluster::ClusterOptions o = askOptions();
    QString error;
    if (!readIntegerCount(bootEdit->text(), o.bootn, error)) {
        refuse(error);
        return;
    }
    const cluster::OptionCheck check = checkOptions(o, M, N);
    if (!check.notice.isEmpty()) refuse(check.notice);
    // The outcome is kept rather than acted on at once, so that the controls are corrected even
    // when the computation stops.
    const bool stopped = showFailure(check.error);
    if (check.resetBoot) bootEdit->setText("0");
    if (check.uncheckTwoway) twowayCheck->setChecked(false);
    if (stopped) return;
    o.bootn = check.bootn;

    const bool ward = o.algorithm == cluster::Algorithm::Ward;
    corrCombo->setEnabled(!(ward || N == 1));
    if (ward) {
        corrCombo->setCurrentIndex(0);
        o.index = SimilarityIndex::Euclidean;
    }
    result = cluster::ClusterResult();
    // Comes after Ward's method has forced the Euclidean index, since the index decides how the
    // axis reads.
    startgraph(o.twoway, cluster::isDistanceLevel(o.index));
    // By design every clustering sets the run-time generator's seed to 5, though it draws
    // nothing from it (its bootstrap draws from ran1): the later users of that generator in the
    // same run (k-means starts, seriation) continue from this seed.
    rtlRandSeed(5);
    {
        // The block ends busy's lifetime before messages are shown and the trees drawn.
        Busy busy(*this);
        result = cluster::clusterCompute(*data, o, busy.progress());
    }
    if (!result.error.isEmpty()) refuse(result.error);
    setStatus(result.error.isEmpty() ? Status::Computed : Status::Failed);
    // A tree kept after a failed replicate is drawn too.
    if (!result.rows.empty() && !o.twoway) {
        plotpage(graph.grc.get(), result.rows, result.leaflevel, result.bootn, data->rownames,
                 data->rowcolors);
        cophLabel2->setText(cluster::copheneticText(result.cophenetic));
        cophLabel1->setVisible(true);
        cophLabel2->setVisible(true);
    } else if (!result.rows.empty()) {
        cophLabel1->setVisible(false);
        cophLabel2->setVisible(false);
        const TwoWayWidths w = plotpagetwoway(graph.grc.get(), result.rows, result.columns, *data);
        // FormResize below reads these widths, so they must be stored before it runs.
        maxrlabelwidth = w.maxrlabelwidth;
        matrixwidth = w.matrixwidth;
    } else {
        cleargraph(graph.grc.get());
    }
    graph.show();
    FormResize();
}

void TclusterForm::FormResize() {
    if (!graph.grc) return;
    double w = scrollArea->viewport()->width();
    double h = scrollArea->viewport()->height();
    // A column tree exists only after a two-way computation, so it tells which layout is on
    // screen.
    if (!result.columns.empty()) {
        // The picture has two stretches of M units along x, the matrix under the row tree and the
        // column tree, hence twice matrixwidth. The labels between them take their own width plus
        // the one unit (scalex) that plotpagetwoway adds to b.
        if (w < 2 * matrixwidth + graph.grc->scalex + maxrlabelwidth + 50)
            w = std::trunc(graph.grc->scalex) + 2 * matrixwidth + maxrlabelwidth + 50;
        // 24 pixels for each column line plus 100: 20 columns need at least 580.
        h = std::max(h, 24.0 * N + 100);
    } else {
        // Takes the largest of the visible width, 9 pixels per leaf plus 100, and the room the
        // leaf labels need; 100 leaves ask for at least 1000.
        w = std::max({w, 9.0 * M + 100, leafLabelRoom(graph.grc.get(), M)});
    }
    sizeTreePaintBox(page_, graph.grc.get(), w, h);
}

void TclusterForm::saveButtonClick() {
    // A tree kept after a failed replicate is drawn but has the status Failed, so it is not saved.
    if (!computed() || result.rows.empty() || !data) return;
    FileDialogRequest request;
    request.title = "Save Nexus";
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    const QString text =
        treefile::nexusText(treefile::clusterNewick(result.rows, data->rownames, result.bootn));
    QString error;
    if (!treefile::writeTreeFile(answer.path, text, error)) refuse(error);
}
