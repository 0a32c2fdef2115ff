/*
 * Runs the two distance-based group tests from their windows and shows the results. A shared base
 * form takes the selected array, checks its groups and calls the virtual compute(), which the
 * Recompute button also calls directly on the array already held. Each compute() works on a local
 * result, shows the overall report through a callback while the pairs are tested, and then stores
 * the result, sets the status to Computed and redraws. The redraw methods return early without
 * that status, so it has to be set before they are called.
 */
#include "analyses/multivariate/anosimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/multivariate/anosimReport.h"
#include "core/resampling.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "kit/measurechooser.h"
#include "kit/pairwisetable.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TonewayDistanceForm::TonewayDistanceForm(QWidget* owner, const QString& caption,
                                         const QString& statisticItem)
    : TbaseForm(owner, caption) {
    addProgressBar();
    summaryText = addReportPage("Summary", "TMSFMXHTMLText1");
    summaryText->setText("Computing ...");
    // The measure and the count belong to the summary page.
    QVBoxLayout* side = addPageSidePanel(summaryText->parentWidget());
    addLabel(side, "Similarity index", true);
    corrCombo = addCombo(side, "corrCombo", similarityIndexNames());
    addLabel(side, "Permutation N:", true);
    NEdit = addCountEdit(side, QString(), "NEdit");
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });

    pairGrid = addTablePage("Pairwise", "pairGrid");
    setupPairGrid(pairGrid);
    pairGrid->setDefaultColumnWidth(80);
    pairwiseCombo = addPairDisplayCombo(
        pairGrid, "pairwiseCombo", pairwise::PairWording::PValues, statisticItem,
        [this] { fillstringgrid(); }, QPoint(144, 16), 265);
}

void TonewayDistanceForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    ng = arr->numgroups1;
    if (M <= 1) return refuse("At least 2 rows required");
    if (ng <= 1) return refuse("At least 2 groups required");
    // Indexed by group number 1..ng; element 0 stays unused.
    TarrayI size(std::size_t(ng) + 1, 0);
    for (int i = 1; i <= M; ++i) {
        // Rows past the end of group1nums are read as missing instead of beyond the array.
        const int g = std::size_t(i) < arr->group1nums.size() ? arr->group1nums[std::size_t(i)]
                                                              : int(missing);
        if (g < 1 || g > ng) return refuse("Group column can not contain unknown values");
        size[std::size_t(g)]++;
    }
    // A group number that no row carries has size 0 and is refused here too. Without the flag no
    // size is checked.
    if (singleRowGroupsRefused)
        for (int g = 1; g <= ng; ++g)
            if (size[std::size_t(g)] < 2)
                return refuse("Each group must contain at least two rows");
    hold.keep();
    // M and ng already describe the new array while result and pairs may still hold an earlier
    // one, so the status is cleared before compute() to keep the table and plot from mixing the
    // two.
    setStatus(Status::Nothing);
    show();
    compute();
}

void TonewayDistanceForm::showOverall(const QString& report) {
    summaryText->setText(report);
    summaryText->repaint();
    // The earlier computation's pairs go with its report: until this computation's pairs are
    // done the table shows the group names over empty cells, also when its display changes.
    pairs = pairwise::newPairTable(ng);
    resetPairGrid(pairGrid, arr->group1names.mid(0, ng));
    pairGrid->repaint();
}

SimilarityIndex TonewayDistanceForm::currentIndex() const {
    // A combo box without a selection reports -1, which is taken as the first measure.
    return similarityIndexAt(std::max(0, corrCombo->currentIndex()));
}

anosim::OptionsSource TonewayDistanceForm::optionsSource(SimilarityIndex index) {
    // The mixed measure asks for its column measures at every distance computation.
    return [this, index] { return measureOptionsFor(index, arr->datatypes, this); };
}

void TonewayDistanceForm::fillstringgrid() {
    if (!computed() || !arr) return;
    resetPairGrid(pairGrid, arr->group1names.mid(0, ng));
    // The clearing loop has to follow this call, which would otherwise fill the cells again. A NaN
    // p empties its cell whichever value is displayed; the diagonal is left as written here.
    fillpairs(pairGrid, pairs, comboValue<pairwise::PairDisplay>(pairwiseCombo));
    // Pairs never computed (after a failed distance computation) stay empty.
    for (int g = 1; g <= ng; ++g)
        for (int h = 1; h <= ng; ++h)
            if (g != h && std::isnan(pairs.p[std::size_t(g)][std::size_t(h)]))
                pairGrid->setCells(h, g, QString());
}

// ---- One-way ANOSIM ----------------------------------------------------------------------------

