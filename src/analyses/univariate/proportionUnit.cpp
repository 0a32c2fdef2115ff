/*
 * Builds the input panel and report page of the window and, on each press of Compute, takes the
 * three typed texts through reading, testing and reporting. Either the reader's message or the
 * full report replaces the page's text, so an earlier result never stays beside a new one.
 */
#include "analyses/univariate/proportionUnit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/univariate/proportionReport.h"
#include "core/numtext.h"
#include "platform/htmltext.h"

TproportionForm::TproportionForm(QWidget* owner)
    : TbaseForm(owner, "Single proportion", QSize(495, 275)) {
    setObjectName("TproportionForm");
    p_HTMLText = addReportPage("Single proportion", "p_HTMLText");
    pageTabs->setTabBarAutoHide(true);
    QVBoxLayout* panel = sidePanel(170);
    obsEdit = addEdit(panel, "Observed proportion:", "obsEdit", "0");
    nEdit = addEdit(panel, "Sample size N:", "nEdit", "0");
    hypEdit = addEdit(panel, "Hypothetical proportion:", "hypEdit", floatToStrG(0.5, 15));
    tcomputeButton =
        addButton(panel, "tcomputeButton", "Compute", [this] { tcomputeButtonClick(); });
}

void TproportionForm::execute() {
    // Only the report is emptied; the three edits keep their text.
    p_HTMLText->setText("");
    show();
}

void TproportionForm::tcomputeButtonClick() {
    const proportion::ProportionInput in =
        proportion::readProportionInput(obsEdit->text(), nEdit->text(), hypEdit->text());
    // The test runs only when all three values are valid.
    if (!in.error.isEmpty()) return p_HTMLText->setText(in.error);
    p_HTMLText->setText(
        proportion::proportionReport(proportion::proportionTest(in.phat, in.N, in.p0)));
}
