/*
 * Runs the window that computes diversity indices with bootstrap bounds for the selected columns
 * and shows them as a grid and a plot. execute takes the selection and calls compute, which checks
 * every sample, calculates into local lists and replaces names, samples and bounds together at the
 * end. fillgrid and columnsplot read only those three members, which must stay equally long and in
 * column order. Changing a plot option therefore redraws without a new bootstrap, while the
 * recompute button goes through compute again.
 */
#include "analyses/diversity/diversityUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/diversity/diversityReport.h"
#include "core/colors.h"
#include "core/resampling.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

namespace diversity {
namespace {

// A value the graph skips: NaN and infinities become the missing code.
double plotted(double v) {
    return std::isfinite(v) ? v : missing;
}

}  // namespace
}  // namespace diversity

using diversity::Bounds;
using diversity::Index;
using diversity::SampleIndices;

TdiversityForm::TdiversityForm(QWidget* owner)
    : TbaseForm(owner, "Alpha diversity indices", QSize(538, 400)) {
    setObjectName("TdiversityForm");

    divGrid = addTablePage("Numbers", "divGrid");
    divGrid->setSelectionMode(TGridSelectionMode::None);
    divGrid->setDefaultColumnWidth(100);
    // Until a computation brings samples, the grid has a single column: a header row over the
    // thirteen index rows.
    divGrid->resetGrid(1, diversity::nindices + 1);
    TabItemSummary = divGrid->parentWidget();
    TabItemSummary->setObjectName("TabItemSummary");
    QHBoxLayout* p = addPageBottomPanel(TabItemSummary);
    bootPanel = p->parentWidget();
    bootPanel->setObjectName("Panel3");
    bootEdit = addCountEdit(p, "Bootstrap N:", "bootEdit");
    addLabel(p, "Bootstrap type:");
    bootCombo = addCombo(p, "bootCombo", diversity::bootTypeNames(), 0);
    computeButton = addRecomputeButton(p, "computeButton", [this] { compute(); });

    const GraphPage g =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton", QSize(378, 336));
    plot.attach(*this, g);
    TabItemScatter = g.page;
    TabItemScatter->setObjectName("TabItemScatter");
    plotBox = g.paintBox;
    graphsetButton = g.graphsetButton;
    detachplotButton = g.detachButton;
    // Shared by the index list and the three check boxes; it draws from the held results and
    // leaves the grid alone.
    const auto replot = [this] { columnsplot(); };
    addLabel(g.optionsLayout, "Index", true);
    indexCombo = addCombo(g.optionsLayout, "indexCombo", diversity::indexNames(), 0, replot);
    errorCheck = addCheck(g.optionsLayout, "errorCheck", "Error bars", true, replot);
    fenceCheck = addCheck(g.optionsLayout, "fenceCheck", "Connecting line", false, replot);
    flipCheck = addCheck(g.optionsLayout, "flipCheck", "Flip axes", false, replot);
    keepGraphButtonsLast(g);

    addProgressBar();
}

TdiversityForm::~TdiversityForm() = default;

void TdiversityForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    hold.keep();
    ncols = int(columns->columnlist.size());
    for (const TcolumnP& c : columns->columnlist)
        if (diversity::hasFractionalCounts(c->vec)) {
            MessageDlg("Noninteger species counts - bootstrapping invalidated", mtWarning, mbOK);
            break;
        }
    show();
    compute();
}

