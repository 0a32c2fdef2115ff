/*
 * Runs the paired-angle correlation from a selection of two columns. execute checks the selection,
 * stores the complete pairs in vec1 and vec2 and calls compute, which the axial box also calls, so
 * toggling it reuses the stored pairs.
 */
#include "analyses/geometry/circCorrUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "analyses/geometry/circCorrReport.h"
#include "platform/htmltext.h"

TcircCorrForm::TcircCorrForm(QWidget* owner) : TbaseForm(owner, "Circular correlation") {
    setObjectName("TcircCorrForm");
    circcorr_HTMLText = addReportPage("Statistics", "circcorr_HTMLText");
    QHBoxLayout* p = addPageBottomPanel(circcorr_HTMLText->parentWidget());
    p->parentWidget()->setObjectName("Panel2");
    orientationsCheck =
        addCheck(p, "orientationsCheck", "Axial (orientations)", false, [this] { compute(); });
}

TcircCorrForm::~TcircCorrForm() = default;

void TcircCorrForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 2) return refuse("Two columns not selected");
    const Tcolumn& c1 = *columns->columnlist[0];
    const Tcolumn& c2 = *columns->columnlist[1];
    // Pairs are formed by equal index, so both columns must start at the same row and have the
    // same length.
    if (c1.firstrow != c2.firstrow || c1.nall != c2.nall)
        return refuse("Equal number of values in the two columns required");
    TarrayD v1(1, 0.0), v2(1, 0.0);
    for (int i = 1; i <= c1.nall; ++i) {
        const double a = c1.vec[std::size_t(i)], b = c2.vec[std::size_t(i)];
        // A row is dropped from both vectors or from neither, which keeps equal indices paired.
        if (a == missing || b == missing) continue;
        v1.push_back(a);
        v2.push_back(b);
    }
    // Element 0 is a placeholder, so size 3 means two pairs.
    if (v1.size() < 3) return refuse("More than one value pair must be given");
    hold.keep();
    vec1 = std::move(v1);
    vec2 = std::move(v2);
    N = sizeOf(vec1);
    compute();
    show();
}

void TcircCorrForm::compute() {
    // The check box can fire before two columns have been taken.
    if (!columns || columns->columnlist.size() != 2) return;
    const circcorr::CircCorrResult r =
        circcorr::circcorr(vec1, vec2, orientationsCheck->isChecked());
    circcorr_HTMLText->setText(
        circcorr::circcorrReport(columns->columnlist[0]->name, columns->columnlist[1]->name, r));
}
