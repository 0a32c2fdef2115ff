/*
 * Connects the two-way distance window to the PERMANOVA calculation: a run gathers the measure's
 * options, computes, and returns the report text, or an empty string once a failure has been
 * shown.
 */
#include "analyses/multivariate/twowaypermanovaUnit.h"

#include "analyses/multivariate/twowaypermanovaReport.h"
#include "kit/measurechooser.h"

TtwowaypermanovaForm::TtwowaypermanovaForm(QWidget* owner)
    : TtwowayDistanceForm(owner, "Two-way PERMANOVA") {
    setObjectName("TtwowaypermanovaForm");
}

QString TtwowaypermanovaForm::check(const Tmyarray& a) const {
    return twowaypermanova::check(a);
}

QString TtwowaypermanovaForm::runTest(SimilarityIndex index, int P) {
    const MeasureOptions options = measureOptionsFor(index, arr->datatypes, this);
    twowaypermanova::TwowayPermanovaResult r;
    {
        // The inner block destroys the Busy object before showFailure runs, so the busy state does
        // not outlast the calculation.
        Busy busy(*this);
        r = twowaypermanova::twowaypermanova(*arr, index, P, options, busy.progress());
    }
    if (showFailure(r.error)) return QString();
    return twowaypermanova::twowaypermanovaReport(*arr, r);
}
