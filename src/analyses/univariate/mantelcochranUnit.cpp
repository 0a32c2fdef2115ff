/*
 * Accepts only a selection that can be cut into two-row, two-column tables without missing values,
 * then shows the report computed from it.
 */
#include "analyses/univariate/mantelcochranUnit.h"

#include <QTabWidget>

#include "analyses/univariate/riskoddsReport.h"
#include "platform/htmltext.h"

TmantelcochranForm::TmantelcochranForm(QWidget* owner)
    : TbaseForm(owner, "Mantel-Cochran-Haenszel test") {
    setObjectName("TmantelcochranForm");
    reportText = addReportPage("Mantel-Cochran-Haenszel test", "TMSFMXHTMLText1");
    pageTabs->setTabBarAutoHide(true);
}

void TmantelcochranForm::execute() {
    TmyarrayP arr;
    if (!takeArray(arr)) return;
    // Each table takes two rows: 6 rows make three tables, while 5 rows or none are refused.
    if (arr->numcolumns != 2 || arr->numrows % 2 != 0 || arr->numrows == 0)
        return refuse("Two columns, and even number of rows required");
    // Runs after the shape check, which guarantees that column 2 exists.
    for (int i = 1; i <= arr->numrows; ++i)
        for (int j = 1; j <= 2; ++j)
            if (arr->arr[i][j] == missing) return refuse("Missing values not supported");
    reportText->setText(
        riskodds::mantelcochranReport(riskodds::mantelcochran(arr->arr, arr->numrows)));
    show();
}
