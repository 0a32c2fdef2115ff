#include "analyses/fitting/linmultipleUnit.h"

#include <QHBoxLayout>

#include "analyses/fitting/linmultipleReport.h"
#include "core/descriptive.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TlinmultipleForm::TlinmultipleForm(QWidget* owner)
    : TbaseForm(owner, "Multiple linear regression (1 dependent, n independent)") {
    setObjectName("TlinmultipleForm");
    stat_HTMLText = addReportPage("Statistics", "stat_HTMLText");
    QWidget* statsPage = stat_HTMLText->parentWidget();
    statsPage->setObjectName("TabItemStats");
    addDetachButton(addPageBottomPanel(statsPage), statsPage, "detachButton");
    TMSFMXGrid1 = addTablePage("Numbers", "TMSFMXGrid1");
    TMSFMXGrid1->parentWidget()->setObjectName("TabItemNumbers");
    TMSFMXGrid1->setDefaultColumnWidth(85);
}

TlinmultipleForm::~TlinmultipleForm() = default;

void TlinmultipleForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < arr->numcolumns + 1) return refuse("Need more rows than columns");
    hold.keep();
    n = arr->numrows;
    p = arr->numcolumns - 1;
    fillmissing(*arr);
    error = 0;
    compute();
    if (error == 0) show();
}

void TlinmultipleForm::compute() {
    const linmultiple::Result r = linmultiple::fit(arr->arr, n, p);
    if (!r.ok) {
        MessageDlg(r.error, mtError, mbOK);
        error = 1;
        return;
    }
    stat_HTMLText->setText(linmultiple::report(r, arr->colnames.value(0)));
    TMSFMXGrid1->fillRows(linmultiple::coefficientRows(r, arr->colnames.mid(1)));
}
