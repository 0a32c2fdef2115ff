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
#include "graphics/plots/plotform.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

const QSize efaPCAGraphSize(381, 346);

// Moves a graph page's "Graph settings" button below the controls added after it.
void efaPCAButtonLast(const TbaseForm::GraphPage& g) {
    g.optionsLayout->removeWidget(g.graphsetButton);
    g.optionsLayout->insertWidget(g.optionsLayout->count() - 1, g.graphsetButton);
}

}  // namespace

TefaPCAForm::TefaPCAForm(QWidget* owner) : TbaseForm(owner, "EFA PCA", QSize(541, 409)) {
    setObjectName("TefaPCAForm");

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
    addLabel(options, "Groups");
    groupsCombo =
        addCombo(options, "groupsCombo", {"Disregard", "Within-group", "Between-group"}, 0);
    groupsCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    recomputeButton = addRecomputeButton(
        options, "recomputeButton", [this] { recompute(); }, "Compute");

    {
        const GraphPage g =
            addGraphPage("Scatter plot", "PaintBox1", "graphsetButton", QString(), efaPCAGraphSize);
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
        efaPCAButtonLast(g);
        resultOptions = {pc1Combo,    pc2Combo, scaleCheck, ellipseCheck,
                         convexCheck, mstCheck, labelsCheck};
    }
    TMSFMXGrid1 = addTablePage("Scores", "TMSFMXGrid1");
    {
        const GraphPage g = addGraphPage("Deformations", "PaintBox2", "graphsetButton2", QString(),
                                         efaPCAGraphSize);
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
        efaPCAButtonLast(g);
        resultOptions.insert(resultOptions.end(), {shapeCombo, scoreSpin, eigenvalCheck});
    }
    TMSFMXGrid2 = addTablePage("Loadings", "TMSFMXGrid2");
    {
        const GraphPage g =
            addGraphPage("Scree plot", "PaintBox3", "graphsetButton3", QString(), efaPCAGraphSize);
        screeGraph.attach(*this, g);
        brstickCheck = addCheck(g.optionsLayout, "brstickCheck", "Broken stick", false,
                                [this] { columnsplot3(); });
        efaPCAButtonLast(g);
        resultOptions.push_back(brstickCheck);
    }
    addBusyIndicator();
    enableoptions(false);
}

TefaPCAForm::~TefaPCAForm() = default;

void TefaPCAForm::enableoptions(bool on) {
    for (QWidget* w : resultOptions) w->setEnabled(on);
}

void TefaPCAForm::execute() {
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
    if (N > 10000) return refuse("PCA handles maximum 10,000 columns");
    if (const int r = efaoutline::firstRowWithMissing(arr->arr, M, N))
        return refuse(efaoutline::missingMessage(arr->rownames.value(r - 1)));
    hold.keep();
    groupsCombo->setEnabled(arr->numgroups1 >= 2);
    recomputeButton->setEnabled(true);
    show();
}

bool TefaPCAForm::readbootn() {
    bool isNumber = false;
    const int count = bootEdit->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        MessageDlg(QString("'%1' is not a valid integer value").arg(bootEdit->text()), mtError,
                   mbOK);
        return false;
    }
    bootn = count;
    return true;
}

void TefaPCAForm::recompute() {
    if (processing || !arr) return;
    if (!readbootn()) return;
    err = 0;
    const int modes = modesSpin->value();
    Busy busy(*this);
    const Progress progress = busy.progress();
    // The result pages wait until this analysis completes.
    enableoptions(false);
    efapca::Coefficients fresh =
        efapca::coefficientMatrix(arr->arr, M, N2, modes, rotCheck->isChecked(), progress);
    if (!fresh.ok) {
        err = 1;
        MessageDlg("Error in EFA", mtError, mbOK);
        enableoptions(computed);
        return;
    }
    const int KM = 4 * modes;
    Tmyarray data;
    data.arr = fresh.coeffs;
    data.numrows = M;
    data.numcolumns = KM;
    data.colnames = efapca::coefficientNames(modes);
    data.rownames = arr->rownames;
    data.group1nums = arr->group1nums;
    data.numgroups1 = arr->numgroups1;
    pca::Options o;
    o.groups = pca::GroupMode(std::clamp(groupsCombo->currentIndex(), 0, 2));
    o.bootn = bootn;
    pca::Analysis a = pca::analyse(data, o, progress);
    for (const QString& m : a.messages) MessageDlg(m, mtError, mbOK);
    if (!a.ok) {
        err = 1;
        enableoptions(computed);
        return;
    }
    if (a.bootRefused) bootEdit->setText("0");
    pca::BootstrapResult b;
    if (a.bootn > 0) {
        b = pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, a.bootn, progress);
        a.bootFrom = TarrayDD();
        for (const QString& m : b.messages) MessageDlg(m, mtError, mbOK);
    }
    meanshape = efapca::columnMeans(fresh.coeffs, M, KM);
    coefficients = std::move(fresh);
    kmax = modes;
    bootn = a.bootn;
    result = std::move(a);
    boot = std::move(b);
    computed = true;
    fillgrid(summaryGrid, pca::summaryTable(result, bootn > 0 ? &boot : nullptr));
    fillaxislists();
    columnsplot1();
    columnsplot2();
    columnsplot3();
    fillscoretable();
    fillgrid(TMSFMXGrid2, pca::loadingTable(result, efapca::coefficientNames(kmax), false));
    enableoptions(true);
}

