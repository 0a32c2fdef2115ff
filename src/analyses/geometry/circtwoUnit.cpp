/*
 * Runs the two-sample circular tests in a window. execute checks the selection and stores the
 * known values of its two columns; compute turns those stored vectors into the report, so the
 * axial check box can rerun the tests without a new selection.
 */
#include "analyses/geometry/circtwoUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "analyses/geometry/circtwoReport.h"
#include "platform/htmltext.h"

TcircTwoForm::TcircTwoForm(QWidget* owner) : TbaseForm(owner, "Circular analysis, two samples") {
    setObjectName("TcircTwoForm");
    circtwo_HTMLText = addReportPage("Statistics", "circtwo_HTMLText");
    QHBoxLayout* p = addPageBottomPanel(circtwo_HTMLText->parentWidget());
    p->parentWidget()->setObjectName("Panel2");
    orientationsCheck =
        addCheck(p, "orientationsCheck", "Axial (orientations)", false, [this] { compute(); });
}

TcircTwoForm::~TcircTwoForm() = default;

void TcircTwoForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 2) return refuse("Two columns must be selected");
    TarrayD v1 = knownValues(*columns->columnlist[0]);
    TarrayD v2 = knownValues(*columns->columnlist[1]);
    // The vectors are 1-based, so a size of 3 means two known values, the fewest accepted.
    if (v1.size() < 3 || v2.size() < 3) return refuse("More than one value must be given");
    hold.keep();
    vec1 = std::move(v1);
    vec2 = std::move(v2);
    compute();
    show();
}

void TcircTwoForm::compute() {
    // The check box can call this before any selection has been accepted.
    if (!columns || columns->columnlist.size() != 2) return;
    const circtwo::CirctwoResult r = circtwo::circtwo(vec1, vec2, orientationsCheck->isChecked());
    circtwo_HTMLText->setText(
        circtwo::circtwoReport(columns->columnlist[0]->name, columns->columnlist[1]->name, r));
}
