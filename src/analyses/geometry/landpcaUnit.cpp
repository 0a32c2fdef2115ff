#include "analyses/geometry/landpcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/geometry/landTPSCalc.h"
#include "analyses/multivariate/pcaReport.h"
#include "core/colors.h"
#include "graphics/graphtps.h"
#include "graphics/plots/plotform.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

const QSize landpcaGraphSize(381, 346);
constexpr TAlphaColor landpcaGreen = 0xFF008000;

// Moves a graph page's "Graph settings" button below the controls added after it.
void landpcaButtonLast(const TbaseForm::GraphPage& g) {
    g.optionsLayout->removeWidget(g.graphsetButton);
    g.optionsLayout->insertWidget(g.optionsLayout->count() - 1, g.graphsetButton);
}

void landpcaFill(TResultGrid* grid, const pca::TableText& table) {
    QList<QStringList> rows;
    for (int r = 0; r < table.rows; ++r) rows << table.cells[std::size_t(r)];
    grid->fillRows(rows);
}

}  // namespace

TlandpcaBase::TlandpcaBase(QWidget* owner, const QString& caption, QSize size, int dims)
    : TbaseForm(owner, caption, size), dimensions(dims) {}

TlandpcaBase::~TlandpcaBase() = default;

void TlandpcaBase::buildFirstPages() {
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
    addLabel(options, "Groups");
    groupsCombo = addCombo(options, "groupsCombo", pca::groupModeNames(), 0);
    groupsCombo->setEnabled(false);
    addLabel(options, "Missing values");
    missingCombo = addCombo(options, "missingCombo", landpca::missingNames(), 0);
    missingCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });

    const GraphPage g = addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                     "detachscatterButton", landpcaGraphSize);
    scatterGraph.attach(*this, g);
    QVBoxLayout* p = g.optionsLayout;
    const auto replot = [this] { columnsplot1(); };
    addLabel(p, "X axis:");
    pc1Combo = addCombo(p, "pc1Combo", {}, -1, replot);
    addLabel(p, "Y axis:");
    pc2Combo = addCombo(p, "pc2Combo", {}, -1, replot);
    ellipseCheck = addCheck(p, "ellipseCheck", "95% ellipses", false, replot);
    convexCheck = addCheck(p, "convexCheck", "Convex hulls", false, replot);
    mstCheck = addCheck(p, "mstCheck", "Min. spanning tree", false, replot);
    labelsCheck = addCheck(p, "labelsCheck", "Row labels", false, replot);
    grouplabelsCheck = addCheck(p, "grouplabelsCheck", "Group labels", false, replot);
    biplotCheck = addCheck(p, "biplotCheck", "Biplot", false, replot);
    scaleCheck = addCheck(p, "scaleCheck", "Eigenvalue scale", false, [this] {
        columnsplot1();
        fillscoretable();
    });
    landpcaButtonLast(g);
    TMSFMXGrid1 = addTablePage("Scores", "TMSFMXGrid1");
}

void TlandpcaBase::buildLastPages() {
    TMSFMXGrid2 = addTablePage("Loadings", "TMSFMXGrid2");
    const GraphPage g =
        addGraphPage("Scree plot", "PaintBox3", "graphsetButton3", QString(), landpcaGraphSize);
    screeGraph.attach(*this, g);
    brstickCheck = addCheck(g.optionsLayout, "brstickCheck", "Broken stick", false,
                            [this] { columnsplot3(); });
    landpcaButtonLast(g);
    addProgressBar();
}

void TlandpcaBase::addDeformationControls(QBoxLayout* p, std::function<void()> redraw) {
    addLabel(p, "Component");
    compoCombo = addCombo(p, "compoCombo", {}, -1, redraw);
    eigenvalCheck = addCheck(p, "eigenvalCheck", "Eigenvalue scale", false, redraw);
    addLabel(p, "Score");
    scoreSpin = new QDoubleSpinBox;
    scoreSpin->setObjectName("scoreSpin");
    scoreSpin->setRange(-10, 10);
    scoreSpin->setSingleStep(0.1);
    scoreSpin->setDecimals(2);
    scoreSpin->setValue(0.1);
    p->insertWidget(p->count() - 1, scoreSpin);
    connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, redraw);
}

void TlandpcaBase::execute() {
    if (processing) return;
    err = 0;
    SelectionHold hold(orgarr);
    if (!takeArray(orgarr)) return;
    const QString error = landpca::checkSelection(*orgarr, dimensions);
    if (!error.isEmpty()) return refuse(error);
    M = orgarr->numrows;
    N = orgarr->numcolumns;
    nmiss = 0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) nmiss += isMissing(orgarr->arr[i][j]);
    missingCombo->setEnabled(nmiss > 0);
    groupsCombo->setEnabled(orgarr->numgroups1 > 1);
    computed = false;
    recompute();
    if (err != 0) {
        hide();
        return;
    }
    hold.keep();
    TabControl1->setCurrentIndex(1);
    show();
}

