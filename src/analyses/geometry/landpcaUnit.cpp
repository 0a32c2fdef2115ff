/*
 * Runs a principal component analysis on landmark coordinates and shows it as tables and plots,
 * including the 2-D window's deformed mean shape. execute() takes the selection and calls
 * recompute(), which stores the analysis, the bootstrap and the mean shape in members and then
 * refreshes the pages from them. The plot controls redraw from those members without a new
 * analysis, so the drawing and table methods return early until a computation has succeeded. A
 * window's constructor calls buildFirstPages(), makes its own deformation page and then calls
 * buildLastPages(), because recompute() uses controls from all three.
 */
#include "analyses/geometry/landpcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include "core/shownfailures.h"
#include "graphics/graphtps.h"
#include "kit/graphkit.h"
#include "kit/pcapages.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TlandpcaBase::TlandpcaBase(QWidget* owner, const QString& caption, QSize size, int dims)
    : TbaseForm(owner, caption, size), dimensions(dims) {}

TlandpcaBase::~TlandpcaBase() = default;

void TlandpcaBase::buildFirstPages() {
    summaryGrid = addTablePage("Summary", "summaryGrid");
    QVBoxLayout* options = pcapages::addSummaryPanel(summaryGrid);
    addLabel(options, "Groups");
    groupsCombo = addCombo(options, "groupsCombo", pca::groupModeNames(), 0);
    // Stays disabled until execute() finds more than one group in the selection.
    groupsCombo->setEnabled(false);
    addLabel(options, "Missing values");
    missingCombo =
        addOptionList(options, "missingCombo", landpca::missingNames, landpca::Missing::MeanValue);
    missingCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });

    pcapages::ScatterSetup setup;
    setup.detachName = "detachscatterButton";
    setup.replot = [this] { drawScatter(); };
    // The 2-D window's score table follows the scatter page's scale at once; the 3-D window's
    // takes it at the next computation.
    setup.scaleChange = [this] {
        drawScatter();
        if (dimensions == 2) fillscoretable();
    };
    pcapages::addScatterPage(*this, scatterGraph, *this, setup);
    scoresGrid = addMatrixTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setResultTableLook(80);
}

void TlandpcaBase::buildLastPages() {
    loadingsGrid = addMatrixTablePage("Loadings", "TMSFMXGrid2");
    loadingsGrid->setResultTableLook(80);
    pcapages::addScreePage(*this, screeGraph, QString(), false, brstickCheck,
                           [this] { drawScree(); });
    addProgressBar();
}

void TlandpcaBase::addDeformationControls(QBoxLayout* p, std::function<void()> redraw,
                                          bool scoreBesideCaption) {
    // redraw is copied into the first two controls and moved only into the last one; moving it
    // earlier would leave a later control with an empty callback.
    addLabel(p, "Component");
    compoCombo = addCombo(p, "compoCombo", {}, -1, redraw);
    eigenvalCheck = addCheck(p, "eigenvalCheck", "Eigenvalue scale", false, redraw);
    if (!scoreBesideCaption) {
        addLabel(p, "Score");
        scoreSpin = pcapages::addScoreSpin(*this, p, 0.1, std::move(redraw));
        return;
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    placeInPanel(p, row);
    row->addWidget(new QLabel("Score"));
    scoreSpin = pcapages::addScoreSpin(*this, row, 0.1, std::move(redraw));
    row->setStretchFactor(scoreSpin, 1);
}

void TlandpcaBase::execute() {
    // A running bootstrap lets events through, so a second call can arrive during a computation;
    // it is ignored.
    if (processing) return;
    SelectionHold hold(orgarr);
    if (!takeArray(orgarr)) return;
    // The number of dimensions serves as the smallest column count, so one whole landmark is the
    // least that is accepted.
    const QString error = landpca::checkSelection(*orgarr, dimensions);
    if (!error.isEmpty()) return refuse(error);
    M = orgarr->numrows;
    N = orgarr->numcolumns;
    // The count of missing cells decides whether the choice of treatment is enabled here and
    // whether recompute() reads it.
    nmiss = 0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) nmiss += isMissing(orgarr->arr[i][j]);
    missingCombo->setEnabled(nmiss > 0);
    groupsCombo->setEnabled(orgarr->numgroups1 > 1);
    // orgarr already holds the new selection while result still belongs to the previous one.
    // Clearing the status first keeps the drawing methods from combining the two if recompute()
    // fails.
    setStatus(Status::Nothing);
    if (!recompute()) {
        hide();
        return;
    }
    hold.keep();
    // The 2-D window opens on its scatter plot, the 3-D one on its summary.
    pageTabs->setCurrentIndex(dimensions == 2 ? 1 : 0);
    show();
}

