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
#include "graphics/plots/plotform.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

const QSize efaCACGraphSize(381, 346);

void efaCACButtonLast(const TbaseForm::GraphPage& g) {
    g.optionsLayout->removeWidget(g.graphsetButton);
    g.optionsLayout->insertWidget(g.optionsLayout->count() - 1, g.graphsetButton);
}

}  // namespace

TefaCACForm::TefaCACForm(QWidget* owner)
    : TbaseForm(owner, "EFA Common Allometric Component", QSize(541, 409)) {
    setObjectName("TefaCACForm");

    summaryGrid = addTablePage("Summary", "summaryGrid");
    QWidget* summaryPage = summaryGrid->parentWidget();
    auto* page = qobject_cast<QVBoxLayout*>(summaryPage->layout());
    page->removeWidget(summaryGrid);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(summaryGrid, 1);
    auto* panel = new QWidget(summaryPage);
    panel->setObjectName("summaryOptions");
    panel->setFixedWidth(170);
    auto* options = new QVBoxLayout(panel);
    options->setContentsMargins(4, 4, 4, 4);
    options->addStretch(1);
    row->addWidget(panel);
    page->addLayout(row);
    addLabel(options, "Modes:");
    modesSpin = addSpin(options, "modesSpin", 4, 40, 20);
    rotCheck = addCheck(options, "rotCheck", "Invariant to rotation+start");
    recomputeButton = addRecomputeButton(
        options, "recomputeButton", [this] { recompute(); }, "Compute");

    {
        const GraphPage g =
            addGraphPage("Scatter plot", "PaintBox1", "graphsetButton", QString(), efaCACGraphSize);
        scatterGraph.attach(*this, g);
        QVBoxLayout* p = g.optionsLayout;
        const auto replot = [this] { columnsplot1(); };
        addLabel(p, "X axis:");
        pc1Combo = addCombo(p, "pc1Combo", {}, -1, replot);
        addLabel(p, "Y axis:");
        pc2Combo = addCombo(p, "pc2Combo", {}, -1, replot);
        scaleCheck = addCheck(p, "scaleCheck", "Eigenvalue scale", false, replot);
        ellipseCheck = addCheck(p, "ellipseCheck", "95% ellipses", false, replot);
        convexCheck = addCheck(p, "convexCheck", "Convex hulls", false, replot);
        mstCheck = addCheck(p, "mstCheck", "Min. spanning tree", false, replot);
        labelsCheck = addCheck(p, "labelsCheck", "Row labels", false, replot);
        efaCACButtonLast(g);
        resultOptions = {pc1Combo,    pc2Combo, scaleCheck, ellipseCheck,
                         convexCheck, mstCheck, labelsCheck};
    }
    TMSFMXGrid1 = addTablePage("Scores", "TMSFMXGrid1");
    {
        const GraphPage g = addGraphPage("Deformations", "PaintBox2", "graphsetButton2", QString(),
                                         efaCACGraphSize);
        deformGraph.attach(*this, g);
        QVBoxLayout* p = g.optionsLayout;
        const auto replot = [this] { columnsplot2(); };
        addLabel(p, "Component:");
        shapeCombo = addCombo(p, "shapeCombo", {}, -1, replot);
        addLabel(p, "Score");
        scoreSpin = new QDoubleSpinBox;
        scoreSpin->setObjectName("scoreSpin");
        scoreSpin->setRange(-10, 10);
        scoreSpin->setSingleStep(0.01);
        scoreSpin->setDecimals(2);
        scoreSpin->setValue(0.1);
        p->insertWidget(p->count() - 1, scoreSpin);
        connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, replot);
        eigenvalCheck = addCheck(p, "eigenvalCheck", "Eigenvalue scale", false, replot);
        efaCACButtonLast(g);
        resultOptions.insert(resultOptions.end(), {shapeCombo, scoreSpin, eigenvalCheck});
    }
    {
        const GraphPage g =
            addGraphPage("Scree plot", "PaintBox3", "graphsetButton3", QString(), efaCACGraphSize);
        screeGraph.attach(*this, g);
        brstickCheck = addCheck(g.optionsLayout, "brstickCheck", "Broken stick", false,
                                [this] { columnsplot3(); });
        efaCACButtonLast(g);
        resultOptions.push_back(brstickCheck);
    }
    addBusyIndicator();
    enableoptions(false);
}

TefaCACForm::~TefaCACForm() = default;

void TefaCACForm::enableoptions(bool on) {
    for (QWidget* w : resultOptions) w->setEnabled(on);
}

void TefaCACForm::execute() {
    if (processing) return;
    // Until this selection passes, neither Compute nor the options have one to work on.
    computed = false;
    enableoptions(false);
    recomputeButton->setEnabled(false);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    err = 0;
    M = arr->numrows;
    N = arr->numcolumns;
    N2 = N / 2;
    const QString columnError = efaoutline::checkOutlineColumns(N);
    if (!columnError.isEmpty()) return refuse(columnError);
    if (M < 2) return refuse("At least 2 rows required");
    if (const int r = efaoutline::firstRowWithMissing(arr->arr, M, N))
        return refuse(efaoutline::missingMessage(arr->rownames.value(r - 1)));
    hold.keep();
    recomputeButton->setEnabled(true);
    show();
}

