#include "analyses/multivariate/similarityUnit.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "analyses/multivariate/similarityCalc.h"
#include "analyses/multivariate/similarityReport.h"
#include "core/sizelimits.h"
#include "main/mixeddistUnit.h"
#include "platform/resultgrid.h"

TsimilarityForm::TsimilarityForm(QWidget* owner)
    : TbaseForm(owner, "Similarity and distance indices", QSize(575, 360)) {
    simGrid = addTablePage("Matrix", "simGrid");
    simGrid->setDefaultColumnWidth(68);
    // The grid is the window's only result: no tab to choose.
    TabControl1->setTabBarAutoHide(true);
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
    const std::vector<QStringList> cells = similarity::similarityCells(r, arr->rownames.mid(0, M));
    simGrid->BeginUpdate();
    simGrid->resetGrid(M + 1, M + 1);
    for (int c = 0; c <= M; ++c)
        for (int row = 0; row <= M; ++row) simGrid->setCells(c, row, cells[std::size_t(c)][row]);
    simGrid->EndUpdate();
}
