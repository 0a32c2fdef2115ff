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
#include "graphics/plots/plotform.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace {

// Design size of the three paint boxes, at which their bitmaps are created.
const QSize graphSize(381, 346);

// Colours of the plots.
constexpr TAlphaColor pcaGreen = 0xFF008000;
constexpr TAlphaColor pcaRed = 0xFFFF0000;
constexpr TAlphaColor pcaAqua = 0xFF00FFFF;

// Moves a graph page's "Graph settings" and "Detach tab" buttons below the controls added
// after them.
void buttonsLast(const TbaseForm::GraphPage& g) {
    for (QWidget* b :
         {static_cast<QWidget*>(g.graphsetButton), static_cast<QWidget*>(g.detachButton)}) {
        if (!b) continue;
        g.optionsLayout->removeWidget(b);
        g.optionsLayout->insertWidget(g.optionsLayout->count() - 1, b);
    }
}

// The eigenvalue scale of component k: 1/sqrt(d[k]) (0 when d[k] is 0), or 1 without it.
double scaleFactor(const pca::Analysis& a, int k, bool eigenvalueScale) {
    if (!eigenvalueScale) return 1.0;
    return a.d[k] == 0.0 ? 0.0 : 1.0 / std::sqrt(a.d[k]);
}

}  // namespace

TpcaForm::TpcaForm(QWidget* owner)
    : TbaseForm(owner, "Principal components analysis", QSize(541, 409)) {
    setObjectName("TpcaForm");
    buildSummaryPage();
    buildScatterPage();
    TMSFMXGrid1 = addTablePage("Scores", "TMSFMXGrid1");
    TMSFMXGrid1->setDefaultColumnWidth(80);
    scoresPage = TMSFMXGrid1->parentWidget();
    buildLoadingsPlotPage();
    TMSFMXGrid2 = addTablePage("Loadings", "TMSFMXGrid2");
    TMSFMXGrid2->setDefaultColumnWidth(80);
    loadingsPage = TMSFMXGrid2->parentWidget();
    buildScreePage();
    addProgressBar();
}

TpcaForm::~TpcaForm() = default;

void TpcaForm::buildSummaryPage() {
    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(68);
    summaryPage = summaryGrid->parentWidget();
    // The grid and, at its right, the analysis options.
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

    addLabel(options, "Matrix");
    matrixCombo = addCombo(options, "matrixCombo", pca::matrixTypeNames());
    addLabel(options, "Groups");
    groupsCombo = addCombo(options, "groupsCombo", pca::groupModeNames());
    groupsCombo->setEnabled(false);
    addLabel(options, "Missing values");
    missingCombo = addCombo(options, "missingCombo", pca::missingFillNames());
    missingCombo->setEnabled(false);
    bootEdit = addEdit(options, "Bootstrap N:", "bootEdit", "0");
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });
    detachsummaryButton = addDetachButton(options, summaryPage, "detachsummaryButton");
}

void TpcaForm::buildScatterPage() {
    const GraphPage g = addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                     "detachscatterButton", graphSize);
    scatterGraph.attach(*this, g);
    scatterPage = g.page;
    PaintBox1 = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachscatterButton = g.detachButton;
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
    buttonsLast(g);
}

void TpcaForm::buildLoadingsPlotPage() {
    const GraphPage g = addGraphPage("Loadings plot", "PaintBox2", "graphsetButton2",
                                     "detachloadingsButton", graphSize);
    loadingsGraph.attach(*this, g);
    loadingsPlotPage = g.page;
    PaintBox2 = g.paintBox;
    graphsetButton2 = g.graphsetButton;
    detachloadingsButton = g.detachButton;
    QVBoxLayout* p = g.optionsLayout;
    auto* values = new QGroupBox("Values");
    values->setObjectName("valuesGroup");
    auto* v = new QVBoxLayout(values);
    coeffRadio = new QRadioButton("Coefficients", values);
    coeffRadio->setObjectName("coeffRadio");
    coeffRadio->setChecked(true);
    corrRadio = new QRadioButton("Correlations", values);
    corrRadio->setObjectName("corrRadio");
    v->addWidget(coeffRadio);
    v->addWidget(corrRadio);
    p->insertWidget(p->count() - 1, values);
    for (QRadioButton* r : {coeffRadio, corrRadio})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) columnsplot2(true);
        });
    addLabel(p, "Component");
    compoCombo = addCombo(p, "compoCombo", {}, -1, [this] { columnsplot2(false); });
    buttonsLast(g);
}

