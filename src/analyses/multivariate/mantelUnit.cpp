/*
 * Runs the Mantel window, where taking a selection and computing are separate steps. The first
 * only splits the rows into blocks and enables the third measure if there is a third block; the
 * button then builds the distance matrices, reads the permutation count and runs the test on the
 * kept blocks.
 */
#include "analyses/multivariate/mantelUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/multivariate/mantelReport.h"
#include "core/resampling.h"
#include "kit/measurechooser.h"
#include "platform/htmltext.h"

TmantelForm::TmantelForm(QWidget* owner) : TbaseForm(owner, "Mantel test") {
    setObjectName("TmantelForm");
    // The permutations of large matrices take seconds: they run busy, with progress.
    addProgressBar();
    mantelText = addReportPage("Mantel test", "TMSFMXHTMLText1");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Similarity index 1", true);
    corrCombo1 = addCombo(side, "corrCombo1", similarityIndexNames(mantel::measureList(1)));
    addLabel(side, "Similarity index 2", true);
    corrCombo2 = addCombo(side, "corrCombo2", similarityIndexNames(mantel::measureList(2)));
    index3Label = addLabel(side, "Similarity index 3", true);
    index3Label->setObjectName("Label2");
    index3Label->setEnabled(false);
    corrCombo3 = addCombo(side, "corrCombo3", similarityIndexNames(mantel::measureList(3)));
    corrCombo3->setEnabled(false);
    addLabel(side, "Permutation N:", true);
    NEdit = addCountEdit(side, QString(), "NEdit");
    recomputeButton = addRecomputeButton(
        side, "recomputeButton", [this] { compute(); }, "Compute");
}

TmantelForm::~TmantelForm() = default;

void TmantelForm::execute() {
    // Neither this method nor compute starts while processing is set, so the blocks are not
    // replaced under a running test.
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    mantel::Blocks b = mantel::splitBlocks(*arr);
    if (!b.error.isEmpty()) return refuse(b.error);
    hold.keep();
    blocks = std::move(b);
    index3Label->setEnabled(blocks.count == 3);
    corrCombo3->setEnabled(blocks.count == 3);
    show();
}

void TmantelForm::compute() {
    // The block count is 0 until a selection has been split without error, then 2 or 3.
    if (processing || !arr || blocks.count < 2) return;
    SimilarityIndex index[4] = {SimilarityIndex::Euclidean, SimilarityIndex::Euclidean,
                                SimilarityIndex::Euclidean, SimilarityIndex::Euclidean};
    QComboBox* combos[4] = {nullptr, corrCombo1, corrCombo2, corrCombo3};
    for (int k = 1; k <= 3; ++k) {
        // The position is looked up in the list that filled this combo: block 3 has no Tamura, so
        // the same position can mean another measure there. The clamp turns -1, no current item,
        // into the first entry. With two blocks the third choice is read but unused, as matrices
        // stops at the block count.
        const std::vector<SimilarityIndex> list = mantel::measureList(k);
        index[k] =
            list[std::size_t(std::clamp(combos[k]->currentIndex(), 0, int(list.size()) - 1))];
    }
    // The matrices first: a failing measure speaks before a count that is no integer.
    mantel::Matrices m;
    {
        // The busy state covers only the computation and ends with this scope, before a refusal or
        // the reading of the count.
        Busy busy(*this);
        m = mantel::matrices(blocks, index, [this, &index](int k) {
            return measureOptionsFor(index[k], arr->datatypes, this);
        });
    }
    if (!m.error.isEmpty()) return refuse(m.error);
    int P = 0;
    if (!readCount(NEdit, readPermutationCountFromZero, P)) return;
    mantel::MantelResult r;
    {
        Busy busy(*this);
        r = mantel::permutationTest(m, P, busy.progress());
    }
    mantelText->setText(mantel::mantelReport(r));
}
