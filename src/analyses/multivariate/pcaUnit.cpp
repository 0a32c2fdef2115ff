/*
 * Runs the principal components window, from its pages and controls to the analysis and the
 * drawing of its results. A new selection and a recomputation take the same path: the replicate
 * count is read, the busy state entered, and compute runs the analysis and its bootstrap on local
 * records that replace result and boot only at the end. The graphs and the score and loading
 * tables are then made from these held records and the state of the controls, so that a control's
 * callback can redraw them without a new analysis; they do nothing until a selection is held.
 */
#include "analyses/multivariate/pcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/multivariate/pcaReport.h"
#include "core/colors.h"
#include "core/shownfailures.h"
#include "kit/axischoice.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "kit/pcapages.h"
#include "platform/matrixgrid.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TpcaForm::TpcaForm(QWidget* owner)
    : TbaseForm(owner, "Principal components analysis", QSize(541, 409)) {
    setObjectName("TpcaForm");
    buildSummaryPage();
    buildScatterPage();
    scoresGrid = addMatrixTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setResultTableLook(80);
    scoresPage = scoresGrid->parentWidget();
    buildLoadingsPlotPage();
    loadingsGrid = addMatrixTablePage("Loadings", "TMSFMXGrid2");
    loadingsGrid->setResultTableLook(80);
    loadingsPage = loadingsGrid->parentWidget();
    buildScreePage();
    addProgressBar();
}

TpcaForm::~TpcaForm() = default;

void TpcaForm::buildSummaryPage() {
    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(68);
    summaryPage = summaryGrid->parentWidget();
    // The grid and, at its right, the analysis options.
    QVBoxLayout* options = pcapages::addSummaryPanel(summaryGrid);

    addLabel(options, "Matrix");
    matrixCombo = addCombo(options, "matrixCombo", pca::matrixTypeNames());
    addLabel(options, "Groups");
    groupsCombo = addCombo(options, "groupsCombo", pca::groupModeNames());
    // Off until execute holds a selection with more than one group; missingCombo below waits
    // likewise for one with missing cells.
    groupsCombo->setEnabled(false);
    addLabel(options, "Missing values");
    missingCombo = addCombo(options, "missingCombo", pca::missingFillNames());
    missingCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });
    detachsummaryButton = addDetachButton(options, summaryPage, "detachsummaryButton");
}

void TpcaForm::buildScatterPage() {
    pcapages::ScatterSetup setup;
    setup.detachName = "detachscatterButton";
    setup.detachLast = true;
    setup.replot = [this] { plotScatter(); };
    // The eigenvalue scale changes the scores themselves, so the Scores grid has to be refilled
    // along with the graph, which a plain replot does not do.
    setup.scaleChange = [this] {
        plotScatter();
        fillscoretable();
    };
    const GraphPage g = pcapages::addScatterPage(*this, scatterGraph, *this, setup);
    scatterPage = g.page;
    scatterBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachscatterButton = g.detachButton;
}

void TpcaForm::buildLoadingsPlotPage() {
    const GraphPage g = addGraphPage("Loadings plot", "PaintBox2", "graphsetButton2",
                                     "detachloadingsButton", pcapages::graphSize());
    loadingsGraph.attach(*this, g);
    loadingsPlotPage = g.page;
    loadingsBox = g.paintBox;
    graphsetButton2 = g.graphsetButton;
    detachloadingsButton = g.detachButton;
    QVBoxLayout* p = g.optionsLayout;
    const kit::RadioGroup values = kit::addRadioGroup(
        p, "Values", {{"coeffRadio", "Coefficients"}, {"corrRadio", "Correlations"}}, 0,
        "valuesGroup", [this] { plotLoadings(true); });
    coeffRadio = values.buttons[0];
    corrRadio = values.buttons[1];
    addLabel(p, "Component");
    // The Loadings grid has a column for each reported component, so another component changes the
    // graph only; switching between coefficients and correlations above changes the grid too and
    // passes true.
    compoCombo = addCombo(p, "compoCombo", {}, -1, [this] { plotLoadings(false); });
    keepGraphButtonsLast(g);
}

void TpcaForm::buildScreePage() {
    const GraphPage g = pcapages::addScreePage(*this, screeGraph, "detachscreeButton", true,
                                               brstickCheck, [this] { plotScree(); });
    screePage = g.page;
    screeBox = g.paintBox;
    graphsetButton3 = g.graphsetButton;
    detachscreeButton = g.detachButton;
}