bool TlandpcaBase::readbootn() {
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

void TlandpcaBase::recompute() {
    if (processing || !orgarr) return;
    if (!readbootn()) {
        err = 1;
        return;
    }
    err = 0;
    landpca::Options o;
    o.groups = pca::GroupMode(std::clamp(groupsCombo->currentIndex(), 0, 2));
    o.missing = nmiss > 0 ? landpca::Missing(std::clamp(missingCombo->currentIndex(), 0, 2))
                          : landpca::Missing::MeanValue;
    o.bootn = bootn;
    Busy busy(*this);
    const Progress progress = busy.progress();
    pca::Analysis a = landpca::analyse(*orgarr, o, progress);
    for (const QString& m : a.messages) MessageDlg(m, mtError, mbOK);
    if (!a.ok) {
        // The pages keep the last complete analysis.
        err = 1;
        return;
    }
    if (a.bootRefused) bootEdit->setText("0");
    pca::BootstrapResult b;
    if (a.bootn > 0) {
        b = pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, a.bootn, progress);
        for (const QString& m : b.messages) MessageDlg(m, mtError, mbOK);
        if (b.svdFailed) err = 1;
    }
    a.bootFrom = TarrayDD();
    meanshape = landpca::meanShape(*orgarr, a);
    ng = orgarr->numgroups1;
    bootn = a.bootn;
    result = std::move(a);
    boot = std::move(b);
    computed = true;
    first = true;
    pca::TableText summary = pca::summaryTable(result, bootn > 0 ? &boot : nullptr);
    if (result.bootRefused) {
        // A bootstrap was asked for: its two columns stand empty.
        summary.columns += 2;
        for (QStringList& row : summary.cells) row << QString() << QString();
    }
    landpcaFill(summaryGrid, summary);
    fillaxislists();
    columnsplot1();
    columnsplot2();
    columnsplot3();
    fillscoretable();
    filloadtable();
    computed3d();
}

void TlandpcaBase::fillaxislists() {
    const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(compoCombo);
    pc1Combo->clear();
    pc2Combo->clear();
    compoCombo->clear();
    for (int k = 1; k <= result.naxes; ++k) {
        const QString item = "PC " + QString::number(k);
        pc1Combo->addItem(item);
        pc2Combo->addItem(item);
        compoCombo->addItem(item);
    }
    if (result.naxes == 0) return;
    pc1Combo->setCurrentIndex(0);
    pc2Combo->setCurrentIndex(result.naxes > 1 ? 1 : 0);
    compoCombo->setCurrentIndex(0);
}

void TlandpcaBase::fillscoretable() {
    if (!computed) return;
    landpcaFill(TMSFMXGrid1, pca::scoreTable(result, orgarr->rownames, scaleCheck->isChecked()));
}

void TlandpcaBase::filloadtable() {
    if (!computed) return;
    landpcaFill(TMSFMXGrid2, pca::loadingTable(result, orgarr->colnames, false));
}

