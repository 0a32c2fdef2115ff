/*
 * Lets the user run a nearest-neighbour analysis on two columns and see the statistics, the
 * distances and a histogram with the expected curve. execute() stores the points, compute()
 * analyses them and fills the pages, and columnsplot() draws from the stored result. Changing the
 * area or the edge correction computes again, while changing the bins only redraws.
 */
#include "analyses/geometry/neighbourUnit.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/geometry/neighbourReport.h"
#include "analyses/geometry/pointpatternCalc.h"
#include "core/colors.h"
#include "graphics/graphstats.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TneighbourForm::TneighbourForm(QWidget* owner)
    : TbaseForm(owner, "Nearest neighbours analysis", QSize(541, 444)) {
    setObjectName("TneighbourForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(360, 380)));
    QVBoxLayout* o = plot.page.optionsLayout;
    addLabel(o, "Area estimation");
    areaCombo =
        addOptionList(o, "areaCombo", neighbour::areaNames, neighbour::Area::ConvexHull, [this] {
            if (computed()) compute();
        });
    addLabel(o, "Edge correction");
    edgeCombo =
        addOptionList(o, "edgeCombo", neighbour::edgeNames, neighbour::Edge::WrapAround, [this] {
            if (computed()) compute();
        });
    addLabel(o, "Bins:");
    // The bins do not enter the analysis, so the stored result is simply drawn again.
    binsSpin = addSpin(o, "binsSpin", 1, 1000, 10, [this] {
        if (computed()) columnsplot();
    });
    statisticsText = addReportPage("Statistics", "TMSFMXHTMLText1");
    distancesGrid = addTablePage("Distances/directions", "TMSFMXGrid1");
    distancesGrid->setFixedColumns(0);
    distancesGrid->setDefaultColumnWidth(150);
}

TneighbourForm::~TneighbourForm() = default;

void TneighbourForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    pointpattern::PointSet p = pointpattern::takePoints(*columns);
    if (!p.error.isEmpty()) return refuse(p.error);
    // The members are replaced only after the points have been accepted, so a refused selection
    // leaves the previous ones in place.
    hold.keep();
    vec1 = std::move(p.x);
    vec2 = std::move(p.y);
    N = p.n;
    compute();
    show();
}

void TneighbourForm::compute() {
    if (N < 2) return;
    neighbour::NeighbourOptions options;
    options.area = comboValue<neighbour::Area>(areaCombo);
    options.edge = comboValue<neighbour::Edge>(edgeCombo);
    neighbour::NeighbourResult r = neighbour::neighbours(vec1, vec2, options);
    // r is local until this test has passed, so a refusal leaves the stored result and the filled
    // pages as they were.
    if (r.zeroArea) return refuse("Zero area");
    result = std::move(r);
    setStatus(Status::Computed);
    statisticsText->setText(neighbour::neighbourReport(result));
    distancesGrid->fillRows(neighbour::neighbourTable(result));
    {
        // Setting the suggested number of bins would otherwise trigger a drawing of its own; the
        // call below draws once, even when the number stays the same.
        const QSignalBlocker block(binsSpin);
        binsSpin->setValue(histbins(result.nndists));
    }
    columnsplot();
}

void TneighbourForm::columnsplot() {
    if (!computed()) return;
    if (plot.start()) {
        plot.grc->grid = false;
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Distance";
        plot.grc->ylabeltext = "Frequency";
        plot.grc->title = "Observed and expected nearest neighbour distances";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    const int bins = binsSpin->value();
    // Reset for each drawing because plothistogram() writes the end back; a value left from an
    // earlier result would otherwise be passed in as the limit.
    startbin = 0;
    endbin = missing;
    // The histogram runs to the largest distance D (written back into endbin): the distances and
    // D carry the rounding of their points' coordinates.
    const double D = *std::max_element(result.nndists.begin() + 1, result.nndists.end());
    plothistogram(g, result.nndists, 0, 1, 0, bins, startbin, endbin, false, false, false,
                  histogramslacks(result.nndists, result.magnitude, startbin, D));
    // Has to follow plothistogram(), which supplies endbin. The same end and number of bins give
    // the curve the width of the bars: an end of 5 with 10 bins gives 0.5.
    TarrayD cx, cy;
    neighbour::expectedcurve(result, endbin, bins, cx, cy);
    addpolyline(g, cx, cy, 2, claBlack, TStrokeDash::Solid, false);
    // Done after both items are added, so that the scale takes in the curve as well as the bars.
    autoscale(g, true, true);
    plot.show();
}
