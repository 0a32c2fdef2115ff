/*
 * Supplies the curve page and the number page of the rarefaction windows. A window calls
 * addPlotPage, adds its own controls to the returned layout and then calls graphsetLast. To draw,
 * it calls startPlot and passes the returned grcontext to plotCurve, once per curve; fitting the
 * axes to the data and showing the slot are left to the caller.
 */
#include "kit/rarefypages.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/diversity/rarefactCalc.h"
#include "kit/pairwisetable.h"
#include "platform/resultgrid.h"

namespace rarefypages {

namespace {

// The list of error columns lies on the grid, over its header row's left end.
constexpr QPoint gridComboPlace(16, 8);
constexpr int gridComboWidth = 120;

}  // namespace

QVBoxLayout* addPlotPage(TbaseForm& form, GraphSlot& slot) {
    slot.attach(
        form, form.addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    slot.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = slot.page.optionsLayout;
    return options;
}

void graphsetLast(GraphSlot& slot) {
    TbaseForm::keepGraphButtonsLast(slot.page);
}

TResultGrid* addNumbersPage(TbaseForm& form, QComboBox*& gridCombo, std::function<void()> refill) {
    TResultGrid* grid = form.addTablePage("Numbers", "TMSFMXGrid1");
    grid->parentWidget()->setObjectName("TabItemNumbers");
    grid->setFixedColumns(0);
    grid->setSelectionMode(TGridSelectionMode::None);
    grid->setDefaultColumnWidth(80);
    QStringList items;
    for (const char* name : rarefact::errorColumnsNames) items << name;
    // The names must stand in the order of rarefact::ErrorColumns, because sigmasOf turns the list
    // position back into that type. The list starts on OneSigma without running refill, so the
    // caller does the first fill.
    gridCombo = addComboOverGrid(grid, "gridCombo", items, int(rarefact::ErrorColumns::OneSigma),
                                 std::move(refill), gridComboPlace, gridComboWidth);
    return grid;
}

int sigmasOf(const QComboBox* gridCombo) {
    return rarefact::sigmasOf(TbaseForm::comboValue<rarefact::ErrorColumns>(gridCombo));
}

grcontext* startPlot(GraphSlot& slot, const QString& xlabel, bool bounds) {
    if (slot.start()) {
        slot.grc->axes = true;
        slot.grc->xlabeltext = xlabel;
    }
    grcontext* g = slot.grc.get();
    // Set on every drawing, unlike the x title, because bounds can change between two drawings.
    g->ylabeltext = bounds ? "Taxa (95% confidence)" : "Taxa";
    updatescale(g);
    return g;
}

void plotCurve(grcontext* g, const TarrayD& x, const TarrayD& mean, const TarrayD& se, int n,
               TAlphaColor curveColor, TAlphaColor bandColor, bool bounds) {
    addpolyline(g, x, mean, 2, curveColor, TStrokeDash::Solid, false);
    // Without bounds se is never read.
    if (!bounds) return;
    TarrayD lo = newVector(n), hi = newVector(n);
    for (int s = 1; s <= n; ++s) {
        const std::size_t k = std::size_t(s);
        // A mean of 20 with a standard error of 2 gives a band from 16.08 to 23.92.
        lo[k] = mean[k] - 1.96 * se[k];
        hi[k] = mean[k] + 1.96 * se[k];
    }
    addpolyline(g, x, lo, 2, bandColor, TStrokeDash::Solid, false);
    addpolyline(g, x, hi, 2, bandColor, TStrokeDash::Solid, false);
}

}  // namespace rarefypages
