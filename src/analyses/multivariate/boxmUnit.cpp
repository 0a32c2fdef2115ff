/*
 * Takes the selected array, checks it and shows the Box's M report in a window. execute refuses
 * unusable selections before compute runs the test, which then either clears the text on an error
 * or writes the report.
 */
#include "analyses/multivariate/boxmUnit.h"

#include <QTabWidget>

#include "analyses/multivariate/boxmReport.h"
#include "platform/htmltext.h"

TboxmForm::TboxmForm(QWidget* owner)
    : TbaseForm(owner, "Box's M test for equal var-covar", QSize(377, 270)) {
    setObjectName("TboxmForm");
    addBusyIndicator();
    boxMText = addReportPage("Box's M", "TMSFMXHTMLText1");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
}

TboxmForm::~TboxmForm() = default;

void TboxmForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    n = arr->numrows;
    r = arr->numcolumns;
    g = arr->numgroups1;
    const QString error = boxm::checkSelection(n, r, g);
    if (!error.isEmpty()) return refuse(error);
    // Missing cells would enter the covariances with their code value.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= r; ++j)
            if (arr->arr[i][j] == missing) return refuse("Missing values not supported");
    hold.keep();
    compute();
    show();
}

void TboxmForm::compute() {
    if (processing || !arr) return;
    boxm::BoxMResult res;
    {
        // The braces end Busy before a message or the report is shown.
        Busy busy(*this);
        res = boxm::boxm(arr->arr, n, r, arr->group1nums, g, boxm::boxmReplicates, busy.progress());
    }
    if (!res.error.isEmpty()) {
        refuse(res.error);
        boxMText->setText(QString());
        return;
    }
    // A singular replicate costs only the Monte Carlo line: M, F and the approximate p are still
    // written below.
    if (!res.monteCarlo) refuse("Singular covariance matrix");
    boxMText->setText(boxm::boxmReport(res));
}