bool TlandpcaBase::readbootn() {
    return pcapages::readReplicateCount(*this, bootEdit, bootn);
}

bool TlandpcaBase::recompute() {
    // With a computation running or nothing held there is no failure to report, hence true.
    if (processing || !orgarr) return true;
    if (!readbootn()) return false;
    // Without missing cells the combo is disabled and may still show a choice made for an earlier
    // selection, so mean value imputation is passed instead of reading it.
    landpca::Options o;
    o.groups = comboValue<pca::GroupMode>(groupsCombo);
    o.missing =
        nmiss > 0 ? comboValue<landpca::Missing>(missingCombo) : landpca::Missing::MeanValue;
    o.bootn = bootn;
    // Lives until the function returns, so it spans the analysis, the bootstrap and the filling of
    // the pages.
    Busy busy(*this);
    const Progress progress = busy.progress();
    pca::Analysis a = landpca::analyse(*orgarr, o, progress);
    // After a failure the pages keep the last complete analysis.
    if (showFailure(a.notices, a.error)) return false;
    // Puts the box back to 0, so that the next recomputation does not ask for the refused
    // bootstrap again.
    if (a.bootRefused) bootEdit->setText("0");
    pca::BootstrapResult b;
    // Tests the count that the analysis returned, not the one typed by the user; the member bootn
    // takes over the same value below.
    if (a.bootn > 0) {
        // The landmark windows let events through every 500 replicates.
        b = pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, a.bootn, progress, 500);
        showFailure(b.notices, b.error);
    }
    // The pages show the analysis even when a replicate's decomposition failed; the call still
    // reports that failure.
    const bool replicatesDecomposed = b.error != svdShownText;
    // Only the bootstrap needed this matrix. It is emptied before the move into result, so the
    // window does not keep it for as long as the analysis is shown.
    a.bootFrom = TarrayDD();
    meanshape = landpca::meanShape(*orgarr, a);
    ng = orgarr->numgroups1;
    bootn = a.bootn;
    result = std::move(a);
    boot = std::move(b);
    setStatus(Status::Computed);
    // Must be set before drawDeformation(), which then returns the score to 0 and takes a new grid
    // extent from the new mean shape.
    first = true;
    pca::TableText summary = pca::summaryTable(result, bootn > 0 ? &boot : nullptr);
    if (result.bootRefused) {
        // A bootstrap was asked for: its two columns stand empty.
        summary.columns += 2;
        for (QStringList& row : summary.cells) row << QString() << QString();
    }
    pcapages::fillTable(summaryGrid, summary);
    // Comes before the drawing calls, because they read the chosen components from these lists.
    fillaxislists();
    drawScatter();
    drawDeformation();
    drawScree();
    fillscoretable();
    filloadtable();
    computed3d();
    return replicatesDecomposed;
}

void TlandpcaBase::fillaxislists() {
    pcapages::fillAxisLists(pc1Combo, pc2Combo, compoCombo, result.naxes);
}

void TlandpcaBase::fillscoretable() {
    if (!computed()) return;
    scoresGrid->setTableOf(pca::scoreCells(result, orgarr->rownames, scaleCheck->isChecked()));
}

void TlandpcaBase::filloadtable() {
    if (!computed()) return;
    loadingsGrid->setTableOf(pca::loadingCells(result, orgarr->colnames, false));
}

void TlandpcaBase::drawScatter() {
    if (!computed() || !orgarr) return;
    // List positions start at 0 and components at 1. An empty list has position -1, which gives
    // component 0, and the scatter is then plotted without scores.
    const int p = pc1Combo->currentIndex() + 1;
    const int q = pc2Combo->currentIndex() + 1;
    pcapages::Scatter s;
    s.xlabel = "Component " + QString::number(p);
    s.ylabel = "Component " + QString::number(q);
    // This window's scale follows the paint box only when it is drawn.
    s.rescaleFirst = false;
    s.scale = scaleCheck->isChecked();
    // Declared outside the block because s keeps pointers to them until plotScatter() has run.
    TarrayD x, y;
    if (p >= 1 && q >= 1) {
        x = pca::scores(result, p, s.scale);
        y = pca::scores(result, q, s.scale);
        s.x = &x;
        s.y = &y;
        s.biplot = &result;
        s.a = p;
        s.b = q;
    }
    pcapages::plotScatter(scatterGraph, *orgarr, *this, s);
}

void TlandpcaBase::drawScree() {
    if (!computed()) return;
    // The scree plot gets the bootstrap only when it ended without an error, whereas the summary
    // table gets it whenever replicates were asked for and accepted.
    pcapages::plotScree(screeGraph, pca::percentages(result), result.numcomp,
                        bootn > 0 && boot.error.isEmpty() ? &boot : nullptr,
                        brstickCheck->isChecked(), false);
}

