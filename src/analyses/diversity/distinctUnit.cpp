/*
 * Runs the taxonomic distinctness analysis and shows one row block of results per run. execute
 * takes the selected table, refuses it when it has under two rows, no group column or a negative
 * value, then calls compute and only afterwards shows the window. compute turns the group columns
 * into path weights, derives the sample results from them and fills the grid.
 */
#include "analyses/diversity/distinctUnit.h"

#include <QTabWidget>

#include "analyses/diversity/distinctCalc.h"
#include "core/abundance.h"
#include "platform/resultgrid.h"

TdistinctForm::TdistinctForm(QWidget* owner)
    : TbaseForm(owner, "Taxonomic distinctness with pooled 95% conf.", QSize(488, 201)) {
    setObjectName("TdistinctForm");
    distinctGrid = addTablePage("Taxonomic distinctness", "distinctGrid");
    distinctGrid->setSelectionMode(TGridSelectionMode::None);
    distinctGrid->setDefaultColumnWidth(80);
    distinctGrid->resetGrid(1, 7);
    pageTabs->setTabBarAutoHide(true);
}

TdistinctForm::~TdistinctForm() = default;

void TdistinctForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    levels = arr->numgroups;
    if (M < 2) return refuse("At least 2 rows must be selected");
    if (levels < 1) return refuse("At least one Group column must be included");
    if (anyNegative(arr->arr, M, N)) return refuse(negativeValuesMessage);
    hold.keep();
    compute();
    show();
}

void TdistinctForm::compute() {
    if (!arr) return;
    std::vector<TarrayI> groups;
    for (int g = 1; g <= levels; ++g) groups.push_back(arr->groupnums(g));
    const TarrayDD omega = distinct::pathWeights(groups, M);
    const std::vector<distinct::Sample> samples = distinct::distinct(arr->arr, M, N, omega);
    distinctGrid->fillRows(distinct::distinctRows(arr->colnames.mid(0, N), samples));
    // Dropping the table here means a second compute without a new execute returns at its null
    // check.
    arr.reset();
}