void TefaPCAForm::fillgrid(TResultGrid* grid, const pca::TableText& table) {
    QList<QStringList> rows;
    for (int r = 0; r < table.rows; ++r) rows << table.cells[std::size_t(r)];
    grid->fillRows(rows);
}

void TefaPCAForm::fillaxislists() {
    const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(shapeCombo);
    pc1Combo->clear();
    pc2Combo->clear();
    shapeCombo->clear();
    for (int k = 1; k <= result.naxes; ++k) {
        const QString item = "PC " + QString::number(k);
        pc1Combo->addItem(item);
        pc2Combo->addItem(item);
        if (k <= 10) shapeCombo->addItem(item);
    }
    if (result.naxes == 0) return;
    pc1Combo->setCurrentIndex(0);
    pc2Combo->setCurrentIndex(result.naxes > 1 ? 1 : 0);
    shapeCombo->setCurrentIndex(0);
}

void TefaPCAForm::fillscoretable() {
    if (!computed) return;
    fillgrid(TMSFMXGrid1, pca::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

void TefaPCAForm::columnsplot1() {
    if (!computed || !arr) return;
    if (scatterGraph.start()) {
        scatterGraph.grc->axes = true;
        scatterGraph.grc->centerAx = true;
    }
    grcontext* g = scatterGraph.grc.get();
    updatescale(g);
    const int p = pc1Combo->currentIndex() + 1;
    const int q = pc2Combo->currentIndex() + 1;
    g->xlabeltext = "Component " + QString::number(p);
    g->ylabeltext = "Component " + QString::number(q);
    if (p >= 1 && q >= 1) {
        const bool scale = scaleCheck->isChecked();
        const TarrayD x = pca::scores(result, p, scale);
        const TarrayD y = pca::scores(result, q, scale);
        plotxysymbols(g, x, y, 1, arr->rowsymbols, arr->rowcolors, false);
        plotlabels(g, x, y, claBlue, arr->rownames, labelsCheck->isChecked(), false);
        if (convexCheck->isChecked())
            plotconvexhulls(g, x, y, arr->group1nums, arr->numgroups1, arr->rowcolors, false);
        if (ellipseCheck->isChecked())
            plotellipses(g, x, y, arr->group1nums, arr->rowcolors, false);
        if (mstCheck->isChecked()) plotmst(g, x, y, M, false);
    }
    autoscale(g, true, true);
    widenemptyranges(g);
    scatterGraph.show();
}

void TefaPCAForm::columnsplot2() {
    if (!computed || !arr) return;
    if (deformGraph.start()) {
        deformGraph.grc->axes = false;
        deformGraph.grc->filledpoly = true;
    }
    grcontext* g = deformGraph.grc.get();
    updatescale(g);
    const int c = shapeCombo->currentIndex() + 1;
    const int KM = 4 * kmax;
    TarrayD loading = newVector(KM);
    if (c >= 1 && c <= result.r) {
        double f = 1.0;
        if (eigenvalCheck->isChecked()) f = result.d[c] > 0 ? std::sqrt(result.d[c]) : 0.0;
        for (int i = 1; i <= KM; ++i) loading[i] = f * result.V[i][c];
    }
    TarrayD a, b, cc, d;
    efapca::deformation(meanshape, loading, scoreSpin->value(), kmax, a, b, cc, d);
    plotefaoutline(g, kmax, a, b, cc, d, coefficients.ea0, coefficients.ec0);
    deformGraph.show();
}

void TefaPCAForm::columnsplot3() {
    if (!computed) return;
    if (screeGraph.start()) {
        screeGraph.grc->axes = true;
        screeGraph.grc->xlabeltext = "Component";
        screeGraph.grc->ylabeltext = "Eigenvalue %";
    }
    grcontext* g = screeGraph.grc.get();
    updatescale(g);
    const int n = result.numcomp;
    const TarrayD p = pca::percentages(result);
    TarrayD x = newVector(n);
    for (int k = 1; k <= n; ++k) x[k] = k;
    plotseriesline(g, p, 1, claBlue, TStrokeDash::Solid, false);
    plotxydots(g, x, p, claBlue, false);
    if (bootn > 0 && boot.ok)
        for (int k = 1; k <= n; ++k)
            addvertbarline(g, 1, claBlack, boot.eiglo[k], boot.eighi[k], k, TStrokeDash::Solid);
    if (brstickCheck->isChecked())
        plotseriesline(g, pca::brokenStick(n), 1, 0xFFFF0000, TStrokeDash::DashDot, false);
    autoscale(g, true, true);
    g->xscalestart = 0;
    g->xscaleend = n + 1;
    if (n <= 18) g->mintick = n + 2;
    updatescale(g);
    widenemptyranges(g);
    screeGraph.show();
}
