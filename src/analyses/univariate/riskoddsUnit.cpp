/*
 * Takes the selected table, checks it and shows its report. Each refusal returns before the report
 * is set or the window shown, so riskodds receives only a complete 2 x 2 table.
 */
#include "analyses/univariate/riskoddsUnit.h"

#include <QTabWidget>

#include "analyses/univariate/riskoddsReport.h"
#include "platform/htmltext.h"

TriskoddsForm::TriskoddsForm(QWidget* owner) : TbaseForm(owner, "Risk/odds") {
    setObjectName("TriskoddsForm");
    reportText = addReportPage("Risk/odds", "TMSFMXHTMLText1");
    pageTabs->setTabBarAutoHide(true);
}

void TriskoddsForm::execute() {
    TmyarrayP arr;
    if (!takeArray(arr)) return;
    if (arr->numrows != 2 || arr->numcolumns != 2)
        return refuse("Exactly 2 rows and 2 columns required");
    const TarrayDD& x = arr->arr;
    // The missing marker compares equal to itself like an ordinary number, so it must be caught
    // before the sums below would absorb it.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            if (x[i][j] == missing)
                return refuse("Missing values not allowed for risk/odds analysis");
    if (x[1][1] + x[1][2] <= 0 || x[2][1] + x[2][2] <= 0)
        return refuse("All-zero rows not allowed");
    // An empty column would make the pooled proportion 0 or 1 and its standard error 0.
    if (x[1][1] + x[2][1] == 0 || x[1][2] + x[2][2] == 0)
        return refuse("All-zero columns not allowed");
    reportText->setText(
        riskodds::riskoddsReport(riskodds::riskodds(x[1][1], x[1][2], x[2][1], x[2][2])));
    show();
}
