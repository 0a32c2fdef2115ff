/*
 * Passes three typed texts through rangeconf::compute and rangeconfReport to the HTML page, with
 * no state kept between clicks.
 */
#include "analyses/stratigraphy/rangeconfUnit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/stratigraphy/rangeconfReport.h"
#include "platform/htmltext.h"

TrangeconfForm::TrangeconfForm(QWidget* owner)
    : TbaseForm(owner, "Confidence interval on stratigraphic range", QSize(560, 400)) {
    setObjectName("TrangeconfForm");
    p_HTMLText = addReportPage("Results", "p_HTMLText");
    QVBoxLayout* p = sidePanel(230);
    NEdit = addEdit(p, "Number of fossiliferous horizons:", "NEdit", "5");
    x1Edit = addEdit(p, "Oldest occurrence datum:", "x1Edit", "0");
    x2Edit = addEdit(p, "Youngest occurrence datum:", "x2Edit", "1");
    computeButton = addButton(p, "computeButton", "Compute", [this] { computeButtonClick(); });
}

TrangeconfForm::~TrangeconfForm() = default;

void TrangeconfForm::execute() {
    // Only opens the window; the page is filled when Compute is clicked.
    show();
}

void TrangeconfForm::computeButtonClick() {
    // An invalid text needs no branch here, as the report of a refused Result is its error line.
    p_HTMLText->setText(rangeconf::rangeconfReport(
        rangeconf::compute(NEdit->text(), x1Edit->text(), x2Edit->text())));
}
