// The hierarchical clustering window: the row tree of the selection (UPGMA, single linkage or
// Ward's method on a similarity index), drawn as a dendrogram hanging from the leaf names, or
// two-way with the column tree and the data matrix in tree order; the column bootstrap, the
// cophenetic correlation and the row tree saved as a Nexus file.
#pragma once

#include "analyses/multivariate/clusterCalc.h"
#include "core/arrays.h"
#include "graphics/graphUnit.h"
#include "kit/treepage.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TPaintBox;

class TclusterForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TclusterForm(QWidget* owner);
    ~TclusterForm() override;

    void execute() override;

    // ---- Controls ----
    QComboBox* algoCombo = nullptr;
    QComboBox* corrCombo = nullptr;
    QCheckBox* twowayCheck = nullptr;
    QCheckBox* constrainCheck = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    QLabel* cophLabel1 = nullptr;
    QLabel* cophLabel2 = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* graphsetButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    TPaintBox* paintBox = nullptr;

    // ---- State ----
    GraphSlot graph;                // the dendrogram's context (graph.grc)
    TmyarrayP data;                 // the selection
    cluster::ClusterResult result;  // the trees of the last computation
    int M = 0, N = 0;
    double maxrlabelwidth = 0, matrixwidth = 0;  // pixels (two-way)

    // One computation and drawing from the current options ("Compute").
    void dendroplot();
    void recomputeButtonClick() { dendroplot(); }
    // The row tree as a Nexus file, through the save dialog.
    void saveButtonClick();
    // The paint box's size from the scroll box and the drawing.
    void FormResize();

private:
    TreeGraphPage page_;
    // The options the controls set; for the mixed measure it first asks its questions in a
    // window owned by this one, so it is a step of its own before computing.
    cluster::ClusterOptions askOptions();
    void startgraph(bool twoway, bool distance);
};

// ---- The drawings (on the tree's leftx and rightx) ----

// Leaf positions 1, 2, ... left to right; a join's bar runs between the middles of its
// children's bars.
void set_tree_xpos(cluster::ClusterTree& tree);
// The one-way dendrogram: joins in blue (bootstrap percentages at the joins when bootn > 0),
// leaves on the top edge with their names as top labels. names[k - 1] and colors[k] belong to
// object k.
void plotpage(grcontext* grc, cluster::ClusterTree& tree, double leaflevel, int bootn,
              const QStringList& names, const TarrayCol& colors);
// The two-way picture: the row tree, the rotated row names, the data matrix in tree order, the
// column names and the column tree on its side. The trees' levels are rescaled to 0..M. Returns
// the widest column label and the matrix width (pixels).
struct TwoWayWidths {
    double maxrlabelwidth = 0;
    double matrixwidth = 0;
};
TwoWayWidths plotpagetwoway(grcontext* grc, cluster::ClusterTree& rows,
                            cluster::ClusterTree& columns, const Tmyarray& data);