TanosimForm::TanosimForm(QWidget* owner)
    : TonewayDistanceForm(owner, "One-way ANOSIM", "R values") {
    setObjectName("TanosimForm");
    boxplot.attach(
        *this, addGraphPage("Box plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346)));
    QVBoxLayout* o = boxplot.page.optionsLayout;
    outlierCheck = addCheck(o, "outlierCheck", "Outliers", false, [this] { columnsplot(); });
    const kit::RadioGroup quartiles = kit::addRadioGroup(
        o, "Quartile method", {{"roundingRadio", "Rounding"}, {"interpRadio", "Interpolation"}}, 0,
        QString(), [this] { columnsplot(); });
    roundingRadio = quartiles.buttons[0];
    interpRadio = quartiles.buttons[1];
}

TanosimForm::~TanosimForm() = default;

void TanosimForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCountFromZero, P)) return;
    const SimilarityIndex index = currentIndex();
    anosim::AnosimResult r;
    {
        // Ranking the distances of 10 000 rows takes some seconds: the bar follows the sort.
        // The box plot's options wait for the new ranks (they redraw the run in progress).
        Busy busy(*this, {outlierCheck, roundingRadio, interpRadio});
        // On an error only the local r has changed, so the return below leaves result and pairs as
        // they were.
        r = anosim::anosimObserved(*arr, index, optionsSource(index), busy.progress());
    }
    // A failed recomputation leaves the results of the last one standing.
    if (!r.error.isEmpty()) return refuse(r.error);
    // From here on the box plot's options redraw the new ranks, also while the test runs.
    result.ranked = r.ranked;
    // Ranks and groups are replaced together because columnsplot() looks up both by the same row
    // numbers. They are copied, not moved, since the permutation test still needs them in r.
    result.groups = r.groups;
    {
        // No controls are handed over this time, unlike in the ranking step.
        Busy busy(*this);
        anosim::anosimPermute(*arr, index, P, optionsSource(index), r, busy.progress(),
                              [this](const anosim::AnosimResult& overall) {
                                  showOverall(anosim::anosimReport(overall));
                              });
    }
    result = std::move(r);
    summaryText->setText(anosim::anosimReport(result));
    pairs = result.pairs;
    setStatus(Status::Computed);
    fillstringgrid();
    columnsplot();
}

void TanosimForm::columnsplot() {
    if (!computed() || !arr) return;
    // These settings are made only when start() returns true, so other redraws leave them as they
    // are.
    if (boxplot.start()) {
        boxplot.grc->axes = true;
        boxplot.grc->xlabels = true;
        boxplot.grc->xlabelstrings = true;
        boxplot.grc->ylabeltext = "Ranked distance";
    }
    grcontext* g = boxplot.grc.get();
    g->xlabelstringlist.clear();
    // One box for the between-group pairs and one for each group.
    g->M = ng + 1;
    const int method = roundingRadio->isChecked() ? 0 : 1;
    updatescale(g);
    // Position 1: every pair of rows of different groups; position k + 1: the pairs of group k.
    const std::vector<double>& ranks = result.ranked.ranks;
    const TarrayI& grp = result.groups;
    for (int k = 0; k <= ng; ++k) {
        // The values start at index 1; element 0 is a placeholder.
        TarrayD v{0.0};
        std::size_t at = 0;
        // The loops must follow the flattened order of the ranks, and the position advances for
        // skipped pairs too. With four rows in groups 1, 1, 2, 2, entry 0 is pair (2,1) and goes
        // to group 1, entries 1 to 4 go to "Between", and entry 5, pair (4,3), goes to group 2.
        for (int i = 2; i <= M; ++i)
            for (int j = 1; j < i; ++j, ++at) {
                const int gi = grp[std::size_t(i)], gj = grp[std::size_t(j)];
                if (k == 0 ? gi != gj : (gi == k && gj == k)) v.push_back(ranks[at]);
            }
        g->xlabelstringlist << (k == 0 ? QString("Between") : "Group " + QString::number(k));
        plotboxplot(g, v, k + 1, method, outlierCheck->isChecked(), false);
    }
    autoscale(g, true, true);
    // Set after autoscale() so that these limits hold. Two groups give boxes at 1, 2 and 3 on an
    // axis from 0 to 4, one unit free at either end.
    g->xscalestart = 0;
    g->xscaleend = ng + 2;
    updatescale(g);
    boxplot.show();
}

// ---- One-way PERMANOVA -------------------------------------------------------------------------

TpermanovaForm::TpermanovaForm(QWidget* owner)
    : TonewayDistanceForm(owner, "One-way PERMANOVA", "F values") {
    setObjectName("TpermanovaForm");
    // A group of one row has no same-label pair and simply adds nothing to the within-group sum of
    // squares.
    singleRowGroupsRefused = false;
}

TpermanovaForm::~TpermanovaForm() = default;

void TpermanovaForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCountFromZero, P)) return;
    const SimilarityIndex index = currentIndex();
    permanova::PermanovaResult r;
    {
        Busy busy(*this);
        // A single call covers the observed statistic, the permutations and the pairs, as there is
        // no plot to feed in between.
        r = permanova::permanova(*arr, index, P, optionsSource(index), busy.progress(),
                                 [this](const permanova::PermanovaResult& overall) {
                                     showOverall(permanova::permanovaReport(overall));
                                 });
    }
    if (!r.error.isEmpty()) return refuse(r.error);
    result = std::move(r);
    summaryText->setText(permanova::permanovaReport(result));
    pairs = result.pairs;
    setStatus(Status::Computed);
    fillstringgrid();
}