void TpcaForm::buildScreePage() {
    const GraphPage g =
        addGraphPage("Scree plot", "PaintBox3", "graphsetButton3", "detachscreeButton", graphSize);
    screeGraph.attach(*this, g);
    screePage = g.page;
    PaintBox3 = g.paintBox;
    graphsetButton3 = g.graphsetButton;
    detachscreeButton = g.detachButton;
    brstickCheck = addCheck(g.optionsLayout, "brstickCheck", "Broken stick", false,
                            [this] { columnsplot3(); });
    buttonsLast(g);
}

pca::Options TpcaForm::options() const {
    pca::Options o;
    o.matrix = pca::MatrixType(std::clamp(matrixCombo->currentIndex(), 0, 1));
    o.groups = pca::GroupMode(std::clamp(groupsCombo->currentIndex(), 0, 2));
    o.missingFill = pca::MissingFill(std::clamp(missingCombo->currentIndex(), 0, 1));
    o.bootn = bootn;
    return o;
}

// ---- Computation ----

void TpcaForm::execute() {
    if (processing) return;
    err = 0;
    // The new selection replaces the held one only when its analysis succeeds: otherwise the
    // window stays as it was.
    TmyarrayP fresh;
    if (!takeArray(fresh)) return;
    if (fresh->numrows < 2 || fresh->numcolumns < 2)
        return refuse("At least 2 rows and 2 columns required");
    if (fresh->numcolumns > 10000) return refuse("PCA handles maximum 10,000 columns");
    if (!readbootn()) return;
    {
        Busy busy(*this);
        const Progress progress = busy.progress();
        if (!compute(*fresh, progress)) return;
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
    err = 0;
    if (!readbootn()) return;
    Busy busy(*this);
    const Progress progress = busy.progress();
    if (compute(*orgarr, progress)) showresults(progress);
}

bool TpcaForm::readbootn() {
    // The count as the run-time library converts it.
    bool isNumber = false;
    const int count = bootEdit->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        MessageDlg(QString("'%1' is not a valid integer value").arg(bootEdit->text()), mtError,
                   mbOK);
        err = 1;
        return false;
    }
    bootn = count;
    return true;
}

bool TpcaForm::compute(const Tmyarray& data, const Progress& progress) {
    pca::Analysis fresh = pca::analyse(data, options(), progress);
    for (const QString& m : fresh.messages) MessageDlg(m, mtError, mbOK);
    if (!fresh.ok) {
        err = 1;
        return false;
    }
    if (fresh.bootRefused) bootEdit->setText("0");
    bootn = fresh.bootn;
    fillgrid(summaryGrid, pca::summaryTable(fresh, nullptr));

    pca::BootstrapResult b;
    if (fresh.bootn > 0) {
        b = pca::bootstrap(fresh.bootFrom, fresh.M, fresh.N, fresh.V, fresh.numcomp,
                           fresh.correlation, fresh.bootn, progress);
        fresh.bootFrom = TarrayDD();
        for (const QString& m : b.messages) MessageDlg(m, mtError, mbOK);
        if (b.svdFailed) {
            // The analysis stops; the pages keep what they showed.
            err = 1;
            if (result.ok) fillgrid(summaryGrid, pca::summaryTable(result, &boot));
            return false;
        }
        if (b.ok) fillgrid(summaryGrid, pca::summaryTable(fresh, &b));
    }
    result = std::move(fresh);
    boot = std::move(b);
    fillaxislists();
    return true;
}

