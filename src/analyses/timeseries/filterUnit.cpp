/*
 * Runs the window that designs a finite impulse response filter and applies it to one selected
 * column. execute checks and copies the column, resets the design values and makes the first
 * design; after that a changed design control goes through designChanged to computeFilter, which
 * replaces design. Filtered values come from filterData alone, which reads vec, writes vecout and
 * runs on the Apply button, so vecout can belong to an earlier design than the one shown.
 * columnsplot and fillgrid read design or vecout according to the Plot list, and both do nothing
 * while col1 is null.
 */
#include "analyses/timeseries/filterUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "core/colors.h"
#include "core/reportkit.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

namespace {

// The "Plot" list: what the graph and the grid show, in the list's order.
enum class FilterPlot { ResponseLinear, ResponseLog, Impulse, Filtered, OriginalFiltered };
constexpr int filterPlotCount = 5;
constexpr const char* filterPlotNames[filterPlotCount] = {
    "Filter response, linear", "Filter response, log", "Impulse response", "Filtered data",
    "Original+filtered data"};

// The graph and the grid show the filtered data (which Apply changes), not the design.
bool showsFilteredData(FilterPlot p) {
    return p == FilterPlot::Filtered || p == FilterPlot::OriginalFiltered;
}

}  // namespace

TfilterForm::TfilterForm(QWidget* owner) : TbaseForm(owner, "FIR filter") {
    setObjectName("TfilterForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(448, 416)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Filter type", true);
    filtertypeCombo = addOptionList(panel, "filtertypeCombo", filter::typeNames,
                                    filter::Type::Lowpass, [this] { designChanged(); });
    const auto redesign = [this] { designChanged(); };
    addLabel(panel, "From (0-0.5)");
    fromSpin = kit::addDoubleSpin(panel, "fromSpin", 0.0, 0.5, 3, 0.0, redesign);
    fromSpin->setSingleStep(0.005);
    addLabel(panel, "To (0-0.5)");
    toSpin = kit::addDoubleSpin(panel, "toSpin", 0.0, 0.5, 3, 0.1, redesign);
    toSpin->setSingleStep(0.005);
    addLabel(panel, "Order");
    tapsSpin = addSpin(panel, "tapsSpin", 5, 255, 67, redesign);
    // Steps of two keep the parity of the order: from 67 the arrows lead to 65 or 69. An even
    // order can still be typed.
    tapsSpin->setSingleStep(2);
    addLabel(panel, "Transition");
    transSpin = kit::addDoubleSpin(panel, "transSpin", 0.01, 0.2, 3, 0.02, redesign);
    transSpin->setSingleStep(0.005);
    applyButton = addButton(panel, "applyButton", "Apply filter", [this] {
        filterData();
        // Applying the filter changes vecout and leaves design alone, so a graph of a response
        // needs no redraw.
        if (showsFilteredData(comboValue<FilterPlot>(plotCombo))) columnsplot();
        fillgrid();
    });
    addLabel(panel, "Plot");
    plotCombo =
        addOptionList(panel, "plotCombo", filterPlotNames, FilterPlot::ResponseLinear, [this] {
            columnsplot();
            fillgrid();
        });
    // Flipping concerns the graph alone; the grid keeps its two columns.
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
}

TfilterForm::~TfilterForm() = default;

void TfilterForm::execute() {
    // Cleared first, so that after a refusal below the handlers find no column and return at once.
    col1 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 1) return refuse("One column not selected");
    Tcolumn* c = columns->columnlist[0].get();
    if (c->nall < 3) return refuse("At least 3 values must be given");
    // A gap would enter the convolution as a number.
    if (c->n < c->nall) return refuse("Missing values not supported");
    hold.keep();
    col1 = c;
    ndata = c->nall;
    vec = c->vec;
    // Until Apply is pressed the "filtered" series is a copy of the data, so both data plots have
    // something to draw.
    vecout = vec;
    tapn = 67;
    startfreq = 0.0;
    endfreq = 0.1;
    transition = 0.02;
    {
        // Without the blockers the first setValue would run designChanged, which reads all four
        // controls and would overwrite startfreq, endfreq and transition with the old control
        // values before they are written out here.
        const QSignalBlocker a(tapsSpin), b(fromSpin), d(toSpin), e(transSpin);
        tapsSpin->setValue(tapn);
        fromSpin->setValue(startfreq);
        toSpin->setValue(endfreq);
        transSpin->setValue(transition);
    }
    // The design must exist before the drawing, which reads it. The grid is filled inside
    // computeFilter.
    computeFilter();
    columnsplot();
    show();
}

// A new design leaves vecout as it is, so a graph of filtered data stays until Apply is pressed.
void TfilterForm::designChanged() {
    if (!col1) return;
    tapn = tapsSpin->value();
    startfreq = fromSpin->value();
    endfreq = toSpin->value();
    transition = transSpin->value();
    computeFilter();
    if (!showsFilteredData(comboValue<FilterPlot>(plotCombo))) {
        columnsplot();
        fillgrid();
    }
}