pca::Options TpcaForm::options() const {
    pca::Options o;
    // The items stand in the order of the enums, so an index converts directly; a combo box
    // without a choice has index -1, which the clamp turns into the first item.
    o.matrix = pca::MatrixType(std::clamp(matrixCombo->currentIndex(), 0, 1));
    o.groups = pca::GroupMode(std::clamp(groupsCombo->currentIndex(), 0, 2));
    o.missingFill = pca::MissingFill(std::clamp(missingCombo->currentIndex(), 0, 1));
    // The count last read or accepted, not the text now in bootEdit: readbootn has to run before
    // an analysis.
    o.bootn = bootn;
    return o;
}

// ---- Computation ----

void TpcaForm::execute() {
    // Events are processed during a computation, so a second request can arrive inside the first;
    // it is dropped.
    if (processing) return;
    setStatus(Status::Nothing);
    // The new selection replaces the held one only when its analysis succeeds: otherwise the
    // window stays as it was.
    TmyarrayP fresh;
    if (!takeArray(fresh)) return;
    if (fresh->numrows < 2 || fresh->numcolumns < 2)
        return refuse("At least 2 rows and 2 columns required");
    if (fresh->numcolumns > 10000) return refuse("PCA handles maximum 10,000 columns");
    if (!readbootn()) return;
    {
        // The inner block ends the busy object before the window is shown.
        Busy busy(*this);
        const Progress progress = busy.progress();
        // compute gets the new selection while orgarr still holds the old one, which it needs to
        // tell whether there are earlier results to put back.
        if (!compute(*fresh, progress)) return;
        // From here the selection is the held one; this has to come before showresults, as the
        // graphs and tables take their names from orgarr and do nothing without it.
        orgarr = std::move(fresh);
        M = orgarr->numrows;
        N = orgarr->numcolumns;
        nmiss = result.nmiss;
        missingCombo->setEnabled(nmiss > 0);
        groupsCombo->setEnabled(orgarr->numgroups1 > 1);
        showresults(progress);
    }
    show();
}

void TpcaForm::recompute() {
    if (processing || !orgarr) return;
    setStatus(Status::Nothing);
    if (!readbootn()) return;
    Busy busy(*this);
    const Progress progress = busy.progress();
    if (compute(*orgarr, progress)) showresults(progress);
}

bool TpcaForm::readbootn() {
    if (pcapages::readReplicateCount(*this, bootEdit, bootn)) return true;
    setStatus(Status::Failed);
    return false;
}

// There are three outcomes: a failed analysis returns false with result and boot untouched; a
// bootstrap stopped by an ordinary error is kept with its error text, and the analysis stands; a
// failed decomposition of a replicate returns false and puts the earlier summary back.
bool TpcaForm::compute(const Tmyarray& data, const Progress& progress) {
    pca::Analysis fresh = pca::analyse(data, options(), progress);
    if (showFailure(fresh.notices, fresh.error)) {
        setStatus(Status::Failed);
        return false;
    }
    if (fresh.bootRefused) bootEdit->setText("0");
    // The count the analysis accepted replaces the one typed; it is 0 after a refusal, so the
    // graphs look for no limits.
    bootn = fresh.bootn;
    // Written before the bootstrap, so the eigenvalues are in the grid while the replicates run;
    // the limits follow in a second filling.
    fillgrid(summaryGrid, pca::summaryTable(fresh, nullptr));

    pca::BootstrapResult b;
    if (fresh.bootn > 0) {
        b = pca::bootstrap(fresh.bootFrom, fresh.M, fresh.N, fresh.V, fresh.numcomp,
                           fresh.correlation, fresh.bootn, progress);
        // The resampled copy is as large as the data (1000 rows by 500 columns take about 4 MB)
        // and has no use after the replicates, so it is released before the record is held.
        fresh.bootFrom = TarrayDD();
        // Without its intervals the analysis stands, unless a replicate's decomposition failed.
        const bool bootFailed = showFailure(b.notices, b.error);
        if (b.error == svdShownText) {
            // The analysis stops; the pages keep what they showed (orgarr holds the selection
            // of the last analysis that succeeded).
            setStatus(Status::Failed);
            // The grid already has the new summary, so the earlier one is written again; at a
            // first selection there is none to put back.
            if (orgarr) fillgrid(summaryGrid, pca::summaryTable(result, &boot));
            return false;
        }
        if (!bootFailed) fillgrid(summaryGrid, pca::summaryTable(fresh, &b));
    }
    result = std::move(fresh);
    boot = std::move(b);
    // Reads result.naxes, so it has to follow the move above.
    fillaxislists();
    return true;
}

void TpcaForm::fillaxislists() {
    pcapages::fillAxisLists(pc1Combo, pc2Combo, compoCombo, result.naxes);
}

