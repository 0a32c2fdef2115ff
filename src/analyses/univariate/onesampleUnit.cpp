/*
 * Builds three alike pages and connects each Compute button to its test. execute validates the
 * selection and stores the sample in vec and N; the page methods then read their edit box, compute
 * on that sample and write the report or an invalid-value message. The pages share nothing but the
 * sample, so one can be recomputed without touching the others.
 */
#include "analyses/univariate/onesampleUnit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/univariate/onesampleReport.h"
#include "core/numtext.h"
#include "platform/htmltext.h"

TonesampleForm::TonesampleForm(QWidget* owner) : TbaseForm(owner, "One-sample tests") {
    setObjectName("TonesampleForm");
    struct PageSpec {
        const char* caption;
        const char* report;
        const char* label;
        const char* edit;
        const char* button;
        THTMLText** text;
        QLineEdit** lineEdit;
        QPushButton** compute;
        void (TonesampleForm::*run)();
    };
    // Each row gives the addresses of the members that the loop fills, so a further page needs a
    // row here, its members and a run method.
    const PageSpec specs[] = {
        {"t test", "t_HTMLText", "Given mean:", "meanEdit", "tcomputeButton", &t_HTMLText,
         &meanEdit, &tcomputeButton, &TonesampleForm::ttest},
        {"Wilcoxon test", "wilcox_HTMLText", "Given median:", "medianEdit", "wilcox_computeButton",
         &wilcox_HTMLText, &medianEdit, &wilcox_computeButton, &TonesampleForm::wilcoxontest},
        {"Single-case", "single_HTMLText", "Single case:", "singleEdit", "single_computeButton",
         &single_HTMLText, &singleEdit, &single_computeButton, &TonesampleForm::singletest},
    };
    for (const PageSpec& p : specs) {
        *p.text = addReportPage(p.caption, p.report);
        QVBoxLayout* panel = addPageSidePanel((*p.text)->parentWidget());
        addLabel(panel, p.label, true);
        *p.lineEdit = addEdit(panel, QString(), p.edit, "0", 0);
        // Copied out of the row because the button's lambda outlives specs, which ends with the
        // constructor; a captured reference to p would dangle.
        const auto run = p.run;
        *p.compute = addButton(panel, p.button, "Compute", [this, run] { (this->*run)(); });
    }
}

TonesampleForm::~TonesampleForm() = default;

void TonesampleForm::execute() {
    // Cleared before the first check, so that every refusal leaves N = 0 and the Compute buttons
    // do nothing instead of using an old sample.
    col1 = nullptr;
    N = 0;
    vec.clear();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 1 || columns->columnlist.size() != 1)
        return refuse("One column must be selected");
    if (columns->columnlist[0]->n < 2) return refuse("More than one value must be given");
    hold.keep();
    // A plain pointer into columns, usable only as long as that column lives.
    col1 = columns->columnlist[0].get();
    vec = knownValues(*col1);
    // Element 0 of vec is unused, so five known values make a size of 6 and N = 5.
    N = int(vec.size()) - 1;
    show();
    for (THTMLText* t : {t_HTMLText, wilcox_HTMLText, single_HTMLText}) t->setText(QString());
}

// Each page computes on the sample held; nothing without one (after an execute that failed).

void TonesampleForm::ttest() {
    if (N < 2) return;
    double mu0 = 0.0;
    if (!tryStrToFloat(meanEdit->text(), mu0))
        t_HTMLText->setText(onesample::invalidMeanReport());
    else
        t_HTMLText->setText(ttestReport(meanEdit->text(), onesample::ttest(vec, mu0)));
}

void TonesampleForm::wilcoxontest() {
    if (N < 2) return;
    double m0 = 0.0;
    if (!tryStrToFloat(medianEdit->text(), m0))
        wilcox_HTMLText->setText(onesample::invalidMedianReport());
    else
        wilcox_HTMLText->setText(
            wilcoxonReport(medianEdit->text(), onesample::wilcoxontest(vec, m0)));
}

void TonesampleForm::singletest() {
    if (N < 2) return;
    double x0 = 0.0;
    if (!tryStrToFloat(singleEdit->text(), x0))
        single_HTMLText->setText(onesample::invalidSingleCaseReport());
    else
        single_HTMLText->setText(singleReport(onesample::singletest(vec, x0)));
}
