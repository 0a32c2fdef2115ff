/*
 * Runs the trend test on the selected column and shows its report. A failed selection or a refused
 * test ends execute early, before the report text is replaced or the window shown, so no report
 * appears for data that was not tested.
 */
#include "analyses/timeseries/mannkendallUnit.h"

#include <QTabWidget>

#include "analyses/timeseries/mannkendallReport.h"
#include "platform/htmltext.h"

TmannkendallForm::TmannkendallForm(QWidget* owner)
    : TbaseForm(owner, "Mann-Kendall trend test", QSize(400, 250)) {
    setObjectName("TmannkendallForm");
    reportText = addReportPage("Report", "TMSFMXHTMLText1");
    pageTabs->setTabBarAutoHide(true);
}

TmannkendallForm::~TmannkendallForm() = default;

void TmannkendallForm::execute() {
    // Nothing is kept: the selection goes back when execute ends.
    TcolumnsP columns;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const mannkendall::MannKendallResult r = mannkendall::trendtest(*columns);
    if (!r.error.isEmpty()) return refuse(r.error);
    reportText->setText(mannkendall::mannkendallReport(r));
    show();
}
