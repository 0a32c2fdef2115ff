/*
 * Draws groups of four columns as XY series with error bars and runs the window that chooses their
 * style. execute hands the group width and the two refusal messages to executeGroups; columnsplot
 * reads the controls through options() and rebuilds the graph from the held columns. The builder
 * starts the XY graph, adds points or a line and then the bars group by group, and finishes the
 * graph last.
 */
#include "analyses/plots/graphXYerrorUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/pairs.h"
#include "kit/controls.h"

void buildXYErrorGraph(grcontext* grc, const Tcolumns& columns, const XYErrorOptions& o) {
    TAlphaColor palette[16];
    const int groups = startXYGraph(grc, columns, 4, o.flip, palette);
    for (int k = 1; k <= groups; ++k) {
        // Columns are numbered from 1, so group 2 reads columns 5 to 8.
        const TarrayD x = columnvalues(columns, 4 * k - 3), y = columnvalues(columns, 4 * k - 2);
        const TarrayD ex = columnvalues(columns, 4 * k - 1), ey = columnvalues(columns, 4 * k);
        plotXYPoints(grc, columns, x, y, o.line, !o.line, palette[(k - 1) % 16], o.overlays,
                     o.flip);
        // Slot 0 of a vector is unused, hence the - 1; the shortest of the four bounds the rows
        // given to knownPairs, so the error lookups below stay inside ex and ey.
        const int n = int(std::min({x.size(), y.size(), ex.size(), ey.size()})) - 1;
        const KnownPairs pairs = knownPairs(x, y, n);
        for (int j = 1; j <= pairs.n(); ++j) {
            const std::size_t i = std::size_t(pairs.rows[j]);
            if (!isMissing(ex[i]) && ex[i] > 0) {
                // Flipping puts x on the vertical axis, so its error bar turns vertical too. With
                // x = 5 and an error of 2 it runs from 3 to 7.
                if (o.flip)
                    addvertbarline(grc, 1, claBlack, x[i] - ex[i], x[i] + ex[i], y[i]);
                else
                    addhoribarline(grc, 1, claBlack, x[i] - ex[i], x[i] + ex[i], y[i]);
            }
            if (!isMissing(ey[i]) && ey[i] > 0) {
                if (o.flip)
                    addhoribarline(grc, 1, claBlack, y[i] - ey[i], y[i] + ey[i], x[i]);
                else
                    addvertbarline(grc, 1, claBlack, y[i] - ey[i], y[i] + ey[i], x[i]);
            }
        }
    }
    finishXYGraph(grc, o.flip);
}

TgraphXYerrorForm::TgraphXYerrorForm(QWidget* owner)
    : TxyGroupsForm(owner, "XY graph with error bars", QSize(392, 360)) {
    setObjectName("graphXYerrorForm");
    QBoxLayout* panel = sidePanel();
    const auto replot = [this] {
        if (grc) columnsplot();
    };
    styleGroupBox = kit::addGroup(panel, "styleGroupBox", "Plot style");
    lineRadioButton = kit::addRadio(styleGroupBox, "lineRadioButton", "Line", false, replot);
    pointsRadioButton = kit::addRadio(styleGroupBox, "pointsRadioButton", "Points", true);
    addOverlayChecks("Min. span tree");
}

TgraphXYerrorForm::~TgraphXYerrorForm() = default;

XYErrorOptions TgraphXYerrorForm::options() const {
    XYErrorOptions o;
    o.line = lineRadioButton->isChecked();
    o.overlays = overlays();
    o.flip = flipCheck->isChecked();
    return o;
}

void TgraphXYerrorForm::execute() {
    executeGroups(4, "Multiple of four columns required (x, y, x err, y err)",
                  "Unequal number of points in x/y/xerr/yerr columns");
}

void TgraphXYerrorForm::columnsplot() {
    if (!columns) return;
    if (startgraph()) grc->axes = true;
    buildXYErrorGraph(grc.get(), *columns, options());
    showgraph();
}