void TfilterForm::computeFilter() {
    const auto type = comboValue<filter::Type>(filtertypeCombo);
    const filter::Design d = filter::bandsFor(type, startfreq, endfreq, transition);
    // The band edges may come back changed for the filter type. They go into the members and the
    // controls, so that the window shows the bands really used and the next designChanged starts
    // from them.
    startfreq = d.startfreq;
    endfreq = d.endfreq;
    {
        // Blocked because a changed value would call designChanged, and so this method, again
        // before the design is made.
        const QSignalBlocker a(fromSpin), b(toSpin);
        fromSpin->setValue(startfreq);
        toSpin->setValue(endfreq);
    }
    design = filter::computeFilter(d, tapn);
    fillgrid();
}

void TfilterForm::filterData() {
    if (!col1) return;
    if (design.notOptimal)
        MessageDlg("The filter does not seem optimal - another order suggested", mtWarning, mbOK);
    // The input is the untouched series, not vecout, so pressing Apply twice does not filter
    // twice. A design reported as not optimal is applied all the same.
    vecout = filter::filterData(vec, ndata, design.h);
}

void TfilterForm::columnsplot() {
    if (!col1) return;
    // A new context on every drawing: Graph settings last until the next redraw.
    plot.release();
    plot.start();
    grcontext* g = plot.grc.get();
    g->axes = true;
    updatescale(g);
    const bool flip = flipCheck->isChecked();
    const auto which = comboValue<FilterPlot>(plotCombo);
    const bool linear = which == FilterPlot::ResponseLinear;
    if (linear || which == FilterPlot::ResponseLog) {
        g->xlabeltext = "Frequency";
        g->ylabeltext = linear ? "Gain" : "Gain (dB)";
        // Series run from index 1; slot 0 is a placeholder.
        TarrayD x(std::size_t(design.specN) + 1, 0.0), y(x);
        for (int k = 1; k <= design.specN; ++k) {
            // The frequencies start at 0 and stop one step short of 0.5: with specN = 100 they run
            // from 0 to 0.495. fillgrid uses the same formula, so graph and grid agree.
            x[std::size_t(k)] = (k - 1) * 0.5 / design.specN;
            const double v = design.hspec[std::size_t(k)];
            // In decibels a gain of 1 becomes 0 and a gain of 0.1 becomes -20.
            y[std::size_t(k)] = linear ? v : 20.0 * std::log10(v);
        }
        addpolyline(g, x, y, 2, claBlack, TStrokeDash::Solid, flip);
    } else if (which == FilterPlot::Impulse) {
        g->xlabeltext = "Tap";
        g->ylabeltext = "Coefficient";
        TarrayD h(1, 0.0);
        // design.h counts from 0; behind the placeholder its first coefficient becomes tap 1.
        h.insert(h.end(), design.h.begin(), design.h.end());
        plotseriesline(g, h, 1, claBlack, TStrokeDash::Solid, flip);
        plotseriesdots(g, h, 1, claBlack, flip);
    } else {
        g->xlabeltext = "i";
        g->ylabeltext = col1->name;
        plotseriesline(g, vecout, 1, claRed, TStrokeDash::Solid, flip);
        if (which == FilterPlot::OriginalFiltered)
            plotseriesline(g, vec, 1, claBlack, TStrokeDash::Solid, flip);
    }
    autoscale(g, false, false);
    plot.show();
}

// Builds two text columns of equal length whose first entries are the headings. For the
// "Original+filtered data" choice only the filtered values are listed.
void TfilterForm::fillgrid() {
    if (!col1) return;
    const auto which = comboValue<FilterPlot>(plotCombo);
    const bool linear = which == FilterPlot::ResponseLinear;
    QStringList a, b;
    if (linear || which == FilterPlot::ResponseLog) {
        a << "Freq";
        b << (linear ? "Gain" : "Gain (dB)");
        for (int k = 1; k <= design.specN; ++k) {
            const double v = design.hspec[std::size_t(k)];
            a << report::num((k - 1) * 0.5 / design.specN, 5);
            b << report::num(linear ? v : 20.0 * std::log10(v), 5);
        }
    } else if (which == FilterPlot::Impulse) {
        a << "Tap";
        b << "Coeff.";
        // Relies on design.h holding tapn coefficients. execute and designChanged keep the two in
        // step by calling computeFilter after they set tapn.
        for (int k = 1; k <= tapn; ++k) {
            a << QString::number(k);
            b << report::num(design.h[std::size_t(k - 1)], 5);
        }
    } else {
        a << "i";
        b << "Filtered";
        for (int k = 1; k <= ndata; ++k) {
            a << QString::number(k);
            b << report::num(vecout[std::size_t(k)], 5);
        }
    }
    numbersGrid->fillColumns({a, b});
}
