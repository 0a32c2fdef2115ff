/*
 * Runs a multiple regression on the selected columns and shows it on two pages. execute() takes
 * and checks the selection, fills its missing values and calls compute(), which fits and fills the
 * pages; the window is shown only if that did not fail.
 */
#include "analyses/fitting/linmultipleUnit.h"

#include <QHBoxLayout>

#include "analyses/fitting/linmultipleReport.h"
#include "core/descriptive.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TlinmultipleForm::TlinmultipleForm(QWidget* owner)
    : TbaseForm(owner, "Multiple linear regression (1 dependent, n independent)") {
    setObjectName("TlinmultipleForm");
    stat_HTMLText = addReportPage("Statistics", "stat_HTMLText");
    QWidget* statsPage = stat_HTMLText->parentWidget();
    statsPage->setObjectName("TabItemStats");
    addDetachButton(addPageBottomPanel(statsPage), statsPage, "detachButton");
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->parentWidget()->setObjectName("TabItemNumbers");
    numbersGrid->setDefaultColumnWidth(85);
}

TlinmultipleForm::~TlinmultipleForm() = default;

void TlinmultipleForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // The fit has p slopes and a constant, numcolumns coefficients in all, so one row more leaves
    // a residual degree of freedom: 3 columns need 4 rows, and 4 - 2 - 1 = 1.
    if (arr->numrows < arr->numcolumns + 1) return refuse("Need more rows than columns");
    hold.keep();
    n = arr->numrows;
    p = arr->numcolumns - 1;
    fillmissing(*arr);
    setStatus(Status::Nothing);
    compute();
    if (!failed()) show();
}

void TlinmultipleForm::compute() {
    const linmultiple::Result r = linmultiple::fit(arr->arr, n, p);
    if (!r.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(r.error);
    }
    setStatus(Status::Computed);
    // Name 0 is the dependent column; mid(1) drops it, so the remaining names line up with
    // coefficients 1..p.
    stat_HTMLText->setText(linmultiple::report(r, arr->colnames.value(0)));
    numbersGrid->fillRows(linmultiple::coefficientRows(r, arr->colnames.mid(1)));
}
