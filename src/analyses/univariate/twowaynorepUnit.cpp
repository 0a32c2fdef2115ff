/*
 * Runs the analysis for the selected table and shows its report. execute checks the selection,
 * hands it to norepanova and fills the page only when no error comes back.
 */
#include "analyses/univariate/twowaynorepUnit.h"

#include <QTabWidget>

#include "analyses/univariate/twowaynorepReport.h"
#include "platform/htmltext.h"

TtwowaynorepForm::TtwowaynorepForm(QWidget* owner)
    : TbaseForm(owner, "Two-way ANOVA without replication", QSize(541, 295)) {
    setObjectName("TtwowaynorepForm");
    anova_HTMLText = addReportPage("Two-way ANOVA without replication", "anova_HTMLText");
    // The window holds the report alone.
    pageTabs->setTabBarAutoHide(true);
}

TtwowaynorepForm::~TtwowaynorepForm() = default;

void TtwowaynorepForm::execute() {
    // The selection is needed only here: it goes when execute returns.
    TmyarrayP arr;
    if (!takeArray(arr)) return;
    const int r = arr->numrows, c = arr->numcolumns;
    // With one row or one column the error term would have 0 degrees of freedom.
    if (c < 2 || r < 2) return refuse("At least 2 rows and 2 columns required");
    // The sums take every cell as a number, so the whole table is searched for the missing marker
    // first.
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j)
            if (arr->arr[i][j] == missing) return refuse("Missing values not supported");
    const twowaynorep::NorepResult t = twowaynorep::norepanova(arr->arr, r, c);
    if (!t.error.isEmpty()) return refuse(t.error);
    anova_HTMLText->setText(twowaynorep::norepReport(t));
    show();
}
