/*
 * Runs a principal component analysis on outline coefficients and shows the results. execute takes
 * a selection and opens the window; recompute builds the coefficient matrix, analyses it,
 * bootstraps it if asked, and then replaces the stored results that the draw methods read. Those
 * methods are also called when an option changes, so they return early until an analysis has
 * completed. drawDeformation combines meanshape, kmax, coefficients and result, which therefore
 * have to come from the same run.
 */
#include "analyses/geometry/efaPCAUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/geometry/efacoeffCalc.h"
#include "analyses/geometry/efaoutlineUnit.h"
#include "analyses/multivariate/pcaReport.h"
#include "core/colors.h"
#include "kit/graphkit.h"
#include "kit/pcapages.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TefaPCAForm::TefaPCAForm(QWidget* owner) : TefaOutlineBase(owner, "EFA PCA") {
    setObjectName("TefaPCAForm");
    QVBoxLayout* options = buildSummaryPage();
    addLabel(options, "Groups");
    groupsCombo = addCombo(options, "groupsCombo", pca::groupModeNames(), 0);
    groupsCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    addComputeButton(options);
    loadingsGrid = buildResultPages(true);
}

TefaPCAForm::~TefaPCAForm() = default;

void TefaPCAForm::execute() {
    // Taking a new selection while processing is set would replace arr, M and N2 under the running
    // analysis.
    if (processing) return;
    if (!takeOutlines(true)) return;
    groupsCombo->setEnabled(arr->numgroups1 >= 2);
    recomputeButton->setEnabled(true);
    show();
}

bool TefaPCAForm::readbootn() {
    return pcapages::readReplicateCount(*this, bootEdit, bootn);
}

void TefaPCAForm::recompute() {
    if (processing || !arr) return;
    if (!readbootn()) return;
    // The spin box is read once; kmax takes this value after success, so turning the spin box
    // later does not disturb drawings of the last analysis.
    const int modes = modesSpin->value();
    Busy busy(*this);
    const Progress progress = busy.progress();
    // The result pages wait until this analysis completes.
    enableoptions(false);
    efapca::Coefficients fresh =
        efapca::coefficientMatrix(arr->arr, M, N2, modes, rotCheck->isChecked(), progress);
    if (refuseFailedOutline(fresh)) return;
    // Four coefficients per harmonic: 20 modes give 80 variables.
    const int KM = 4 * modes;
    // The coefficients are wrapped as an ordinary data array, outlines as rows, so that
    // pca::analyse can work on them with the names and groups of the selection.
    Tmyarray data;
    data.arr = fresh.coeffs;
    data.numrows = M;
    data.numcolumns = KM;
    data.colnames = efapca::coefficientNames(modes);
    data.rownames = arr->rownames;
    data.group1nums = arr->group1nums;
    data.numgroups1 = arr->numgroups1;
    pca::Options o;
    o.groups = comboValue<pca::GroupMode>(groupsCombo);
    o.bootn = bootn;
    pca::Analysis a = pca::analyse(data, o, progress);
    // The stored results are still untouched here, so the options come back on if an earlier
    // analysis is there to show.
    if (showFailure(a.notices, a.error)) {
        enableoptions(computed());
        return;
    }
    if (a.bootRefused) bootEdit->setText("0");
    pca::BootstrapResult b;
    // The count in a is used from here on, not the requested one, because analyse can refuse the
    // bootstrap.
    if (a.bootn > 0) {
        b = pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, a.bootn, progress);
        // Releases the bootstrap's input before a is moved into result, which would otherwise keep
        // it for the life of the window.
        a.bootFrom = TarrayDD();
        // Without its intervals the analysis stands.
        showFailure(b.notices, b.error);
    }
    // No early return follows, so the stored members change together. The means must be taken
    // before fresh is moved away.
    meanshape = efapca::columnMeans(fresh.coeffs, M, KM);
    coefficients = std::move(fresh);
    kmax = modes;
    bootn = a.bootn;
    result = std::move(a);
    boot = std::move(b);
    // The fill and draw methods below test computed(), so the status has to be set before they are
    // called.
    setStatus(Status::Computed);
    pcapages::fillTable(summaryGrid, pca::summaryTable(result, bootn > 0 ? &boot : nullptr));
    // Comes before the drawing, which reads the current entries of these combos.
    fillaxislists();
    drawScatter();
    drawDeformation();
    drawScree();
    fillscoretable();
    pcapages::fillTable(loadingsGrid,
                        pca::loadingTable(result, efapca::coefficientNames(kmax), false));
    enableoptions(true);
}

void TefaPCAForm::fillaxislists() {
    // The deformation takes the first ten components.
    pcapages::fillAxisLists(pc1Combo, pc2Combo, shapeCombo, result.naxes, 10);
}

void TefaPCAForm::fillscoretable() {
    if (!computed()) return;
    pcapages::fillTable(scoresGrid,
                        pca::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

void TefaPCAForm::drawScatter() {
    if (!computed() || !arr) return;
    const int p = pc1Combo->currentIndex() + 1;
    const int q = pc2Combo->currentIndex() + 1;
    pcapages::Scatter s;
    s.xlabel = "Component " + QString::number(p);
    s.ylabel = "Component " + QString::number(q);
    TarrayD x, y;
    // Combo entry 0 is component 1. With no entry chosen currentIndex is -1, p or q becomes 0, and
    // the scatter is plotted without score vectors.
    if (p >= 1 && q >= 1) {
        const bool scale = scaleCheck->isChecked();
        x = pca::scores(result, p, scale);
        y = pca::scores(result, q, scale);
        s.x = &x;
        s.y = &y;
    }
    pcapages::plotScatter(scatterGraph, *arr, *this, s);
}

void TefaPCAForm::drawDeformation() {
    if (!computed() || !arr) return;
    // With no component chosen c is 0; the range test below then keeps scaledLoading from reading
    // a column outside 1..result.r.
    const int c = shapeCombo->currentIndex() + 1;
    const int KM = 4 * kmax;
    const TarrayD loading =
        c >= 1 && c <= result.r
            ? efaoutline::scaledLoading(result.V, result.d, c, KM, eigenvalCheck->isChecked())
            : newVector(KM);
    efaoutline::plotDeformation(deformGraph, meanshape, loading, scoreSpin->value(), kmax,
                                coefficients);
}

void TefaPCAForm::drawScree() {
    // A failed bootstrap leaves bootn above 0, so the call below also tests the error text before
    // it passes the intervals on.
    if (!computed()) return;
    pcapages::plotScree(screeGraph, pca::percentages(result), result.numcomp,
                        bootn > 0 && boot.error.isEmpty() ? &boot : nullptr,
                        brstickCheck->isChecked());
}