void TpcaForm::showresults(const Progress& progress) {
    // The graph options wait while the new results are drawn and tabled (events are
    // processed meanwhile): a change now would start a second drawing inside this one.
    std::vector<std::pair<QWidget*, bool>> panels;
    for (GraphSlot* g : {&scatterGraph, &loadingsGraph, &screeGraph}) {
        QWidget* w = g->page.options;
        // The state found is stored, not assumed to be on, so a panel that was disabled before
        // stays disabled afterwards.
        panels.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    plotScatter();
    plotLoadings(true);
    plotScree();
    fillscoretable(progress);
    for (const auto& [w, enabled] : panels) w->setEnabled(enabled);
}

// ---- Tables ----

void TpcaForm::fillgrid(TResultGrid* grid, const pca::TableText& table, const Progress& progress) {
    grid->BeginUpdate();
    grid->resetGrid(table.columns, table.rows);
    for (int r = 0; r < table.rows; ++r) {
        // Tells progress at rows 99, 199 and so on: a table of 250 rows reports twice, one of
        // fewer than 100 not at all.
        if (r % 100 == 99) reportProgress(progress, r, table.rows);
        for (int c = 0; c < table.columns; ++c) grid->setCells(c, r, table.cell(c, r));
    }
    grid->EndUpdate();
}

void TpcaForm::fillscoretable(const Progress&) {
    if (!orgarr) return;
    scoresGrid->setTableOf(pca::scoreCells(result, orgarr->rownames, scaleCheck->isChecked()));
}

void TpcaForm::filloadtable() {
    if (!orgarr) return;
    loadingsGrid->setTableOf(pca::loadingCells(result, orgarr->colnames, corrRadio->isChecked()));
}

// ---- Graphs ----

void TpcaForm::plotScatter() {
    if (!orgarr) return;
    const int a = axes().xAxis();
    const int b = axes().yAxis();
    pcapages::Scatter s;
    s.xlabel = "Component " + QString::number(a);
    s.ylabel = "Component " + QString::number(b);
    s.frameOff = true;
    s.scale = scaleCheck->isChecked();
    // Declared outside the condition because s holds pointers to them, which must stay valid until
    // plotScatter below has returned.
    TarrayD x, y;
    // Without a component chosen for both axes, s keeps no scores and no biplot, and the graph is
    // still drawn.
    if (a >= 1 && b >= 1) {
        x = pca::scores(result, a, s.scale);
        y = pca::scores(result, b, s.scale);
        s.x = &x;
        s.y = &y;
        s.biplot = &result;
        s.a = a;
        s.b = b;
    }
    pcapages::plotScatter(scatterGraph, *orgarr, *this, s);
}

void TpcaForm::plotLoadings(bool loadtable) {
    if (!orgarr) return;
    // centerAx is set only when start() returns true; at other calls this line leaves the setting
    // of the graph as it is.
    if (loadingsGraph.start()) loadingsGraph.grc->centerAx = true;
    grcontext* g = loadingsGraph.grc.get();
    updatescale(g);
    const int k = kit::chosenAxis(compoCombo);
    const bool coefficients = coeffRadio->isChecked();
    if (k >= 1) {
        TarrayD heights = newVector(result.N);
        for (int i = 1; i <= result.N; ++i)
            heights[i] = coefficients ? result.V[i][k] : pca::correlationLoading(result, i, k);
        g->xlabels = true;
        g->xlabelstrings = true;
        g->xlabelstringlist = orgarr->colnames;
        g->M = result.N;
        plotbars(g, heights, 1, 1.0, 1, claAqua, false);
        // Limits of a bootstrap that finished for this analysis only.
        if (coefficients && bootn > 0 && boot.error.isEmpty())
            for (int i = 1; i <= result.N; ++i)
                addvertbarline(g, 1, claBlack, boot.loadlo[i][k], boot.loadhi[i][k], i,
                               TStrokeDash::Solid);
    }
    autoscale(g, true, true);
    // Replaces the x range that autoscale found: variable i has its limits drawn at x = i, so 5
    // variables get the range 0 to 6, with one unit free at either end.
    g->xscalestart = 0;
    g->xscaleend = result.N + 1;
    updatescale(g);
    widenemptyranges(g);
    g->ylabeltext = coefficients ? "Loading" : "Correlation";
    loadingsGraph.show();
    if (loadtable) filloadtable();
}

void TpcaForm::plotScree() {
    if (!orgarr) return;
    // The count is tested as well as the error, because an analysis without a bootstrap leaves a
    // boot record whose error is empty but which has no limits.
    pcapages::plotScree(screeGraph, pca::percentages(result), result.numcomp,
                        bootn > 0 && boot.error.isEmpty() ? &boot : nullptr,
                        brstickCheck->isChecked());
}
