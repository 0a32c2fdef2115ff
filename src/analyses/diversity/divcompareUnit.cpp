/*
 * Compares the diversity of two columns by permutation and shows the result in a grid. execute
 * accepts exactly two non-negative columns and shows the window before compute starts. compute
 * copies the columns, checks their totals, runs the test under a busy guard and fills the grid.
 */
#include "analyses/diversity/divcompareUnit.h"

#include <QTabWidget>

#include "analyses/diversity/divcompareCalc.h"
#include "analyses/diversity/diversityCalc.h"
#include "core/abundance.h"
#include "platform/resultgrid.h"

TdivcompareForm::TdivcompareForm(QWidget* owner)
    : TbaseForm(owner, "Diversity permutation test", QSize(429, 286)) {
    setObjectName("TdivcompareForm");
    divpermGrid = addTablePage("Diversity permutation test", "divpermGrid");
    divpermGrid->setSelectionMode(TGridSelectionMode::None);
    divpermGrid->setDefaultColumnWidth(100);
    divpermGrid->resetGrid(4, 12);
    pageTabs->setTabBarAutoHide(true);
    addProgressBar();
}

TdivcompareForm::~TdivcompareForm() = default;

void TdivcompareForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    if (arr->numcolumns != 2) return refuse("Two columns not selected");
    if (anyNegative(arr->arr, M, 2)) return refuse(negativeValuesMessage);
    hold.keep();
    show();
    compute();
}

void TdivcompareForm::compute() {
    if (processing || !arr) return;
    TarrayD x1 = newVector(M), x2 = newVector(M);
    for (int i = 1; i <= M; ++i) {
        x1[std::size_t(i)] = arr->arr[std::size_t(i)][1];
        x2[std::size_t(i)] = arr->arr[std::size_t(i)][2];
    }
    // Only the check drops zero and missing cells; the test gets the full columns, since it pairs
    // the two samples row by row.
    for (const TarrayD* x : {&x1, &x2}) {
        const QString tooLarge = diversity::sampleError(diversity::positiveCounts(*x));
        if (!tooLarge.isEmpty()) {
            refuse(tooLarge);
            return;
        }
    }
    // Declared outside the block so that the busy guard ends before the grid is filled.
    divcompare::Result r;
    {
        Busy busy(*this);
        // With 9999 tables the smallest p-value is (0 + 1)/(9999 + 1) = 0.0001.
        r = divcompare::divcompare(x1, x2, 9999, busy.progress());
    }
    divpermGrid->fillRows(
        divcompare::divcompareRows(arr->colnames.value(0), arr->colnames.value(1), r));
    if (!r.error.isEmpty()) refuse(r.error);
}
