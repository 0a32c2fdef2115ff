/*
 * Runs the two diversity tests on two selected columns and puts the result on the report page.
 * execute goes through its refusals in order and computes only after the last one, so a refused
 * selection never reaches setText.
 */
#include "analyses/diversity/divttestUnit.h"

#include <QTabWidget>

#include "analyses/diversity/divttestCalc.h"
#include "analyses/diversity/divttestReport.h"
#include "core/abundance.h"
#include "platform/htmltext.h"

TdivttestForm::TdivttestForm(QWidget* owner)
    : TbaseForm(owner, "Diversity t tests", QSize(430, 377)) {
    setObjectName("TdivttestForm");
    ttestText = addReportPage("Diversity t tests", "TMSFMXHTMLText1");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
}

TdivttestForm::~TdivttestForm() = default;

void TdivttestForm::execute() {
    TcolumnsP columns;
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 2 || columns->columnlist.size() != 2)
        return refuse("Two columns not selected");
    // The size test above is what makes both dereferences valid.
    const Tcolumn& c1 = *columns->columnlist[0];
    const Tcolumn& c2 = *columns->columnlist[1];
    if (c1.n < 3 || c2.n < 3) return refuse("At least three values must be given");
    if (anyNegative(c1.vec, c1.nall) || anyNegative(c2.vec, c2.nall))
        return refuse(negativeValuesMessage);
    // sampleDiversity divides by the sum of the counts and by its square, so the totals are tested
    // before the calculation.
    if (tinyTotal(c1.vec, c1.nall) || tinyTotal(c2.vec, c2.nall)) return refuse(tinyCountsMessage);
    const divttest::Result r = divttest::divttests(c1.vec, c2.vec);
    ttestText->setText(divttest::divttestReport(c1.name, c2.name, r));
    show();
}
