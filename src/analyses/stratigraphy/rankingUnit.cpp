/*
 * Turns a selection of wells by events into a ranked and scaled sequence and shows it as two
 * tables and three graphs. The constructor lays out the pages, execute takes the selection, and
 * goButtonClick runs readOptions, rank and scale in that order, keeping their output in options,
 * result and scaling. The fill and plot methods read these members together with arr, so the
 * results must belong to the array currently held. The label box and the well number redraw the
 * scattergram from the stored results without computing again.
 */
#include "analyses/stratigraphy/rankingUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/colors.h"
#include "core/numtext.h"
#include "kit/controls.h"
#include "kit/stratpage.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TrankingForm::TrankingForm(QWidget* owner) : TbaseForm(owner, "Ranking-scaling", QSize(640, 480)) {
    setObjectName("TrankingForm");
    QGridLayout* control = stratpage::addControlPage(*this);
    // The starting texts 1, 0, 1 and 1 equal the defaults of ranking::Options.
    wellThresholdEdit = stratpage::addEditRow(control, "Well threshold", "TMSFMXEdit1", "1");
    toleranceEdit = stratpage::addEditRow(control, "Tolerance", "TMSFMXEdit2", "0");
    pairThresholdEdit = stratpage::addEditRow(control, "Pair threshold", "TMSFMXEdit3", "1");
    scalingThresholdEdit = stratpage::addEditRow(control, "Scaling threshold", "TMSFMXEdit4", "1");
    goButton = new QPushButton("Compute");
    goButton->setObjectName("goButton");
    goButton->setAutoDefault(false);
    control->addWidget(goButton, control->rowCount(), 1);
    connect(goButton, &QPushButton::clicked, this, [this] { goButtonClick(); });
    rankingIterationsLabel = kit::addValueRow(control, "Ranking iterations:", "Label8", "0");
    scalingIterationsLabel = kit::addValueRow(control, "Scaling iterations:", "Label6", "0");
    cyclesLabel = kit::addValueRow(control, "Number of cycles:", "Label10", QString());

    rankingGrid = addTablePage("Ranking", "rankingGrid");
    scalingGrid = addTablePage("Scaling", "scalingGrid");
    {
        const GraphPage g = addGraphPage("Event distrib.", "PaintBox1", "graphsetButton1",
                                         QString(), QSize(424, 370));
        distributionGraph.attach(*this, g);
    }
    {
        const GraphPage g = addGraphPage("Scattergrams", "PaintBox2", "graphsetButton2", QString(),
                                         QSize(424, 370));
        scattergramGraph.attach(*this, g);
        QVBoxLayout* p = g.optionsLayout;
        labelCheck = addCheck(p, "labelCheck", "Event labels", false, [this] { plotscatter(); });
        addLabel(p, "Well");
        // The range stays 1 to 1 until goButtonClick knows the number of wells.
        wellSpin = addSpin(p, "wellSpin", 1, 1, 1, [this] { plotscatter(); });
        wellLabel = addLabel(p, QString());
        wellLabel->setObjectName("wellLabel");
    }
    {
        const GraphPage g =
            addGraphPage("Dendrogram", "PaintBox3", "graphsetButton3", QString(), QSize(424, 370));
        dendrogramGraph.attach(*this, g);
    }
}

TrankingForm::~TrankingForm() = default;

void TrankingForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    hold.keep();
    M = arr->numrows;
    N = arr->numcolumns;
    // result and scaling may still describe an earlier selection, whose column numbers need not
    // fit this one; the plots test computed() before using them.
    setStatus(Status::Nothing);
    show();
}

void TrankingForm::goButtonClick() {
    if (!arr) return;
    const ranking::OptionTexts t =
        ranking::readOptions(wellThresholdEdit->text(), toleranceEdit->text(),
                             pairThresholdEdit->text(), scalingThresholdEdit->text());
    // Shown before the error test, because thresholds may have been replaced even when the
    // tolerance then fails.
    for (const QString& w : t.warnings) MessageDlg(w, mtWarning, mbOK);
    if (!t.error.isEmpty()) {
        refuse(t.error);
        return;
    }
    ranking::Ranking ranked = ranking::rank(arr->arr, arr->numrows, arr->numcolumns, t.options);
    // A refused selection leaves the results of an earlier computation as they were.
    if (!ranked.error.isEmpty()) {
        refuse(ranked.error);
        return;
    }
    options = t.options;
    result = std::move(ranked);
    for (const QString& w : result.warnings) MessageDlg(w, mtWarning, mbOK);
    // When a limit stopped the ranking, both labels keep their former text, yet scaling, tables
    // and graphs still go ahead with the result.
    if (result.labelsUpdated) {
        rankingIterationsLabel->setText(QString::number(result.exchanges));
        cyclesLabel->setText(QString::number(result.cycles));
    }
    // From here N counts retained events, no longer columns. Calls that need the full width
    // therefore pass arr->numcolumns, so a second Compute starts again from all columns.
    N = result.N;
    scaling = ranking::scale(result, arr->numrows, options.mc2);
    scalingIterationsLabel->setText(QString::number(scaling.passes));
    // Has to precede the plot calls below, which return at once unless computed() holds.
    setStatus(Status::Computed);
    wellSpin->setMaximum(std::max(1, arr->numrows));
    fillranking();
    fillscaling();
    plotevdistrib();
    plotscatter();
    plotdendro();
}

