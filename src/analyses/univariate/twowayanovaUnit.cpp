/*
 * Runs the two-way analysis on a kept selection and shows its table and the graph of cell means.
 * Both a new selection and a toggled check box go through twoanova, which stores the result that
 * columnsplot later reads.
 */
#include "analyses/univariate/twowayanovaUnit.h"

#include <QCheckBox>

#include "analyses/univariate/twowayanovaReport.h"
#include "platform/htmltext.h"

TtwowayANOVAForm::TtwowayANOVAForm(QWidget* owner)
    : TbaseForm(owner, "Two-way ANOVA", QSize(541, 409)) {
    setObjectName("TtwowayANOVAForm");
    nestedCheck = new QCheckBox("Nested ANOVA");
    nestedCheck->setObjectName("nestedCheck");
    addToPanel(nestedCheck);
    // A change that cannot be analysed leaves the report as it was.
    connect(nestedCheck, &QCheckBox::toggled, this, [this] {
        if (arr) twoanova();
    });
    anova_HTMLText = addReportPage("Two-way ANOVA", "anova_HTMLText");
    means.build(*this, 160, [this] { columnsplot(); });
}

TtwowayANOVAForm::~TtwowayANOVAForm() = default;

void TtwowayANOVAForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 4 || arr->numcolumns != 1 || arr->numgroups != 2)
        return refuse(
            "Must have at least 4 rows and exactly 3 columns (two group columns, one data)");
    // Fail also returns true, so an empty cell in crossed mode still keeps the selection and draws
    // the graph; a refusal leaves before keep.
    if (!twoanova()) return;
    hold.keep();
    columnsplot();
    show();
}

bool TtwowayANOVAForm::twoanova() {
    twowayanova::TwowayResult t = twowayanova::twoanova(*arr, nestedCheck->isChecked());
    // Tested before result is assigned, so a refusal leaves the stored result and the text
    // matching each other.
    if (t.outcome == twowayanova::Outcome::Refused) {
        refuse(t.message);
        return false;
    }
    if (t.outcome == twowayanova::Outcome::Fail) refuse(t.message);
    result = std::move(t);
    anova_HTMLText->setText(twowayanova::twowayReport(result, arr->group1name, arr->group2name));
    return true;
}

// Draws from the stored result, so twoanova must have succeeded first; without a selection it does
// nothing.
void TtwowayANOVAForm::columnsplot() {
    if (!arr) return;
    means.plot(
        {result.r, result.c, result.meang, result.aNames, result.bNames, arr->colnames.value(0)});
}
