/*
 * Runs the unreplicated test inside the shared two-factor window: the base class calls check
 * before it shows the window and runTest at each computation, and puts the text it gets back on
 * the report page.
 */
#include "analyses/multivariate/twowayanosimNorepUnit.h"

#include "analyses/multivariate/twowayanosimNorepReport.h"
#include "kit/measurechooser.h"

TtwowayanosimNorepForm::TtwowayanosimNorepForm(QWidget* owner)
    : TtwowayDistanceForm(owner, "Two-way ANOSIM without replication") {
    setObjectName("TtwowayanosimNorepForm");
}

QString TtwowayanosimNorepForm::check(const Tmyarray& a) const {
    return twowayanosimnorep::check(a);
}

QString TtwowayanosimNorepForm::runTest(SimilarityIndex index, int P) {
    twowayanosimnorep::NorepResult r;
    {
        // The block ends the busy state before a failure is shown or the report is built.
        Busy busy(*this);
        r = twowayanosimnorep::twowayanosimNorep(
            *arr, index, P,
            [this, index] { return measureOptionsFor(index, arr->datatypes, this); },
            busy.progress());
    }
    if (showFailure(r.error)) return QString();
    return twowayanosimnorep::twowayanosimNorepReport(*arr, r);
}
