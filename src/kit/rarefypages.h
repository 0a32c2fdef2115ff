// The pages the rarefaction windows (individual and sample rarefaction) share: the "Plot" page of
// the curve with its 95% band and the "Numbers" page with its choice of error columns.
#pragma once

#include <functional>

#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class TResultGrid;

namespace rarefypages {

// The "Plot" page (TabItemPlot, PaintBox1) attached to slot. Its "Graph settings" button is taken
// out of the options until graphsetLast puts it back below the controls added meanwhile.
QVBoxLayout* addPlotPage(TbaseForm& form, GraphSlot& slot);
void graphsetLast(GraphSlot& slot);

// The "Numbers" page (TabItemNumbers, TMSFMXGrid1) with the list gridCombo
// (rarefact::ErrorColumns) lying on the grid, which runs refill.
TResultGrid* addNumbersPage(TbaseForm& form, QComboBox*& gridCombo, std::function<void()> refill);
// The sigmas gridCombo asks for: 1, 2 or 0.
int sigmasOf(const QComboBox* gridCombo);

// The first step of the plot: axes, the x axis title (set on the first plot) and the y axis title
// ("Taxa", with bounds "Taxa (95% confidence)"), scaled to the paint box.
grcontext* startPlot(GraphSlot& slot, const QString& xlabel, bool bounds);

// A curve mean[1..n] at x[1..n] in layer 2 and, with bounds, the lines of mean -/+ 1.96 se in
// bandColor.
void plotCurve(grcontext* g, const TarrayD& x, const TarrayD& mean, const TarrayD& se, int n,
               TAlphaColor curveColor, TAlphaColor bandColor, bool bounds);

}  // namespace rarefypages
