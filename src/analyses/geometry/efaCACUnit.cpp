/*
 * Shows the common allometric component analysis of outlines. execute takes the selection, and
 * recompute fits the coefficients, runs the analysis and refreshes every page. The drawing and
 * table methods work from the stored result and do nothing until one has been computed. The axis
 * lists share one numbering: 0 is the CAC and k is RSC k.
 */
#include "analyses/geometry/efaCACUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/geometry/efacoeffCalc.h"
#include "analyses/geometry/efaoutlineUnit.h"
#include "analyses/multivariate/pcaCalc.h"
#include "core/colors.h"
#include "kit/graphkit.h"
#include "kit/pcapages.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TefaCACForm::TefaCACForm(QWidget* owner)
    : TefaOutlineBase(owner, "EFA Common Allometric Component") {
    setObjectName("TefaCACForm");
    QVBoxLayout* options = buildSummaryPage();
    addComputeButton(options);
    buildResultPages(false);
}

TefaCACForm::~TefaCACForm() = default;

void TefaCACForm::execute() {
    if (processing) return;
    if (!takeOutlines(false)) return;
    recomputeButton->setEnabled(true);
    show();
}

void TefaCACForm::recompute() {
    if (processing || !arr) return;
    const int modes = modesSpin->value();
    // Results go into locals first, so a failed outline or analysis leaves the members of the
    // previous run as they were.
    efacac::Analysis a;
    efapca::Coefficients fresh;
    {
        // The inner block limits the busy state to the computation; it has ended before a message
        // or a plot appears.
        Busy busy(*this);
        const Progress progress = busy.progress();
        enableoptions(false);
        fresh = efapca::coefficientMatrix(arr->arr, M, N2, modes, rotCheck->isChecked(), progress);
        if (refuseFailedOutline(fresh)) return;
        // Each harmonic has four coefficients, so 10 modes give 40 columns.
        a = efacac::analyse(fresh.coeffs, fresh.sizes, M, 4 * modes, arr->group1nums,
                            arr->numgroups1, progress);
    }
    if (!a.error.isEmpty()) {
        refuse(a.error);
        // The options come back only if an earlier result is still there to be redrawn.
        enableoptions(computed());
        return;
    }
    // Must run before fresh is moved into the member on the next line.
    meanshape = efapca::columnMeans(fresh.coeffs, M, 4 * modes);
    coefficients = std::move(fresh);
    kmax = modes;
    result = std::move(a);
    // Has to come before the calls below, since the drawing methods return early unless computed()
    // holds.
    setStatus(Status::Computed);
    summaryGrid->fillRows(efacac::summaryTable(result));
    fillaxislists();
    drawScatter();
    drawDeformation();
    drawScree();
    fillscoretable();
    enableoptions(true);
}

void TefaCACForm::fillaxislists() {
    // Clearing and filling would otherwise emit index changes while the lists are incomplete.
    const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(shapeCombo);
    for (QComboBox* c : {pc1Combo, pc2Combo, shapeCombo}) {
        c->clear();
        c->addItem("CAC");
        for (int k = 1; k <= result.naxes; ++k) c->addItem("RSC " + QString::number(k));
        c->setCurrentIndex(0);
    }
    // The scatter starts as CAC against RSC 1, or CAC against itself when no RSC is offered.
    pc2Combo->setCurrentIndex(pc2Combo->count() > 1 ? 1 : 0);
}

void TefaCACForm::fillscoretable() {
    if (!computed()) return;
    scoresGrid->fillRows(efacac::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

// index is a position in the axis lists. The eigenvalue scale applies to the RSCs only, as the CAC
// has no eigenvalue.
TarrayD TefaCACForm::componentScores(int index) const {
    TarrayD s = newVector(M);
    const bool scale = scaleCheck->isChecked();
    for (int r = 1; r <= M; ++r)
        s[r] = index == 0 ? efacac::cacScore(result, r) : efacac::rscScore(result, r, index, scale);
    return s;
}

void TefaCACForm::drawScatter() {
    if (!computed() || !arr) return;
    // currentIndex is -1 for an empty combo box; that falls back to the CAC.
    const int p = std::max(pc1Combo->currentIndex(), 0);
    const int q = std::max(pc2Combo->currentIndex(), 0);
    const auto label = [](int i) {
        return i == 0 ? QString("Commmon Allometric Component")
                      : "Residual Shape Component " + QString::number(i);
    };
    const TarrayD x = componentScores(p);
    const TarrayD y = componentScores(q);
    pcapages::Scatter s;
    s.xlabel = label(p);
    s.ylabel = label(q);
    // The scatter description holds pointers, so x and y must outlive the plot call.
    s.x = &x;
    s.y = &y;
    pcapages::plotScatter(scatterGraph, *arr, *this, s);
}

void TefaCACForm::drawDeformation() {
    if (!computed() || !arr) return;
    const int c = std::max(shapeCombo->currentIndex(), 0);
    // The CAC is used as the unit vector it is; only RSC loadings pass through the optional
    // eigenvalue scaling.
    const TarrayD loading = c == 0 ? result.a
                                   : efaoutline::scaledLoading(result.V, result.d, c, 4 * kmax,
                                                               eigenvalCheck->isChecked());
    efaoutline::plotDeformation(deformGraph, meanshape, loading, scoreSpin->value(), kmax,
                                coefficients);
}

void TefaCACForm::drawScree() {
    if (!computed()) return;
    // The residual shape components' share of the total (the CAC has none).
    const int n = result.numcomp - 1;
    TarrayD p = newVector(n);
    // Eigenvalues 3 and 1 with a total of 4 plot as 75 and 25 percent.
    for (int k = 1; k <= n; ++k) p[k] = 100.0 * result.d[k] / result.total;
    pcapages::plotScree(screeGraph, p, n, nullptr, brstickCheck->isChecked());
}
