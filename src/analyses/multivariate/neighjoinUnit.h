// The neighbour joining window: the tree of the selected rows from a distance measure, rooted
// on the final branch or on the first row, with a column bootstrap, drawn as a rectangular tree
// growing upward with its branch lengths, and saved as a Nexus file.
#pragma once

#include "analyses/multivariate/neighjoinCalc.h"
#include "core/arrays.h"
#include "graphics/graphUnit.h"
#include "kit/treepage.h"
#include "platform/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TPaintBox;

class TneighjoinForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TneighjoinForm(QWidget* owner);
    ~TneighjoinForm() override;

    void execute() override;

    QComboBox* corrCombo = nullptr;
    QComboBox* rootCombo = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* graphsetButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    TPaintBox* paintBox = nullptr;

    GraphSlot graph;  // the tree's context (graph.grc)
    TmyarrayP data;
    neighjoin::NjTree root;  // the tree of the last successful joining
    int bootn = 0;           // replicates counted into root
    int M = 0, N = 0;

    // One computation and drawing ("Compute").
    void rerun();
    void saveButtonClick();
    void FormResize();

private:
    TreeGraphPage page_;
};

// The tree drawn upward from the root at y = 0 with its branch lengths along y, the leaves at
// x = 1, 2, ... (the child with more leaves first, the right one on a tie), their names rotated,
// and with bootn > 0 the bootstrap percentages at the inner nodes.
void plot_tree(grcontext* grc, neighjoin::NjTree& tree, int bootn, const QStringList& names,
               const TarrayCol& colors);
