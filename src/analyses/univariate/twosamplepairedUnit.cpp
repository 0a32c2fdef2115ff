/*
 * Takes two selected columns, pairs them by grid row, runs the three tests in turn and shows one
 * joined report. Checks come first, each ending in a refusal, and the members are filled only
 * after the last of them. The tests then read the stored samples.
 */
#include "analyses/univariate/twosamplepairedUnit.h"

#include <QTabWidget>

#include "analyses/univariate/twosamplepairedReport.h"
#include "platform/htmltext.h"
#include "platform/processmessages.h"

TtwosamplepairedForm::TtwosamplepairedForm(QWidget* owner)
    : TbaseForm(owner, "Two-sample paired tests") {
    setObjectName("TtwosamplepairedForm");
    testsText = addReportPage("Tests", "TMSFMXHTMLText1");
    testsText->setText("Computing ...");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    addBusyIndicator();
}

TtwosamplepairedForm::~TtwosamplepairedForm() = default;

void TtwosamplepairedForm::execute() {
    // Messages are processed between the tests, so a call can arrive during a run; it must return
    // before the members in use are reset.
    if (processing) return;
    col1 = col2 = nullptr;
    samples = twosamplepaired::PairedSamples();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 2 || columns->columnlist.size() != 2)
        return refuse("Two columns not selected");
    Tcolumn& a = *columns->columnlist[0];
    Tcolumn& b = *columns->columnlist[1];
    // Only the lengths must agree, not the first rows: ten values from row 1 and ten from row 3
    // pass, and rows 3 to 10 are paired.
    if (a.nall != b.nall)
        return refuse("Paired tests require equal number of values in the two columns");
    twosamplepaired::PairedSamples s = twosamplepaired::pairByRow(a, b);
    if (s.N <= 1) return refuse("More than one value pair must be given");
    if (s.N0 < 1) return refuse("Samples are equal");
    hold.keep();
    col1 = &a;
    col2 = &b;
    samples = std::move(s);

    show();
    QString st;
    {
        Busy busy(*this);
        processMessages();
        const Progress progress = busy.progress();
        const twosamplepaired::PairedTResult t = pairedttest(samples, progress);
        // Not a return: differences that are all 2 stop the t test, but the sign and Wilcoxon
        // tests still have something to rank and go on.
        if (t.zeroVariance) refuse("Zero variance in difference - t test aborted");
        st = twosamplepaired::ttestReport(col1->name, col2->name, t);
        processMessages();
        st += signReport(signtest(samples));
        processMessages();
        st += wilcoxonReport(wilcoxontest(samples, progress));
    }
    testsText->setText(st);
}
