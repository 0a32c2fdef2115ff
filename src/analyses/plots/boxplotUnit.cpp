/*
 * Draws one item per column at category positions 1, 2, 3 and so on, and runs the window that
 * chooses how. Taking a selection stores it in columns, split by group when a single column has
 * several, and sets groupdata to match. Plotting then reads the controls into a BoxplotOptions,
 * enables those that matter for the plot type and has buildBoxplot fill the context. A changed
 * control repeats only the plotting, from the stored columns, so the selection is not taken again.
 */
#include "analyses/plots/boxplotUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/plots/histogramUnit.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "kit/graphkit.h"

namespace {

// A whisker from m - w to m + w at position p with caps p +- 0.1 at both ends.
void whisker(grcontext* grc, double p, double m, double w, bool flip) {
    // Coordinates are given as (category, value) and swapped here when the axes are flipped, so
    // the three strokes are written once. With p = 2, m = 5 and w = 1 the stem runs from (2, 4) to
    // (2, 6), or flipped from (4, 2) to (6, 2), and the caps span 1.9 to 2.1.
    const auto line = [&](double a1, double b1, double a2, double b2) {
        if (flip)
            addline(grc, 2, claBlack, b1, a1, b2, a2);
        else
            addline(grc, 2, claBlack, a1, b1, a2, b2);
    };
    line(p, m - w, p, m + w);
    line(p - 0.1, m - w, p + 0.1, m - w);
    line(p - 0.1, m + w, p + 0.1, m + w);
}

}  // namespace

const QStringList& boxplotTypeNames() {
    static const QStringList names = {"Bar chart", "Box plot", "Jitter plot", "Box and jitter"};
    return names;
}

void buildBoxplot(grcontext* grc, const Tcolumns& columns, bool groupdata,
                  const BoxplotOptions& o) {
    const int ncols = int(columns.columnlist.size());
    grc->flipaxes = o.flip;
    grc->M = ncols;
    // Names are appended below, so a context that already holds labels must be emptied first or
    // they would pile up.
    grc->xlabelstringlist.clear();
    for (const TcolumnP& c : columns.columnlist) grc->xlabelstringlist << c->name;
    // The run-time generator is seeded anew at every drawing, so that the jitter repeats.
    rtlRandSeed(100);
    updatescale(grc);

    const bool box = o.type == BoxplotType::Boxplot || o.type == BoxplotType::BoxJitter;
    const bool jitter = o.type == BoxplotType::Jitter || o.type == BoxplotType::BoxJitter;
    // Positions count from 1 while columnlist counts from 0, hence the i - 1.
    for (int i = 1; i <= ncols; ++i) {
        const Tcolumn& column = *columns.columnlist[std::size_t(i - 1)];
        TarrayD v = knownValues(column);
        // Element 0 of these vectors is a placeholder, so k is the number of known values: a size
        // of 5 means 4 values. A column with k = 0 gets no bar but keeps its position and label.
        const int k = int(v.size()) - 1;
        if (o.type == BoxplotType::Barchart && k > 0) {
            const double m = mean(v), s = stdev(v);
            // w is the half-length of the standard deviation whisker; the standard error whisker
            // divides it by the root of k. With s = 2 and k = 16 they reach 2 and 0.5 from the
            // mean, or 3.92 and 0.98 for the 95% interval. Both may be drawn on the same bar.
            const double w = o.conf95 ? 1.96 * s : s;
            // Values near the end of the Double range can overflow the sums: such a bar or
            // whisker is left out rather than drawn to infinity.
            if (std::isfinite(m)) {
                if (o.flip)
                    addrec(grc, 1, claAqua, 0, i - 0.25, m, i + 0.25);
                else
                    addrec(grc, 1, claAqua, i - 0.25, 0, i + 0.25, m);
                // A bar with a finite mean stays even when its whiskers are dropped.
                if (std::isfinite(m - w) && std::isfinite(m + w)) {
                    if (o.stdevWhiskers) whisker(grc, i, m, w, o.flip);
                    if (o.stderrWhiskers) whisker(grc, i, m, w / std::sqrt(double(k)), o.flip);
                }
            }
        }
        if (box) plotboxplot(grc, v, i, o.method, o.outliers, o.flip);
        if (jitter) {
            // This draw is discarded but still advances the generator, so removing it would move
            // the jittered points.
            rtlRandom();
            // One position per cell, missing ones included, keeps p parallel to column.vec and the
            // row symbols; v could not be used here because it holds the known values only.
            TarrayD p = newVector(column.nall);
            // The offset is centred on the category position: with jitter 40, a draw of 0.75 gives
            // (0.75 - 0.5) * 0.4 = 0.1 to the right of i.
            for (int j = 1; j <= column.nall; ++j)
                p[std::size_t(j)] = i + (rtlRandom() - 0.5) * o.jitter / 100.0;
            if (groupdata)
                plotxydots(grc, p, column.vec, claBlack, o.flip);
            else
                plotxysymbols(grc, p, column.vec, 2, columns.rowsymbols, columns.rowcolors, o.flip);
        }
    }

    autoscale(grc, true, true);
    // The category axis is y when flipped, otherwise x. Its limits are set after autoscale, which
    // would replace them; three columns give 0 to 4, leaving one unit beyond the first and last
    // positions.
    double& start = o.flip ? grc->yscalestart : grc->xscalestart;
    double& end = o.flip ? grc->yscaleend : grc->xscaleend;
    start = 0;
    end = ncols + 1;
    updatescale(grc);
    widenemptyranges(grc);
}