void TlandpcaBase::columnsplot1() {
    if (!computed || !orgarr) return;
    if (scatterGraph.start()) {
        scatterGraph.grc->axes = true;
        scatterGraph.grc->centerAx = true;
    }
    grcontext* g = scatterGraph.grc.get();
    const int p = pc1Combo->currentIndex() + 1;
    const int q = pc2Combo->currentIndex() + 1;
    g->xlabeltext = "Component " + QString::number(p);
    g->ylabeltext = "Component " + QString::number(q);
    if (p >= 1 && q >= 1) {
        const bool scale = scaleCheck->isChecked();
        const TarrayD x = pca::scores(result, p, scale);
        const TarrayD y = pca::scores(result, q, scale);
        plotxysymbols(g, x, y, 1, orgarr->rowsymbols, orgarr->rowcolors, false);
        if (biplotCheck->isChecked()) {
            const auto [lo, hi] = std::minmax_element(y.begin() + 1, y.begin() + M + 1);
            const double L = 0.7 * (*hi - *lo);
            const auto f = [&](int k) {
                if (!scale) return 1.0;
                return result.d[k] == 0.0 ? 0.0 : 1.0 / std::sqrt(result.d[k]);
            };
            for (int j = 1; j <= N; ++j) {
                const double ex = L * f(p) * result.V[j][p], ey = L * f(q) * result.V[j][q];
                addline(g, 1, landpcaGreen, 0, 0, ex, ey);
                addtext(g, 1, claBlue, ex, ey, orgarr->colnames.value(j - 1), true);
            }
        }
        plotlabels(g, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
        if (convexCheck->isChecked())
            plotconvexhulls(g, x, y, orgarr->group1nums, orgarr->numgroups1, orgarr->rowcolors,
                            false);
        if (ellipseCheck->isChecked())
            plotellipses(g, x, y, orgarr->group1nums, orgarr->rowcolors, false);
        if (mstCheck->isChecked()) plotmst(g, x, y, M, false);
        if (grouplabelsCheck->isChecked())
            plotgrouplabels(g, x, y, orgarr->group1nums, orgarr->group1names, false);
    }
    autoscale(g, true, true);
    widenemptyranges(g);
    scatterGraph.show();
}

void TlandpcaBase::columnsplot3() {
    if (!computed) return;
    if (screeGraph.start()) {
        screeGraph.grc->axes = true;
        screeGraph.grc->xlabeltext = "Component";
        screeGraph.grc->ylabeltext = "Eigenvalue %";
    }
    grcontext* g = screeGraph.grc.get();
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

// ---- The 2-D window ----

TlandpcaForm::TlandpcaForm(QWidget* owner)
    : TlandpcaBase(owner, "Landmarks PCA", QSize(555, 409), 2) {
    setObjectName("TlandpcaForm");
    buildFirstPages();
    const GraphPage g =
        addGraphPage("Deformations", "PaintBox2", "graphsetButton2", QString(), landpcaGraphSize);
    deformGraph.attach(*this, g);
    QVBoxLayout* p = g.optionsLayout;
    const auto replot = [this] { columnsplot2(); };
    vectorCheck = addCheck(p, "vectorCheck", "Vectors", true, replot);
    splineCheck = addCheck(p, "splineCheck", "Grid (relative warp)", true, replot);
    jacobiCheck = addCheck(p, "jacobiCheck", "Expansion factors", false, replot);
    // Nothing in the data defines links between landmarks: the box only redraws.
    linkCheck = addCheck(p, "linkCheck", "Links", true, replot);
    addLabel(p, "Grid lines");
    gridlinesSpin = addSpin(p, "gridlinesSpin", 4, 50, 20, replot);
    addDeformationControls(p, replot);
    landpcaButtonLast(g);
    buildLastPages();
}

TlandpcaForm::~TlandpcaForm() = default;

void TlandpcaForm::columnsplot2() {
    if (!computed) return;
    if (deformGraph.start()) {
        deformGraph.grc->axes = false;
        deformGraph.grc->frame = false;
        deformGraph.grc->colorscheme = 0;
    }
    grcontext* g = deformGraph.grc.get();
    g->colorscale = false;
    const TarrayD W =
        landpca::loadings(result, compoCombo->currentIndex() + 1, eigenvalCheck->isChecked());
    if (first) {
        const QSignalBlocker block(scoreSpin);
        scoreSpin->setValue(0);
    }
    const double t = scoreSpin->value();
    const bool grid = splineCheck->isChecked();
    jacobiCheck->setEnabled(grid);
    gridlinesSpin->setEnabled(grid);
    const int K = N / 2;
    landtps::Shape ref{newVector(K), newVector(K)}, target{newVector(K), newVector(K)};
    for (int i = 1; i <= K; ++i) {
        ref.x[i] = meanshape[2 * i - 1];
        ref.y[i] = meanshape[2 * i];
        target.x[i] = ref.x[i] + t * W[2 * i - 1];
        target.y[i] = ref.y[i] + t * W[2 * i];
    }
    plotxydots(g, target.x, target.y, claBlack, false);
    if (first) {
        autoscale(g, true, true);
        xstart = g->xscalestart;
        xend = g->xscaleend;
        ystart = g->yscalestart;
        yend = g->yscaleend;
    }
    // A grid needs a spline: three landmarks and a mean shape without coincident landmarks.
    if (grid && K >= 3 && landtps::fitSpline(ref, target, K).ok)
        tpsgrid(g, ref.x, ref.y, target.x, target.y, K, jacobiCheck->isChecked() && t != 0, xstart,
                ystart, xend, yend, gridlinesSpin->value());
    if (vectorCheck->isChecked())
        for (int i = 1; i <= K; ++i)
            addline(g, 1, claBlack, ref.x[i], ref.y[i], target.x[i], target.y[i]);
    autoscale(g, true, true);
    deformGraph.show();
    first = false;
}
