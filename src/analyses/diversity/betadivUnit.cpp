/*
 * Runs the window: execute takes the selection, checks its size, clears missing cells, then fills
 * the summary and the pairwise grid from the same stored array. Choosing another index reruns only
 * the pairwise step, which reads the array and sizes that execute left behind.
 */
#include "analyses/diversity/betadivUnit.h"

#include <QComboBox>
#include <algorithm>
#include <numeric>

#include "analyses/diversity/betadivCalc.h"
#include "analyses/diversity/betadivReport.h"
#include "core/sizelimits.h"
#include "kit/pairwisetable.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TbetadivForm::TbetadivForm(QWidget* owner) : TbaseForm(owner, "Beta diversity", QSize(541, 409)) {
    setObjectName("TbetadivForm");
    summaryText = addReportPage("Summary", "TMSFMXHTMLText1");
    TabItemSummary = summaryText->parentWidget();
    TabItemSummary->setObjectName("TabItemSummary");
    pairwiseGrid = addTablePage("Pairwise comparisons", "TMSFMXGrid1");
    pairwiseGrid->setSelectionMode(TGridSelectionMode::None);
    pairwiseGrid->setDefaultColumnWidth(80);
    TabItemPairwise = pairwiseGrid->parentWidget();
    TabItemPairwise->setObjectName("TabItemPairwise");
    // The list of indices lies on the grid, over its header row.
    indexCombo = addComboOverGrid(
        pairwiseGrid, "indexCombo", betadiv::indexNames(), 0, [this] { pairwise(); }, QPoint(16, 8),
        140);
}

TbetadivForm::~TbetadivForm() = default;

void TbetadivForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    N = arr->numrows;
    M = arr->numcolumns;
    // Two samples are the least that give a turnover, and they keep the k - 1 divisors of the
    // indices above 0.
    if (M < 2) return refuse("Need at least two columns (samples)");
    if (const QString why = sizelimits::checkRows(M, sizelimits::tableRows, "columns");
        !why.isEmpty())
        return refuse(why);
    // Reached only after both size checks have passed, so a refused selection is never marked as
    // kept.
    hold.keep();
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= M; ++j)
            if (isMissing(arr->arr[std::size_t(i)][std::size_t(j)]))
                arr->arr[std::size_t(i)][std::size_t(j)] = 0;
    compute();
    pairwise();
    show();
}

void TbetadivForm::compute() {
    if (!arr) return;
    // Column numbers 1..M in table order; the global turnover indices follow that order.
    std::vector<int> all(static_cast<std::size_t>(M));
    std::iota(all.begin(), all.end(), 1);
    summaryText->setText(betadiv::betadivReport(betadiv::betaIndices(arr->arr, N, all)));
}

void TbetadivForm::pairwise() {
    // The combo box exists from the constructor on, so this can be called before a selection is
    // held.
    if (!arr) return;
    const betadiv::Index index = comboValue<betadiv::Index>(indexCombo);
    pairwiseGrid->fillRows(betadiv::pairwiseRows(arr->arr, N, arr->colnames.mid(0, M), index));
}
