/*
 * Runs the replicated test inside the shared two-factor window, which calls check on a new
 * selection and runTest at each computation.
 */
#include "analyses/multivariate/twowayanosimUnit.h"

#include "analyses/multivariate/twowayanosimReport.h"
#include "kit/measurechooser.h"

TtwowayanosimForm::TtwowayanosimForm(QWidget* owner)
    : TtwowayDistanceForm(owner, "Two-way ANOSIM") {
    setObjectName("TtwowayanosimForm");
}

QString TtwowayanosimForm::check(const Tmyarray& a) const {
    return twowayanosim::check(a);
}

QString TtwowayanosimForm::runTest(SimilarityIndex index, int P) {
    twowayanosim::TwowayAnosimResult r;
    {
        Busy busy(*this);
        // The options callback is called anew for each level measured, not once per run: with
        // factors of 3 and 4 levels, up to 7 times.
        r = twowayanosim::twowayanosim(
            *arr, index, P,
            [this, index] { return measureOptionsFor(index, arr->datatypes, this); },
            busy.progress());
    }
    if (showFailure(r.error)) return QString();
    return twowayanosim::twowayanosimReport(*arr, r);
}
