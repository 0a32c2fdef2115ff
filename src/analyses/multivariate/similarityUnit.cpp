#include "analyses/multivariate/similarityUnit.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "analyses/multivariate/similarityCalc.h"
#include "analyses/multivariate/similarityReport.h"
#include "core/sizelimits.h"
#include "kit/measurechooser.h"
#include "platform/matrixgrid.h"

TsimilarityForm::TsimilarityForm(QWidget* owner)
    : TbaseForm(owner, "Similarity and distance indices", QSize(575, 360)) {
    simGrid = addMatrixTablePage("Matrix", "simGrid");
    simGrid->setResultTableLook(68);
    // The grid is the window's only result: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    QVBoxLayout* side = sidePanel(170);
    addLabel(side, "Similarity or distance index");
    corrCombo = addCombo(side, "corrCombo", similarity::measureNames(), 0, [this] { recompute(); });
}

void TsimilarityForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    if (M < 2) return refuse("At least 2 rows required");
    // The table shows all M x M values.
    if (const QString why = sizelimits::checkRows(M, sizelimits::tableRows); !why.isEmpty())
        return refuse(why);
    hold.keep();
    show();
    recompute();
}

void TsimilarityForm::recompute() {
    if (!arr) return;
    const auto& list = similarity::measureList();
    const int k = std::clamp(corrCombo->currentIndex(), 0, int(list.size()) - 1);
    const SimilarityIndex index = list[std::size_t(k)];
    const similarity::SimilarityResult r =
        similarity::similarityMatrix(*arr, index, measureOptionsFor(index, arr->datatypes, this));
    showFailure(r.error);
    // After a failure the grid keeps the row names and shows no values.
    simGrid->setTableOf(similarity::similarityTable(r, arr->rownames.mid(0, M)));
}
