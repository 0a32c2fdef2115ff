/*
 * Runs the repeated-measures analysis on the selection and shows the table with a graph of cell
 * means. execute stores the result, and columnsplot draws from it and from arr, also when the
 * graph page calls back.
 */
#include "analyses/univariate/twowayrepmeasUnit.h"

#include "analyses/univariate/twowayrepmeasReport.h"
#include "platform/htmltext.h"

TtwowayrepmeasForm::TtwowayrepmeasForm(QWidget* owner)
    : TbaseForm(owner, "Two-way repeated measures ANOVA", QSize(541, 409)) {
    setObjectName("TtwowayrepmeasForm");
    anova_HTMLText = addReportPage("Two-way ANOVA", "anova_HTMLText");
    means.build(*this, 160, [this] { columnsplot(); });
}

TtwowayrepmeasForm::~TtwowayrepmeasForm() = default;

void TtwowayrepmeasForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 4 || arr->numcolumns != 1 || arr->numgroups != 3)
        return refuse(
            "Must have at least 4 rows and exactly 4 columns (three group columns, one data)");
    twowayrepmeas::TwoRepResult t = twowayrepmeas::tworepanova(*arr);
    // Checked before result is replaced, so a refused design leaves the previous result in place.
    if (!t.error.isEmpty()) return refuse(t.error);
    hold.keep();
    result = std::move(t);
    anova_HTMLText->setText(twowayrepmeas::tworepReport(result));
    columnsplot();
    show();
}

void TtwowayrepmeasForm::columnsplot() {
    // The callback given to means.build can run while no selection is held.
    if (!arr) return;
    means.plot({result.a, result.b, result.meang, arr->group1names.mid(0, result.a),
                arr->group2names.mid(0, result.b), arr->colnames.value(0)});
}