TboxplotForm::TboxplotForm(QWidget* owner) : TplotForm(owner, "Box plot", QSize(404, 375)) {
    setObjectName("boxplotForm");
    QBoxLayout* panel = sidePanel();
    // Without a graph there is nothing to redraw, so a control changed before the first plot has
    // no effect until then.
    const auto replot = [this] {
        if (grc) columnsplot();
    };
    plotTypeLabel = addOptionLabel("Plot type", true);
    plotTypeLabel->setObjectName("Label1");
    typeComboBox = addOptionCombo("typeComboBox", boxplotTypeNames(), 0);
    whiskerTypeGroup = kit::addGroup(panel, "GroupBox1", "Whisker type");
    stderrCheck =
        kit::addGroupCheck(whiskerTypeGroup, "stderrCheck", "Standard error", true, replot);
    stdevCheck =
        kit::addGroupCheck(whiskerTypeGroup, "stdevCheck", "Standard devi.", false, replot);
    whiskerLengthGroup = kit::addGroup(panel, "GroupBox2", "Whisker length");
    onesigmaRadio = kit::addRadio(whiskerLengthGroup, "onesigmaRadio", "One sigma", true, replot);
    conf95Radio = kit::addRadio(whiskerLengthGroup, "conf95Radio", "95% interval", false);
    outlierCheck = addOptionCheck("outlierCheck", "Outliers");
    quartileGroup = kit::addGroup(panel, "quartileGroup", "Quartile method");
    roundingButton = kit::addRadio(quartileGroup, "roundingButton", "Rounding", true, replot);
    interpolButton = kit::addRadio(quartileGroup, "interpolButton", "Interpolation", false);
    jitterLabel = addOptionLabel("Jitter: 0 %");
    jitterLabel->setObjectName("jitterLabel");
    jitterTrack = kit::addTrack(panel, "jitterTrack", 0, 100, 0, replot);
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
}

TboxplotForm::~TboxplotForm() = default;

BoxplotOptions TboxplotForm::options() const {
    BoxplotOptions o;
    o.type = comboValue<BoxplotType>(typeComboBox);
    o.stderrWhiskers = stderrCheck->isChecked();
    o.stdevWhiskers = stdevCheck->isChecked();
    o.conf95 = conf95Radio->isChecked();
    o.outliers = outlierCheck->isChecked();
    o.method = interpolButton->isChecked() ? 1 : 0;
    o.jitter = jitterTrack->value();
    o.flip = flipCheck->isChecked();
    return o;
}

void TboxplotForm::execute() {
    releasegraph();
    TcolumnsP selected;
    if (!takeColumns(selected)) {
        // Dropping the old columns makes columnsplot return at once, so a later call cannot draw a
        // stale selection.
        columns.reset();
        hide();
        return;
    }
    // The flag survives from the previous selection, so it is cleared before the grouped case may
    // set it.
    groupdata = false;
    // One column with a group column of two or more groups: one item per group.
    if (selected->numcolumns < 2 && selected->numgroups > 0 && selected->numgroups1 > 1) {
        selection()->getgroups_ascolumns(selected, columns);
        groupdata = true;
    } else {
        columns = std::move(selected);
    }
    columnsplot();
    show();
}

void TboxplotForm::columnsplot() {
    if (!columns) return;
    // The labels are switched on only when startgraph returns true; other calls leave the
    // context's setting as it is.
    if (startgraph()) grc->xlabels = true;
    const BoxplotOptions o = options();
    const bool bar = o.type == BoxplotType::Barchart;
    const bool box = o.type == BoxplotType::Boxplot || o.type == BoxplotType::BoxJitter;
    const bool jitter = o.type == BoxplotType::Jitter || o.type == BoxplotType::BoxJitter;
    // The enabled controls mirror what buildBoxplot reads for each type: whiskers for bars,
    // outliers and quartiles for boxes, the slider for jitter. "Box and jitter" enables both of
    // the latter groups.
    whiskerTypeGroup->setEnabled(bar);
    whiskerLengthGroup->setEnabled(bar);
    outlierCheck->setEnabled(box);
    quartileGroup->setEnabled(box);
    jitterTrack->setEnabled(jitter);
    jitterLabel->setEnabled(jitter);
    jitterLabel->setText(QStringLiteral("Jitter: %1 %").arg(jitterTrack->value()));
    buildBoxplot(grc.get(), *columns, groupdata, o);
    showgraph();
}
