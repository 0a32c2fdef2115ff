/*
 * Shows the correlogram, spectrum and scalogram of the selected array, with number tables for the
 * first two. execute takes and checks the array, then compute fills cmat with the chosen measure,
 * stores the analysis in result and refreshes all pages. The redraw methods read from result, so a
 * new plot style redraws without a new calculation, while a new measure runs compute again on the
 * array kept in arr.
 */
#include "analyses/timeseries/mantelcorrUnit.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "core/sizelimits.h"
#include "graphics/graphmatrix.h"
#include "platform/resultgrid.h"

TmantelcorrForm::TmantelcorrForm(QWidget* owner) : TbaseForm(owner, "Mantel correlogram") {
    setObjectName("TmantelcorrForm");
    corrPlot.attach(
        *this, addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = corrPlot.page.optionsLayout;
    addLabel(panel, "Similarity index", true);
    // The names are in the order of indexList, which lets compute use the combo position as an
    // index into that list.
    corrCombo = addCombo(panel, "corrCombo", mantelcorr::indexNames(), 0, [this] { compute(); });
    addLabel(panel, "Plot style", true);
    plotCombo = addOptionList(panel, "plotCombo", series::plotStyleNames, series::PlotStyle::Line,
                              [this] { redrawcorr(); });
    correlogramGrid = addTablePage("Numbers", "TMSFMXGrid1");
    specPlot.attach(*this, addGraphPage("Spectrum", "PaintBox2", "graphsetButton2", QString(),
                                        QSize(419, 380)));
    spectrumGrid = addTablePage("Numbers", "TMSFMXGrid2");
    archPlot.attach(*this, addGraphPage("Scalogram", "PaintBox3", "TMSFMXSpeedButton1", QString(),
                                        QSize(419, 380)));
    // The scalogram of some hundred rows takes seconds.
    addBusyControl(corrCombo);
    addProgressBar();
}

TmantelcorrForm::~TmantelcorrForm() = default;

void TmantelcorrForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 2 || arr->numcolumns < 2)
        return refuse("At least 2 rows and 2 columns required");
    // The scalogram smooths every lag at every position: about M^3/4 steps.
    if (const QString why = sizelimits::checkRows(arr->numrows, sizelimits::mantelcorrRows);
        !why.isEmpty())
        return refuse(why);
    // Without this the hold would give the array back when execute ends, and a later change of
    // measure would have nothing to compute from.
    hold.keep();
    compute();
    // A measure that refused the data has shown its message; there is nothing to show.
    if (computed()) show();
}

// Serves both execute and the measure list, so it must cope with a call before an array has been
// taken or during a running calculation.
void TmantelcorrForm::compute() {
    if (processing || !arr) return;
    const std::vector<SimilarityIndex> list = mantelcorr::indexList();
    const int item = corrCombo->currentIndex();
    // A position outside the list, such as -1 for no selection, falls back to the first measure.
    const SimilarityIndex index =
        list[std::size_t(item >= 0 && item < int(list.size()) ? item : 0)];
    // The routine has shown its message; the pages keep what they showed (and redraw the last
    // result on a change of style).
    if (!mantelcorr::similarities(index, *arr, cmat)) {
        // Failed is set just when there is no earlier result; otherwise the status stays, because
        // result still holds the last good analysis even though cmat was passed to the failed
        // call.
        if (!computed()) setStatus(Status::Failed);
        return;
    }
    {
        // The inner block ends the busy state before the pages are redrawn.
        Busy busy(*this);
        result = mantelcorr::analyse(cmat, arr->numrows, busy.progress());
    }
    // Has to come before the redraw calls, which return at once unless computed() holds.
    setStatus(Status::Computed);
    redrawcorr();
    correlogramGrid->fillColumns(mantelcorr::correlogramCells(result));
    redrawspec();
    spectrumGrid->fillColumns(mantelcorr::spectrumCells(result));
    redrawarch();
}

// Also runs when the plot style changes, possibly before there is a result, hence the first check.
void TmantelcorrForm::redrawcorr() {
    if (!computed()) return;
    // These settings are applied when start() returns true and not at each redraw; the axis titles
    // below are set every time.
    if (corrPlot.start()) {
        corrPlot.grc->axes = true;
        corrPlot.grc->xlabels = false;
    }
    grcontext* g = corrPlot.grc.get();
    g->xlabeltext = "Lag";
    g->ylabeltext = "Mean similarity";
    updatescale(g);
    const auto style = comboValue<series::PlotStyle>(plotCombo);
    if (style == series::PlotStyle::Bars)
        plotbars(g, result.r, 1, 0, 1, claBlue, false);
    else if (style == series::PlotStyle::Points)
        plotseriesdots(g, result.r, 0, claBlue, false);
    else
        plotseriesline(g, result.r, 0, claBlue, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    corrPlot.show();
}

void TmantelcorrForm::redrawspec() {
    if (!computed()) return;
    if (specPlot.start()) {
        specPlot.grc->axes = true;
        specPlot.grc->xlabels = false;
    }
    grcontext* g = specPlot.grc.get();
    g->xlabeltext = "Frequency";
    g->ylabeltext = "Power";
    updatescale(g);
    plotseriesline(g, result.specy, 0, claBlue, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    specPlot.show();
}

// Draws the smoothed matrix with positions along x and distances along y. Unlike the other two
// plots it sets its scale by hand instead of calling autoscale.
void TmantelcorrForm::redrawarch() {
    if (!computed()) return;
    if (archPlot.start()) {
        archPlot.grc->axes = true;
        archPlot.grc->xlabels = false;
    }
    grcontext* g = archPlot.grc.get();
    const int M = result.M;
    g->xlabeltext = "Position";
    g->ylabeltext = "Distance";
    g->absolutey = true;
    updatescale(g);
    addmatrix(g, result.w2, 0, 0, -M, M, 0, maskNone, false);
    // Without a known similarity there is no scale to show.
    g->colorscale = result.minsim <= result.maxsim;
    // The limits come from the unsmoothed similarities. Smoothed cells are weighted means of these
    // with positive weights, so they fall within the same range.
    g->colorscalemin = result.minsim;
    g->colorscalemax = result.maxsim;
    // These limits repeat the 0, M and -M given to addmatrix and must change with them. For M =
    // 100, x runs from 0 to 100 and y from -100 to 0.
    g->xscalestart = 0;
    g->xscaleend = M;
    g->yscalestart = -M;
    g->yscaleend = 0;
    // Needed a second time because the scale limits were changed after the first call.
    updatescale(g);
    archPlot.show();
}
