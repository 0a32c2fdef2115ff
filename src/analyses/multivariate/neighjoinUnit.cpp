/*
 * Builds a neighbour joining tree of the selected rows and draws it upward. execute() checks and
 * stores the selection, then calls rerun(), which the Compute button also uses: it reads the
 * options, has njCompute() join and bootstrap, moves the tree into root and plots it. Saving pairs
 * root with the row names in data, so execute() empties root before it takes another selection.
 */
#include "analyses/multivariate/neighjoinUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/multivariate/treefile.h"
#include "core/colors.h"
#include "core/resampling.h"
#include "core/sizelimits.h"
#include "graphics/graphdendrogram.h"
#include "kit/measurechooser.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"

namespace {

// Draws recursively: node() gets y as the path length from the root and places both subtrees
// before the node itself, whose x comes from theirs. It stores xpos in the tree, which therefore
// can't be const.
struct TreePlot {
    grcontext* grc;
    neighjoin::NjTree& tree;
    int bootn;
    const QStringList& names;
    const TarrayCol& colors;
    int index = 0;

    void node(int k, double y) {
        neighjoin::NjNode& n = tree[k];
        if (n.isLeaf()) {
            n.xpos = ++index;
            // The row number n.index starts at 1: colors is read at that number, names one lower.
            // A row beyond the end of colors is black, one beyond names gets an empty label.
            const TAlphaColor c =
                colors.size() > std::size_t(n.index) ? colors[std::size_t(n.index)] : claBlack;
            addtextrot(grc, 1, c, n.xpos - 0.5, y, names.value(n.index - 1));
            return;
        }
        // The subtree drawn first takes the lower x values: with 3 leaves left and 2 right, the
        // left gets 1 to 3 and the right 4 and 5. A leaf has nodesabove 0, so it goes after an
        // inner sibling.
        if (tree[n.left].nodesabove > tree[n.right].nodesabove) {
            node(n.left, y + n.lbranchlength);
            node(n.right, y + n.rbranchlength);
        } else {
            node(n.right, y + n.rbranchlength);
            node(n.left, y + n.lbranchlength);
        }
        const neighjoin::NjNode& l = tree[n.left];
        const neighjoin::NjNode& r = tree[n.right];
        // Midway between the children, not the mean of the leaves: leaves at 1 and 2 put their
        // node at 1.5, and joining that to a leaf at 3 gives 2.25.
        n.xpos = (l.xpos + r.xpos) / 2;
        adddendrojoin(grc, 1, claBlue, l.xpos, r.xpos, y, y + n.lbranchlength, y + n.rbranchlength);
        if (bootn > 0)
            addtext(grc, 1, claBlack, n.xpos, y, QString::number(neighjoin::bootValue(n, bootn)),
                    true);
    }
};

}  // namespace

void plot_tree(grcontext* grc, neighjoin::NjTree& tree, int bootn, const QStringList& names,
               const TarrayCol& colors) {
    if (tree.empty()) return;
    TreePlot plot{grc, tree, bootn, names, colors};
    plot.node(tree.root, 0);
}

TneighjoinForm::TneighjoinForm(QWidget* owner)
    : TbaseForm(owner, "Neighbour joining clustering", QSize(570, 420)) {
    setObjectName("TneighjoinForm");
    page_ = addTreeGraphPage(*this, QSize(391, 380), 179, graph, [this] { FormResize(); });
    scrollArea = page_.scrollBox;
    paintBox = page_.paintBox;
    graphsetButton = page_.graphsetButton;
    QVBoxLayout* p = page_.panel;
    addLabel(p, "Similarity index", true);
    corrCombo = addCombo(p, "corrCombo", similarityIndexNames(false));
    addLabel(p, "Root", true);
    rootCombo =
        addOptionList(p, "rootCombo", neighjoin::rootingNames, neighjoin::Rooting::FinalBranch);
    addLabel(p, "Boot N:", true);
    bootEdit = addEdit(p, QString(), "bootEdit", "0");
    bootEdit->setAlignment(Qt::AlignRight);
    recomputeButton = addRecomputeButton(
        p, "recomputeButton", [this] { rerun(); }, "Compute");
    saveButton = addButton(p, "saveButton", "Save Nexus", [this] { saveButtonClick(); });
    finishTreePanel(page_);
    addBusyControl(saveButton);
    addProgressBar();
}