void TrankingForm::fillranking() {
    rankingGrid->fillRows(ranking::rankingTable(result, arr->colnames));
    rankingGrid->setColumnWidths(0, 60);
    rankingGrid->setColumnWidths(2, 200);
}

void TrankingForm::fillscaling() {
    scalingGrid->fillRows(ranking::scalingTable(result, scaling, arr->colnames));
    scalingGrid->setColumnWidths(0, 60);
    scalingGrid->setColumnWidths(1, 170);
}

void TrankingForm::plotevdistrib() {
    if (!computed()) return;
    distributionGraph.start();
    grcontext* grc = distributionGraph.grc.get();
    // The counts arrive sorted in decreasing order, so a place along the curve is a rank and not a
    // well number: counts 3, 7, 5 are plotted as 7, 5, 3.
    plotseriesline(grc, ranking::eventDistribution(arr->arr, arr->numrows, arr->numcolumns), 1,
                   claRed, TStrokeDash::Solid, false);
    grc->xlabeltext = "Wells";
    grc->ylabeltext = "Events";
    autoscale(grc, true, true);
    distributionGraph.show();
}

// Plots the levels of one well against the positions of its events in the scaled sequence, which
// is the order in ircode and not the ranked order in rank.
void TrankingForm::plotscatter() {
    if (!computed() || !arr) return;
    const int well = wellSpin->value();
    if (well < 1 || well > arr->numrows) return;
    wellLabel->setText(arr->rownames.value(well - 1));
    if (scattergramGraph.start()) {
        scattergramGraph.grc->xlabeltext = "Optimal sequence";
        scattergramGraph.grc->ylabeltext = "Depth in well";
    }
    grcontext* grc = scattergramGraph.grc.get();
    // Element 0 is a filler that makes the points 1-based; names has none, hence names[i - 1]
    // below.
    TarrayD x(1, 0.0), y(1, 0.0);
    QStringList names;
    for (int p = 1; p <= result.N; ++p) {
        // Two lookups lead from position to column: with ircode[1] = 3 and eventindices[3] = 5,
        // position 1 reads column 5 and takes its name from colnames entry 4.
        const int column = result.eventindices[scaling.ircode[p]];
        const double v = arr->arr[well][column];
        // An absent event leaves a gap, since x takes p and not a running count: if position 2 is
        // missing, the points lie at 1 and 3.
        if (!ranking::observed(v)) continue;
        x.push_back(p);
        y.push_back(v);
        names << arr->colnames.value(column - 1);
    }
    plotxydots(grc, x, y, claBlue, false);
    for (int i = 1; i < int(x.size()); ++i)
        addtext(grc, 1, claBlue, x[i], y[i], names[i - 1], labelCheck->isChecked());
    autoscale(grc, true, true);
    // Must come after autoscale, which would otherwise replace the widened end.
    grc->xscaleend += 1;
    updatescale(grc);  // pixels per unit for the widened range
    scattergramGraph.show();
}

void TrankingForm::plotdendro() {
    if (!computed()) return;
    if (dendrogramGraph.start()) dendrogramGraph.grc->xlabeltext = "Interevent distance";
    grcontext* grc = dendrogramGraph.grc.get();
    const std::vector<ranking::DendroMerge> merges = ranking::dendrogram(scaling.qdar, result.N);
    // Each merge gives a horizontal line at height g from 0 to delta, then a vertical one at delta
    // joining g to r. For g = 2, r = 1, delta = 0.5 these run from (0, 2) to (0.5, 2) and on to
    // (0.5, 1).
    for (const ranking::DendroMerge& m : merges) {
        addline(grc, 1, claBlue, 0, m.g, m.delta, m.g);
        addline(grc, 1, claBlue, m.delta, m.g, m.delta, m.r);
    }
    // Without merges there is no last element for back() to return, so the graph is shown without
    // names or distances.
    if (merges.empty()) {
        dendrogramGraph.show();
        return;
    }
    autoscale(grc, false, false);
    const double dmax = merges.back().delta;
    for (int j = 1; j <= result.N; ++j) {
        addtext(grc, 0, claBlack, dmax + 0.4, j + 0.2,
                arr->colnames.value(result.eventindices[scaling.ircode[j]] - 1), true);
        // The distance to the next event is written between the two names, and the last event has
        // none. With qdar[2] = 0.5 and qdar[3] = 1.25, the text 0.75 stands at height 2.6.
        if (j < result.N)
            addtext(grc, 0, claBlack, dmax + 0.05, j + 0.6,
                    floatToStrG(scaling.qdar[j + 1] - scaling.qdar[j], 4), true);
    }
    // The names start at dmax + 0.4, so the axis runs on to dmax + 0.8 to give them room; 0 and N
    // + 1 leave one free row at either end.
    grc->xscaleend = dmax + 0.8;
    grc->yscalestart = 0;
    grc->yscaleend = result.N + 1;
    updatescale(grc);  // pixels per unit for these ranges, not the autoscaled ones
    dendrogramGraph.show();
}