void TpcaForm::fillaxislists() {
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

void TpcaForm::showresults(const Progress& progress) {
    // The graph options wait while the new results are drawn and tabled (events are
    // processed meanwhile): a change now would start a second drawing inside this one.
    std::vector<std::pair<QWidget*, bool>> panels;
    for (GraphSlot* g : {&scatterGraph, &loadingsGraph, &screeGraph}) {
        QWidget* w = g->page.options;
        panels.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    columnsplot1();
    columnsplot2(true);
    columnsplot3();
    fillscoretable(progress);
    for (const auto& [w, enabled] : panels) w->setEnabled(enabled);
}

// ---- Tables ----

void TpcaForm::fillgrid(TResultGrid* grid, const pca::TableText& table, const Progress& progress) {
    grid->BeginUpdate();
    grid->resetGrid(table.columns, table.rows);
    for (int r = 0; r < table.rows; ++r) {
        if (r % 100 == 99) reportProgress(progress, r, table.rows);
        for (int c = 0; c < table.columns; ++c) grid->setCells(c, r, table.cell(c, r));
    }
    grid->EndUpdate();
}

void TpcaForm::fillscoretable(const Progress& progress) {
    if (!result.ok || !orgarr) return;
    fillgrid(TMSFMXGrid1,
             pca::scoreTable(result, orgarr->rownames, scaleCheck->isChecked(), progress),
             progress);
}

void TpcaForm::filloadtable() {
    if (!result.ok || !orgarr) return;
    fillgrid(TMSFMXGrid2, pca::loadingTable(result, orgarr->colnames, corrRadio->isChecked()));
}

// ---- Graphs ----

void TpcaForm::columnsplot1() {
    if (!result.ok || !orgarr) return;
    if (scatterGraph.start()) {
        scatterGraph.grc->axes = true;
        scatterGraph.grc->centerAx = true;
        scatterGraph.grc->frame = false;
    }
    grcontext* g = scatterGraph.grc.get();
    updatescale(g);
    const int a = pc1Combo->currentIndex() + 1;
    const int b = pc2Combo->currentIndex() + 1;
    g->xlabeltext = "Component " + QString::number(a);
    g->ylabeltext = "Component " + QString::number(b);
    if (a >= 1 && b >= 1) {
        const bool scale = scaleCheck->isChecked();
        const TarrayD x = pca::scores(result, a, scale);
        const TarrayD y = pca::scores(result, b, scale);
        plotxysymbols(g, x, y, 1, orgarr->rowsymbols, orgarr->rowcolors, false);
        if (biplotCheck->isChecked()) {
            const auto [lo, hi] = std::minmax_element(y.begin() + 1, y.end());
            const double length = 0.7 * (*hi - *lo);
            const double fa = scaleFactor(result, a, scale), fb = scaleFactor(result, b, scale);
            for (int j = 1; j <= result.N; ++j) {
                const double ex = fa * length * result.V[j][a];
                const double ey = fb * length * result.V[j][b];
                addline(g, 1, pcaGreen, 0, 0, ex, ey, TStrokeDash::Solid);
                addtext(g, 1, claBlue, ex, ey, orgarr->colnames.value(j - 1), true);
            }
        }
        plotlabels(g, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
        if (convexCheck->isChecked())
            plotconvexhulls(g, x, y, orgarr->group1nums, orgarr->numgroups1, orgarr->rowcolors,
                            false);
        if (ellipseCheck->isChecked())
            plotellipses(g, x, y, orgarr->group1nums, orgarr->rowcolors, false);
        if (mstCheck->isChecked()) plotmst(g, x, y, result.M, false);
        if (grouplabelsCheck->isChecked())
            plotgrouplabels(g, x, y, orgarr->group1nums, orgarr->group1names, false);
    }
    autoscale(g, true, true);
    widenemptyranges(g);
    scatterGraph.show();
}

void TpcaForm::columnsplot2(bool loadtable) {
    if (!result.ok || !orgarr) return;
    if (loadingsGraph.start()) loadingsGraph.grc->centerAx = true;
    grcontext* g = loadingsGraph.grc.get();
    updatescale(g);
    const int k = compoCombo->currentIndex() + 1;
    const bool coefficients = coeffRadio->isChecked();
    if (k >= 1) {
        TarrayD heights = newVector(result.N);
        for (int i = 1; i <= result.N; ++i)
            heights[i] = coefficients ? result.V[i][k] : pca::correlationLoading(result, i, k);
        g->xlabels = true;
        g->xlabelstrings = true;
        g->xlabelstringlist = orgarr->colnames;
        g->M = result.N;
        plotbars(g, heights, 1, 1.0, 1, pcaAqua, false);
        // Limits of a bootstrap that finished for this analysis only.
        if (coefficients && bootn > 0 && boot.ok)
            for (int i = 1; i <= result.N; ++i)
                addvertbarline(g, 1, claBlack, boot.loadlo[i][k], boot.loadhi[i][k], i,
                               TStrokeDash::Solid);
    }
    autoscale(g, true, true);
    g->xscalestart = 0;
    g->xscaleend = result.N + 1;
    updatescale(g);
    widenemptyranges(g);
    g->ylabeltext = coefficients ? "Loading" : "Correlation";
    loadingsGraph.show();
    if (loadtable) filloadtable();
}

void TpcaForm::columnsplot3() {
    if (!result.ok || !orgarr) return;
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
        plotseriesline(g, pca::brokenStick(n), 1, pcaRed, TStrokeDash::DashDot, false);
    autoscale(g, true, true);
    g->xscalestart = 0;
    g->xscaleend = n + 1;
    if (n <= 18) g->mintick = n + 2;
    updatescale(g);
    widenemptyranges(g);
    screeGraph.show();
}
