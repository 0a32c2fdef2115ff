/*
 * Turns one selected column of event times into a plot and a number grid of its periodicity
 * spectrum. execute() checks and sorts the times into vec and calls compute(), which reads the
 * options, runs the simulation and then redraws the plot and refills the grid from the shared
 * result. The gamma shape and the wrapping correction enter the calculation, so changing them
 * computes anew; the significance and phase boxes just redraw the stored result.
 */
#include "analyses/timeseries/pointspectrumUnit.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TpointspectrumForm::TpointspectrumForm(QWidget* owner) : TbaseForm(owner, "Point events spectrum") {
    setObjectName("TpointspectrumForm");
    addProgressBar();
    progressBar->setObjectName("ProgressBar1");  // the plain bar, not the grid pack's
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    const auto radios =
        kit::addRadioGroup(
            panel, "Gamma shape",
            {{"gamma1Radio", "k=1 (exponential)"}, {"gamma2Radio", "k=2"}, {"gamma3Radio", "k=3"}},
            0, QString(), [this] { compute(); })
            .buttons;
    gamma1Radio = radios[0];
    gamma2Radio = radios[1];
    gamma3Radio = radios[2];
    for (QRadioButton* b : radios) addBusyControl(b);
    wrapCheck = addCheck(panel, "wrapCheck", "Wrapping correction", true, [this] { compute(); });
    addBusyControl(wrapCheck);
    sigCheck = addCheck(panel, "sigCheck", "95% significance", true, [this] { columnsplot(); });
    phaseCheck = addCheck(panel, "phaseCheck", "Phases", false, [this] { columnsplot(); });
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(100);
    numbersGrid->setSelectionMode(TGridSelectionMode::None);
}

TpointspectrumForm::~TpointspectrumForm() = default;

void TpointspectrumForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 1) return refuse("One column of event times must be selected");
    vec = knownValues(*columns->columnlist[0]);
    N = sizeOf(vec);
    if (N < 4) return refuse("At least 4 event times required");
    // The sort must come before the span test below, and spectrum() too takes vec[1] and vec[N] as
    // the ends of the span.
    heapsort(N, vec);
    // Events all at one time have no span to hold a period.
    if (vec[std::size_t(N)] == vec[1]) return refuse("The event times must not all be equal");
    // Reached only when every test above has passed, since each refusal returns before it.
    hold.keep();
    show();
    compute();
}

void TpointspectrumForm::compute() {
    // A change of the options while the Monte Carlo runs is ignored (its controls are disabled).
    if (processing || !columns) return;
    pointspectrum::PointSpectrumOptions o;
    o.gammaShape = gamma3Radio->isChecked() ? 3 : gamma2Radio->isChecked() ? 2 : 1;
    o.wrap = wrapCheck->isChecked();
    {
        // busy is destroyed at the end of this block, before the plot and the grid are filled.
        Busy busy(*this);
        result = pointspectrum::spectrum(vec, N, o, busy.progress());
    }
    // Set before drawing, because columnsplot() returns at once unless computed() holds.
    setStatus(Status::Computed);
    columnsplot();
    filltable();
}

void TpointspectrumForm::columnsplot() {
    if (!computed()) return;
    // These axis settings are made only when start() returns true; later redraws leave them alone.
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
    }
    grcontext* g = plot.grc.get();
    g->xlabeltext = "Period";
    const bool phases = phaseCheck->isChecked();
    g->ylabeltext = phases ? "Phase" : "R";
    updatescale(g);
    // Phases are drawn alone: they are times, offset by the first event, and would not share an
    // axis with R, which lies between 0 and 1.
    if (phases) {
        addpolyline(g, result.periodvec, result.phasevec, 2, claGreen, TStrokeDash::Solid, false);
    } else {
        addpolyline(g, result.periodvec, result.Rvec, 2, claBlue, TStrokeDash::Solid, false);
        if (sigCheck->isChecked())
            addpolyline(g, result.periodvec, result.sigvec, 2, claRed, TStrokeDash::Solid, false);
    }
    autoscale(g, false, true);
    // The first trial period lies above the mean waiting time, so a start at 0 has to be set by
    // hand, followed by a second scale update.
    g->xscalestart = 0;
    updatescale(g);
    plot.show();
}

void TpointspectrumForm::filltable() {
    numbersGrid->fillColumns(pointspectrum::tableCells(result));
}
