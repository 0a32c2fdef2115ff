/*
 * Passes the selection to the intraclass computation and puts the resulting report on the page
 * made in the constructor; a result with an error message goes to refuse instead.
 */
#include "analyses/univariate/intraclassUnit.h"

#include <QTabWidget>

#include "analyses/univariate/intraclassReport.h"
#include "platform/htmltext.h"

TintraclassForm::TintraclassForm(QWidget* owner) : TbaseForm(owner, "Intraclass correlation") {
    setObjectName("TintraclassForm");
    anova_HTMLText = addReportPage("ICC", "anova_HTMLText");
    pageTabs->setTabBarAutoHide(true);
}

TintraclassForm::~TintraclassForm() = default;

void TintraclassForm::execute() {
    TmyarrayP arr;
    if (!takeArray(arr)) return;
    const intraclass::IccResult r =
        intraclass::coefficients(arr->arr, arr->numrows, arr->numcolumns);
    // The report is built from r alone, so the values can be released here, before either outcome.
    arr.reset();
    if (!r.error.isEmpty()) return refuse(r.error);
    anova_HTMLText->setText(intraclass::intraclassReport(r));
    show();
}