void TefaCACForm::recompute() {
    if (processing || !arr) return;
    err = 0;
    const int modes = modesSpin->value();
    efacac::Analysis a;
    efapca::Coefficients fresh;
    {
        Busy busy(*this);
        const Progress progress = busy.progress();
        enableoptions(false);
        fresh = efapca::coefficientMatrix(arr->arr, M, N2, modes, rotCheck->isChecked(), progress);
        if (!fresh.ok) {
            err = 1;
            MessageDlg("Error in EFA", mtError, mbOK);
            enableoptions(computed);
            return;
        }
        a = efacac::analyse(fresh.coeffs, fresh.sizes, M, 4 * modes, arr->group1nums,
                            arr->numgroups1, progress);
    }
    for (const QString& m : a.messages) MessageDlg(m, mtError, mbOK);
    if (!a.ok) {
        err = 1;
        enableoptions(computed);
        return;
    }
    meanshape = efapca::columnMeans(fresh.coeffs, M, 4 * modes);
    coefficients = std::move(fresh);
    kmax = modes;
    result = std::move(a);
    computed = true;
    summaryGrid->fillRows(efacac::summaryTable(result));
    fillaxislists();
    columnsplot1();
    columnsplot2();
    columnsplot3();
    fillscoretable();
    enableoptions(true);
}

void TefaCACForm::fillaxislists() {
    const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(shapeCombo);
    for (QComboBox* c : {pc1Combo, pc2Combo, shapeCombo}) {
        c->clear();
        c->addItem("CAC");
        for (int k = 1; k <= result.naxes; ++k) c->addItem("RSC " + QString::number(k));
        c->setCurrentIndex(0);
    }
    pc2Combo->setCurrentIndex(pc2Combo->count() > 1 ? 1 : 0);
}

void TefaCACForm::fillscoretable() {
    if (!computed) return;
    TMSFMXGrid1->fillRows(efacac::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

TarrayD TefaCACForm::componentScores(int index) const {
    TarrayD s = newVector(M);
    const bool scale = scaleCheck->isChecked();
    for (int r = 1; r <= M; ++r)
        s[r] = index == 0 ? efacac::cacScore(result, r) : efacac::rscScore(result, r, index, scale);
    return s;
}

void TefaCACForm::columnsplot1() {
    if (!computed || !arr) return;
    if (scatterGraph.start()) {
        scatterGraph.grc->axes = true;
        scatterGraph.grc->centerAx = true;
    }
    grcontext* g = scatterGraph.grc.get();
    updatescale(g);
    const int p = std::max(pc1Combo->currentIndex(), 0);
    const int q = std::max(pc2Combo->currentIndex(), 0);
    const auto label = [](int i) {
        return i == 0 ? QString("Commmon Allometric Component")
                      : "Residual Shape Component " + QString::number(i);
    };
    g->xlabeltext = label(p);
    g->ylabeltext = label(q);
    const TarrayD x = componentScores(p);
    const TarrayD y = componentScores(q);
    plotxysymbols(g, x, y, 1, arr->rowsymbols, arr->rowcolors, false);
    plotlabels(g, x, y, claBlue, arr->rownames, labelsCheck->isChecked(), false);
    if (convexCheck->isChecked())
        plotconvexhulls(g, x, y, arr->group1nums, arr->numgroups1, arr->rowcolors, false);
    if (ellipseCheck->isChecked()) plotellipses(g, x, y, arr->group1nums, arr->rowcolors, false);
    if (mstCheck->isChecked()) plotmst(g, x, y, M, false);
    autoscale(g, true, true);
    widenemptyranges(g);
    scatterGraph.show();
}

void TefaCACForm::columnsplot2() {
    if (!computed || !arr) return;
    if (deformGraph.start()) {
        deformGraph.grc->axes = false;
        deformGraph.grc->filledpoly = true;
    }
    grcontext* g = deformGraph.grc.get();
    updatescale(g);
    const int c = std::max(shapeCombo->currentIndex(), 0);
    const int KM = 4 * kmax;
    TarrayD loading = newVector(KM);
    if (c == 0) {
        loading = result.a;
    } else {
        double f = 1.0;
        if (eigenvalCheck->isChecked()) f = result.d[c] > 0 ? std::sqrt(result.d[c]) : 0.0;
        for (int i = 1; i <= KM; ++i) loading[i] = f * result.V[i][c];
    }
    TarrayD a, b, cc, d;
    efapca::deformation(meanshape, loading, scoreSpin->value(), kmax, a, b, cc, d);
    plotefaoutline(g, kmax, a, b, cc, d, coefficients.ea0, coefficients.ec0);
    deformGraph.show();
}

void TefaCACForm::columnsplot3() {
    if (!computed) return;
    if (screeGraph.start()) {
        screeGraph.grc->axes = true;
        screeGraph.grc->xlabeltext = "Component";
        screeGraph.grc->ylabeltext = "Eigenvalue %";
    }
    grcontext* g = screeGraph.grc.get();
    updatescale(g);
    const int n = result.numcomp - 1;
    TarrayD x = newVector(n), p = newVector(n);
    for (int k = 1; k <= n; ++k) {
        x[k] = k;
        p[k] = 100.0 * result.d[k] / result.total;
    }
    plotseriesline(g, p, 1, claBlue, TStrokeDash::Solid, false);
    plotxydots(g, x, p, claBlue, false);
    if (brstickCheck->isChecked())
        plotseriesline(g, pca::brokenStick(n), 1, 0xFFFF0000, TStrokeDash::DashDot, false);
    autoscale(g, true, true);
    g->xscalestart = 0;
    g->xscaleend = result.numcomp;
    if (n <= 18) g->mintick = result.numcomp + 1;
    updatescale(g);
    widenemptyranges(g);
    screeGraph.show();
}
