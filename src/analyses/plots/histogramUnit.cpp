/*
 * Builds frequency histograms of the selected columns on one set of bins and keeps the window's
 * bin controls in step with them. execute checks the selection, derives the bin count and bounds
 * from the pooled values, writes them to the controls and draws. The change handlers alter
 * numbins, startbin or endbin, the state that options() passes to the builder at the next
 * columnsplot.
 */
#include "analyses/plots/histogramUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numtext.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"

TarrayD pooledvalues(const Tcolumns& columns) {
    // The 0.0 fills the unused slot 0, and the + 1 below skips that slot in each column: columns
    // with 1, 2 and with 3 give {0, 1, 2, 3}.
    TarrayD v{0.0};
    for (const TcolumnP& c : columns.columnlist) {
        const TarrayD known = knownValues(c->vec);
        v.insert(v.end(), known.begin() + 1, known.end());
    }
    return v;
}

void buildHistogram(grcontext* grc, const Tcolumns& columns, const HistogramOptions& o) {
    grc->xlabeltext.clear();
    grc->ylabeltext = "Frequency";
    updatescale(grc);
    grc->flipaxes = o.flip;
    const int nseries = int(columns.columnlist.size());
    for (int s = 0; s < nseries; ++s) {
        // Fresh copies for each series, so nothing a call may write into them reaches the next
        // one.
        double start = o.start, end = o.end;
        plothistogram(grc, knownValues(*columns.columnlist[std::size_t(s)]), s, nseries, 0, o.bins,
                      start, end, o.normal, o.kernel, o.flip);
    }
    autoscale(grc, true, true);
}

ThistogramForm::ThistogramForm(QWidget* owner) : TplotForm(owner, "Histogram", QSize(392, 360)) {
    setObjectName("histogramForm");
    QBoxLayout* panel = sidePanel();
    binsLabel = addOptionLabel("Bins:", true);
    binsLabel->setObjectName("Label1");
    binsSpin = addSpin(panel, "binsSpin", 1, 1000, 2, [this] { binsSpinChange(); });
    startEdit = kit::addLabelledEdit(panel, "Start:", "startEdit", [this] { startEditChange(); });
    endEdit = kit::addLabelledEdit(panel, "End:", "endEdit", [this] { endEditChange(); });
    normalCheck = addOptionCheck("normalCheck", "Fit normal");
    kernelCheck = addOptionCheck("kernelCheck", "Kernel density");
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
}

ThistogramForm::~ThistogramForm() = default;

HistogramOptions ThistogramForm::options() const {
    HistogramOptions o;
    o.bins = numbins;
    o.start = startbin;
    o.end = endbin;
    o.normal = normalCheck->isChecked();
    o.kernel = kernelCheck->isChecked();
    o.flip = flipCheck->isChecked();
    return o;
}

void ThistogramForm::execute() {
    setStatus(Status::Nothing);
    releasegraph();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) {
        hide();
        return;
    }
    for (const TcolumnP& c : columns->columnlist)
        if (c->nall < 2) {
            // Set before the message and close, so that a columnsplot call from here on stops at
            // its failed() test.
            setStatus(Status::Failed);
            refuse("Need more than one value for histogram");
            close();
            return;
        }
    hold.keep();

    const TarrayD pooled = pooledvalues(*columns);
    numbins = std::min(histbins(pooled), binsSpin->maximum());
    startbin = endbin = missing;
    // With nothing known, pooled holds just its filler and there is no element to dereference, so
    // the bounds stay missing. The + 1 keeps the filler 0 from becoming the minimum of positive
    // data.
    if (pooled.size() > 1) {
        const auto [lo, hi] = std::minmax_element(pooled.begin() + 1, pooled.end());
        startbin = *lo;
        endbin = *hi;
    }
    {
        // Setting the controls could otherwise run the change handlers, which would read the
        // 15-digit text back into startbin and endbin.
        const QSignalBlocker b1(binsSpin), b2(startEdit), b3(endEdit);
        binsSpin->setValue(numbins);
        startEdit->setText(startbin == missing ? QString() : floatToStrG(startbin, 15));
        endEdit->setText(endbin == missing ? QString() : floatToStrG(endbin, 15));
    }
    columnsplot();
    show();
}

void ThistogramForm::columnsplot() {
    if (failed() || !columns) return;
    if (startgraph()) grc->axes = true;
    buildHistogram(grc.get(), *columns, options());
    showgraph();
}

void ThistogramForm::binsSpinChange() {
    numbins = binsSpin->value();
    if (grc) columnsplot();
}

void ThistogramForm::startEditChange() {
    double v = 0;
    // Text that does not parse, such as a lone minus sign, leaves the last bound and the graph
    // unchanged.
    if (!tryStrToFloat(startEdit->text(), v)) return;
    startbin = v;
    if (grc) columnsplot();
}

void ThistogramForm::endEditChange() {
    double v = 0;
    if (!tryStrToFloat(endEdit->text(), v)) return;
    endbin = v;
    if (grc) columnsplot();
}
