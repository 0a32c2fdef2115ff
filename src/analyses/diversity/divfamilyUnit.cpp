/*
 * Runs the diversity profiles window: one curve per selected column over the orders, with an
 * optional bootstrap band, and the same numbers in a grid. execute checks and keeps the selection,
 * and compute fills dxy from it. columnsplot draws the curves and calls bootdivfamily the first
 * time a band is wanted, because resampling is slow. bootBandsReady records that bootlo and boothi
 * belong to the current selection; both the plot and the grid depend on it.
 */
#include "analyses/diversity/divfamilyUnit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/diversity/divfamilyCalc.h"
#include "core/abundance.h"
#include "core/descriptive.h"
#include "platform/resultgrid.h"

TdivfamilyForm::TdivfamilyForm(QWidget* owner)
    : TbaseForm(owner, "Diversity profiles", QSize(541, 409)) {
    setObjectName("TdivfamilyForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    plot.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = plot.page.optionsLayout;
    // Ticking the box only asks for a redraw; columnsplot decides whether the bands still have to
    // be calculated.
    bootCheck = addCheck(options, "bootCheck", "95% confidence", false, [this] {
        if (computed()) columnsplot();
    });
    keepGraphButtonsLast(plot.page);

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->parentWidget()->setObjectName("TabItemNumbers");
    numbersGrid->setSelectionMode(TGridSelectionMode::None);
    numbersGrid->setDefaultColumnWidth(80);
}

TdivfamilyForm::~TdivfamilyForm() = default;

void TdivfamilyForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // The refusals all come before hold.keep and before m, n and the band flag change.
    if (arr->numrows < 2) return refuse("At least two rows must be selected");
    if (anyNegative(arr->arr, arr->numrows, arr->numcolumns)) return refuse(negativeValuesMessage);
    if (anyTinyColumnTotal(arr->arr, arr->numrows, arr->numcolumns))
        return refuse(tinyCountsMessage);
    hold.keep();
    m = arr->numrows;
    n = arr->numcolumns;
    fillmissing(*arr);
    // Must be cleared before columnsplot: the old band matrices belong to the previous selection
    // and may have fewer columns than the new n.
    bootBandsReady = false;
    compute();
    columnsplot();
    fillgrid();
    show();
}

void TdivfamilyForm::compute() {
    if (!arr) return;
    // The orders 0 to 3.96 serve as the common horizontal coordinates of all curves.
    avec = newVector(divfamily::norders);
    for (int j = 1; j <= divfamily::norders; ++j) avec[std::size_t(j)] = divfamily::order(j);
    dxy = newMatrix(divfamily::norders, n);
    TarrayD x = newVector(m), value = newVector(divfamily::norders);
    for (int c = 1; c <= n; ++c) {
        // Samples are columns of the array, while profile takes a vector, so each column is copied
        // out first.
        for (int i = 1; i <= m; ++i) x[std::size_t(i)] = arr->arr[std::size_t(i)][std::size_t(c)];
        divfamily::profile(x, value);
        for (int j = 1; j <= divfamily::norders; ++j)
            dxy[std::size_t(j)][std::size_t(c)] = value[std::size_t(j)];
    }
    setStatus(Status::Computed);
}

void TdivfamilyForm::bootdivfamily() {
    // fillgrid at the end passes this flag on as withBand, so it has to be set by then. The grid
    // follows the flag and not the check box: once calculated, the band columns stay when the box
    // is unticked.
    bootBandsReady = true;
    bootlo = newMatrix(divfamily::norders, n);
    boothi = newMatrix(divfamily::norders, n);
    TarrayD x = newVector(m), lo = newVector(divfamily::norders),
            hi = newVector(divfamily::norders);
    for (int c = 1; c <= n; ++c) {
        for (int i = 1; i <= m; ++i) x[std::size_t(i)] = arr->arr[std::size_t(i)][std::size_t(c)];
        divfamily::band(x, lo, hi);
        for (int j = 1; j <= divfamily::norders; ++j) {
            bootlo[std::size_t(j)][std::size_t(c)] = lo[std::size_t(j)];
            boothi[std::size_t(j)][std::size_t(c)] = hi[std::size_t(j)];
        }
    }
    fillgrid();
}

namespace {

// The column c of a profile matrix, with undefined values as the missing code (not drawn).
TarrayD profileColumn(const TarrayDD& a, int c) {
    TarrayD y = newVector(divfamily::norders);
    for (int j = 1; j <= divfamily::norders; ++j) {
        const double v = a[std::size_t(j)][std::size_t(c)];
        y[std::size_t(j)] = std::isfinite(v) ? v : missing;
    }
    return y;
}

}  // namespace

void TdivfamilyForm::columnsplot() {
    if (!computed()) return;
    bool boot = bootCheck->isChecked();
    // The bands are calculated once per selection; unticking and ticking the box again reuses
    // them.
    if (boot && !bootBandsReady) {
        const QString tooLarge = divfamily::bandSizeError(arr->arr, m, n);
        if (tooLarge.isEmpty()) {
            bootdivfamily();
        } else {
            refuse(tooLarge);
            // With signals blocked, clearing the box does not call columnsplot again from inside
            // itself. Drawing then goes on with the profiles alone.
            const QSignalBlocker quiet(bootCheck);
            bootCheck->setChecked(false);
            boot = false;
        }
    }
    // The axis titles, legend and ticks are set only when start returns true; otherwise the
    // context keeps the settings it has.
    if (plot.start()) {
        grcontext* g = plot.grc.get();
        g->axes = true;
        g->xlabeltext = "alpha";
        g->ylabeltext = "Diversity";
        g->legend = true;
        g->mintick = 10;
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    TAlphaColor palette[16];
    initcolors(palette);
    g->legendstringlist.clear();
    // Colours are indexed from 1, hence the extra element, while the legend texts are appended
    // from 0.
    g->legendcolors.assign(std::size_t(n) + 1, 0);
    for (int c = 1; c <= n; ++c) {
        // The 16 colours repeat, so sample 17 has the colour of sample 1. A band shares its
        // profile's colour and differs by its dashes.
        const TAlphaColor color = palette[(c - 1) % 16];
        g->legendstringlist << arr->colnames.value(c - 1);
        g->legendcolors[std::size_t(c)] = color;
        addpolyline(g, avec, profileColumn(dxy, c), 2, color, TStrokeDash::Solid, false);
        if (boot) {
            addpolyline(g, avec, profileColumn(bootlo, c), 2, color, TStrokeDash::Dash, false);
            addpolyline(g, avec, profileColumn(boothi, c), 2, color, TStrokeDash::Dash, false);
        }
    }
    autoscale(g, false, true);
    plot.show();
}

void TdivfamilyForm::fillgrid() {
    if (!computed()) return;
    // divfamilyRows takes the number of samples from the list of names, so the list is cut to the
    // n columns that the matrices hold.
    numbersGrid->fillRows(
        divfamily::divfamilyRows(arr->colnames.mid(0, n), dxy, bootBandsReady, bootlo, boothi));
}