// ---- The 2-D window ----

TlandpcaForm::TlandpcaForm(QWidget* owner)
    : TlandpcaBase(owner, "Landmarks PCA", QSize(555, 409), 2) {
    setObjectName("TlandpcaForm");
    buildFirstPages();
    const GraphPage g = addGraphPage("Deformations", "PaintBox2", "graphsetButton2", QString(),
                                     pcapages::graphSize());
    deformGraph.attach(*this, g);
    QVBoxLayout* p = g.optionsLayout;
    // Shared by the controls of this page; it changes nothing but the drawing, since the analysis
    // does not depend on them.
    const auto replot = [this] { drawDeformation(); };
    vectorCheck = addCheck(p, "vectorCheck", "Vectors", true, replot);
    splineCheck = addCheck(p, "splineCheck", "Grid (relative warp)", true, replot);
    jacobiCheck = addCheck(p, "jacobiCheck", "Expansion factors", false, replot);
    // Nothing in the data defines links between landmarks: the box only redraws.
    linkCheck = addCheck(p, "linkCheck", "Links", true, replot);
    addLabel(p, "Grid lines");
    gridlinesSpin = addSpin(p, "gridlinesSpin", 4, 50, 20, replot);
    addDeformationControls(p, replot);
    keepGraphButtonsLast(g, false);
    buildLastPages();
}

TlandpcaForm::~TlandpcaForm() = default;

// Draws the mean shape moved by t along one component: a mean x of 10 with a loading of 0.5 and a
// score of 4 puts the landmark at 12. The first drawing after a computation is made at score 0 and
// fixes the extent of the grid for the later ones.
void TlandpcaForm::drawDeformation() {
    if (!computed()) return;
    if (deformGraph.start()) {
        deformGraph.grc->axes = false;
        deformGraph.grc->frame = false;
        deformGraph.grc->colorscheme = 0;
    }
    grcontext* g = deformGraph.grc.get();
    g->colorscale = false;
    // An empty component list asks for component 0, which loadings() answers with zeros, so the
    // shape stays at the mean.
    const TarrayD W =
        landpca::loadings(result, compoCombo->currentIndex() + 1, eigenvalCheck->isChecked());
    if (first) {
        // Without the block, changing the value would call this method again from inside itself
        // while first is still set.
        const QSignalBlocker block(scoreSpin);
        scoreSpin->setValue(0);
    }
    const double t = scoreSpin->value();
    const bool grid = splineCheck->isChecked();
    // Expansion factors and the number of lines belong to the grid, so both controls follow its
    // check box.
    jacobiCheck->setEnabled(grid);
    gridlinesSpin->setEnabled(grid);
    // Each landmark takes two columns, x at 2i - 1 and y at 2i, so landmark 3 reads columns 5 and
    // 6. An odd last column is left out: 7 columns give 3 landmarks.
    const int K = N / 2;
    landtps::Shape ref{newVector(K), newVector(K)}, target{newVector(K), newVector(K)};
    for (int i = 1; i <= K; ++i) {
        ref.x[i] = meanshape[2 * i - 1];
        ref.y[i] = meanshape[2 * i];
        target.x[i] = ref.x[i] + t * W[2 * i - 1];
        target.y[i] = ref.y[i] + t * W[2 * i];
    }
    plotxydots(g, target.x, target.y, claBlack, false);
    // At this point the score is 0 and only the dots are plotted, so the scale found is that of
    // the mean shape. Keeping it in members gives the grid the same extent at every later score.
    if (first) {
        autoscale(g, true, true);
        xstart = g->xscalestart;
        xend = g->xscaleend;
        ystart = g->yscalestart;
        yend = g->yscaleend;
    }
    // A grid needs a spline: three landmarks and a mean shape without coincident landmarks.
    if (grid && K >= 3 && landtps::fitSpline(ref, target, K).error.isEmpty())
        tpsgrid(g, ref.x, ref.y, target.x, target.y, K, jacobiCheck->isChecked() && t != 0, xstart,
                ystart, xend, yend, gridlinesSpin->value());
    // Each line runs from the mean position to the moved one, so at score 0 it has no length.
    if (vectorCheck->isChecked())
        for (int i = 1; i <= K; ++i)
            addline(g, 1, claBlack, ref.x[i], ref.y[i], target.x[i], target.y[i]);
    // Scales again because the grid and the vectors may reach beyond the dots.
    autoscale(g, true, true);
    deformGraph.show();
    first = false;
}