void TdiversityForm::compute() {
    if (processing || !columns) return;
    // All samples are checked before the first bootstrap starts, so a bad last column is refused
    // at once and not after the others have been resampled.
    std::vector<TarrayD> vecs;
    for (const TcolumnP& c : columns->columnlist) {
        vecs.push_back(diversity::positiveCounts(c->vec));
        // Element 0 of the vector is unused, so a size below 2 means no taxon at all, and
        // computeone needs at least one.
        if (vecs.back().size() < 2) {
            setStatus(Status::Failed);
            refuse("A column contains all zero or negative values");
            return;
        }
        const QString tooLarge = diversity::sampleError(vecs.back());
        if (!tooLarge.isEmpty()) {
            setStatus(Status::Failed);
            refuse(tooLarge);
            return;
        }
    }
    int B = 0;
    QString error;
    // A refused bootstrap count leaves the status as it was, unlike a refused sample, which sets
    // it to Failed.
    if (!readWholeCount(bootEdit->text(), diversity::minBoot, diversity::maxBoot, "Bootstrap N", B,
                        error)) {
        refuse(error);
        return;
    }
    const diversity::BootType type = comboValue<diversity::BootType>(bootCombo);

    QStringList newNames;
    std::vector<SampleIndices> newSamples;
    std::vector<Bounds> newBounds;
    for (std::size_t k = 0; k < vecs.size(); ++k) {
        newNames << columns->columnlist[k]->name;
        // The indices go in before the bootstrap because bootstrapone receives them through
        // newSamples.back().
        newSamples.push_back(diversity::computeone(vecs[k]));
        // The busy state covers one sample at a time.
        Busy busy(*this);
        newBounds.push_back(
            diversity::bootstrapone(vecs[k], newSamples.back(), B, type, work_, busy.progress()));
    }
    // Nothing before this point touches the held results, so an early return leaves the last
    // complete set whole and its three lists in step.
    names = newNames;
    samples = std::move(newSamples);
    bounds = std::move(newBounds);
    // The status has to be set before columnsplot, which returns without drawing when nothing is
    // computed and no graph context exists yet, as on the first run.
    setStatus(Status::Computed);
    fillgrid();
    columnsplot();
}

void TdiversityForm::fillgrid() {
    const std::vector<QStringList> cells = diversity::gridColumns(names, samples, bounds);
    divGrid->BeginUpdate();
    // One column of row headers plus three per sample: 2 samples make 7 columns of 14 cells.
    divGrid->resetGrid(int(cells.size()), diversity::nindices + 1);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[std::size_t(c)].size(); ++r)
            divGrid->setCells(c, r, cells[std::size_t(c)][r]);
    divGrid->EndUpdate();
}

void TdiversityForm::columnsplot() {
    // After a failed computation the graph still shows the last complete one (its context exists).
    if (!computed() && !plot.grc) return;
    const int n = int(samples.size());
    const bool flip = flipCheck->isChecked();
    const Index index = comboValue<Index>(indexCombo);
    plot.start();
    grcontext* grc = plot.grc.get();
    grc->flipaxes = flip;
    grc->xlabels = true;
    grc->M = n;
    grc->xlabelstringlist = names;
    // The index's title goes with its values: on the vertical axis, or the horizontal one when
    // flipped (the engine swaps the titles with the axes); the category axis has none.
    grc->ylabeltext = diversity::plotTitles()[int(index)];
    grc->xlabeltext.clear();
    updatescale(grc);

    // Element 0 is unused; sample k stands at position k of the category axis, so y[1] belongs to
    // samples[0].
    TarrayD y(std::size_t(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k)
        y[std::size_t(k)] =
            diversity::plotted(diversity::plotValue(samples[std::size_t(k - 1)], index));
    plotseriesdots(grc, y, 1, claBlack, flip);
    if (fenceCheck->isChecked()) plotseriesline(grc, y, 1, claBlack, TStrokeDash::Solid, flip);
    // The number of individuals is drawn without error bars whatever the check box says.
    if (index != Index::Individuals && errorCheck->isChecked())
        for (int k = 1; k <= n; ++k) {
            const Bounds& b = bounds[std::size_t(k - 1)];
            const double lo = b.lower[std::size_t(index)], hi = b.upper[std::size_t(index)];
            // A bar needs two finite, different ends; with lo equal to hi it would have no length.
            if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi) continue;
            if (flip)
                addhoribarline(grc, 1, claBlack, lo, hi, k, TStrokeDash::Solid);
            else
                addvertbarline(grc, 1, claBlack, lo, hi, k, TStrokeDash::Solid);
        }
    autoscale(grc, true, true);
    // The category axis gets fixed limits after autoscale, so that these stand: 3 samples run from
    // 0 to 4, leaving one unit free beside the first and last. The closing updatescale then takes
    // them in.
    if (flip) {
        grc->yscalestart = 0;
        grc->yscaleend = n + 1;
    } else {
        grc->xscalestart = 0;
        grc->xscaleend = n + 1;
    }
    updatescale(grc);
    plot.show();
}