TneighjoinForm::~TneighjoinForm() = default;

void TneighjoinForm::execute() {
    if (processing) return;
    root = neighjoin::NjTree();
    bootn = 0;
    SelectionHold hold(data);
    if (!takeArray(data)) return;
    M = data->numrows;
    N = data->numcolumns;
    if (M < 2) return refuse("At least 2 rows required");
    // Each of the M joins searches the remaining pairs: M^3 steps.
    if (const QString why = sizelimits::checkRows(M, sizelimits::neighjoinRows); !why.isEmpty())
        return refuse(why);
    hold.keep();
    rerun();
    if (!failed()) show();
}

void TneighjoinForm::rerun() {
    if (processing || !data) return;
    setStatus(Status::Nothing);
    neighjoin::NjOptions o;
    if (QString error; !readIntegerCount(bootEdit->text(), o.bootn, error)) {
        setStatus(Status::Failed);
        refuse(error);
        return;
    }
    o.index = similarityIndexAt(corrCombo->currentIndex(), false);
    o.rooting = comboValue<neighjoin::Rooting>(rootCombo);
    o.measure = measureOptionsFor(o.index, data->datatypes, this);
    const QString refusal = neighjoin::checkOptions(o, M);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        // With 0 checkOptions() passes at once, so the next Compute isn't refused for the same
        // reason.
        bootEdit->setText("0");
        return;
    }
    if (graph.start()) {
        graph.grc->frame = false;
        graph.grc->axes = false;
    }
    updatescale(graph.grc.get());
    neighjoin::NjResult r;
    {
        // The bootstrap repeats the whole joining: the window shows how far it is.
        Busy busy(*this);
        r = neighjoin::njCompute(*data, o, busy.progress());
        if (!r.error.isEmpty()) refuse(r.error);
    }
    if (r.tree.empty()) {
        // The bitmap keeps the previous picture.
        setStatus(Status::Failed);
        return;
    }
    // A tree kept after a failed replicate is drawn, the window marked failed.
    if (!r.error.isEmpty()) setStatus(Status::Failed);
    // The returns above leave root and bootn alone, so after a refused Compute saving still writes
    // the tree of the last successful joining.
    root = std::move(r.tree);
    bootn = r.bootn;
    plot_tree(graph.grc.get(), root, bootn, data->rownames, data->rowcolors);
    autoscale(graph.grc.get(), false, false);
    // The lower margin is a fixed 0.2 below the root at y = 0, while the upper one is
    // proportional: an end of 1.5 becomes 1.8.
    graph.grc->yscalestart = -0.2;
    graph.grc->xscaleend += 1;
    graph.grc->yscaleend *= 1.2;
    updatescale(graph.grc.get());
    graph.show();
    FormResize();
}

void TneighjoinForm::FormResize() {
    if (!graph.grc) return;
    // At least 9 per row plus 100, so 100 rows take 1000 even in a narrower window; the height
    // just follows the viewport.
    const double w = std::max({double(scrollArea->viewport()->width()), 9.0 * M + 100,
                               leafLabelRoom(graph.grc.get(), M)});
    sizeTreePaintBox(page_, graph.grc.get(), w, scrollArea->viewport()->height());
}

void TneighjoinForm::saveButtonClick() {
    if (root.empty() || !data) return;
    FileDialogRequest request;
    request.title = "Save Nexus";
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    const QString text = treefile::nexusText(treefile::neighjoinNewick(root, data->rownames));
    QString error;
    if (!treefile::writeTreeFile(answer.path, text, error)) refuse(error);
}
