/*
 * Reads one column of event times, sorts them and shows the report of the point event tests.
 * execute prepares vec, N and col1, which compute then relies on.
 */
#include "analyses/timeseries/pointeventsUnit.h"

#include <QTabWidget>
#include <QTextDocument>

#include "analyses/timeseries/seriesCalc.h"
#include "core/descriptive.h"
#include "platform/htmltext.h"

TpointeventsForm::TpointeventsForm(QWidget* owner) : TbaseForm(owner, "Point events") {
    setObjectName("TpointeventsForm");
    reportText = addReportPage("Report", "TMSFMXHTMLText1");
    reportText->document()->setDocumentMargin(10);
    pageTabs->setTabBarAutoHide(true);
}

TpointeventsForm::~TpointeventsForm() = default;

void TpointeventsForm::execute() {
    // Cleared first and set again only after the last check, so after a refused run compute does
    // nothing.
    col1 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 1) return refuse("One column not selected");
    vec = knownValues(*columns->columnlist[0]);
    N = sizeOf(vec);
    // Without two events there is no waiting time to test.
    if (N < 2) return refuse("At least 2 event times required");
    hold.keep();
    col1 = columns->columnlist[0].get();
    // The tests take differences of neighbouring times and therefore need ascending order.
    heapsort(N, vec);
    compute();
    show();
}

void TpointeventsForm::compute() {
    if (!col1) return;
    reportText->setText(pointevents::report(pointevents::tests(vec, N)));
}
