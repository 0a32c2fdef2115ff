/*
 * Takes the selected table and shows its richness report. execute refuses fewer than two columns,
 * since the estimators divide by m - 1, and calls hold.keep() only after the last refusal. The
 * dimensions must be stored before compute, which reads them with arr.
 */
#include "analyses/diversity/quadratUnit.h"

#include <QTabWidget>

#include "analyses/diversity/quadratCalc.h"
#include "platform/htmltext.h"

TquadratForm::TquadratForm(QWidget* owner) : TbaseForm(owner, "Quadrat richness", QSize(430, 300)) {
    setObjectName("TquadratForm");
    richnessText = addReportPage("Quadrat richness", "TMSFMXHTMLText1");
    pageTabs->setTabBarAutoHide(true);
}

TquadratForm::~TquadratForm() = default;

void TquadratForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numcolumns < 2) return refuse("At least two columns (samples) required");
    hold.keep();
    n = arr->numrows;
    m = arr->numcolumns;
    compute();
    show();
}

void TquadratForm::compute() {
    if (!arr) return;
    richnessText->setText(quadrat::quadratReport(quadrat::quadrat(arr->arr, n, m)));
}
