/*
 * Prepares the selected series, computes its spectra and shows them as a graph and a table.
 * execute stores the series in vec and num_points, compute turns these into result for the chosen
 * number of tapers, and columnsplot and filltable only read result. A change of tapers therefore
 * restarts at compute, while a change of a curve's check box only redraws the graph.
 */
#include "analyses/timeseries/multitaperUnit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/timeseries/multitaperReport.h"
#include "core/colors.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TmultitaperForm::TmultitaperForm(QWidget* owner)
    : TbaseForm(owner, "Multitaper spectral analysis") {
    setObjectName("TmultitaperForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    const std::vector<QRadioButton*> radios =
        kit::addRadioGroup(panel, "Number of tapers",
                           {{"taper3Radio", "3"}, {"taper4Radio", "4"}, {"taper5Radio", "5"}}, 2,
                           QString(), [this] { compute(); })
            .buttons;
    // The buttons are taken in the order of the list above, so the indices 0, 1 and 2 must stay
    // matched to 3, 4 and 5 tapers.
    taper3Radio = radios[0];
    taper4Radio = radios[1];
    taper5Radio = radios[2];
    multitaperCheck = addCheck(panel, "multitaperCheck", "Multitaper spectrum", true,
                               [this] { powerChecked(multitaperCheck); });
    simpleCheck = addCheck(panel, "simpleCheck", "Simple periodogram", false,
                           [this] { powerChecked(simpleCheck); });
    smoothCheck = addCheck(panel, "smoothCheck", "Smooth periodogram", false,
                           [this] { powerChecked(smoothCheck); });
    FvaluesCheck =
        addCheck(panel, "FvaluesCheck", "F values", false, [this] { testChecked(FvaluesCheck); });
    dofCheck =
        addCheck(panel, "dofCheck", "Degrees of freedom", false, [this] { testChecked(dofCheck); });

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(95);
}

TmultitaperForm::~TmultitaperForm() = default;

// Power curves and test curves never share the graph: checking one kind clears the other.
void TmultitaperForm::powerChecked(QCheckBox* box) {
    // Clearing a box below can call these handlers again through its own callback; the flag makes
    // such nested calls return, so one click leads to one redraw, after all the boxes are settled.
    if (settingChecks_) return;
    if (box->isChecked()) {
        settingChecks_ = true;
        FvaluesCheck->setChecked(false);
        dofCheck->setChecked(false);
        settingChecks_ = false;
    }
    columnsplot();
}

// The mirror of powerChecked. Unchecking a box clears nothing else, so the graph may be left with
// no curve at all.
void TmultitaperForm::testChecked(QCheckBox* box) {
    if (settingChecks_) return;
    if (box->isChecked()) {
        settingChecks_ = true;
        multitaperCheck->setChecked(false);
        simpleCheck->setChecked(false);
        smoothCheck->setChecked(false);
        settingChecks_ = false;
    }
    columnsplot();
}

void TmultitaperForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    multitaper::MultitaperSeries s = multitaper::multitaperSeries(*columns);
    if (!s.error.isEmpty()) return refuse(s.error);
    hold.keep();
    // The old series is replaced only once the new one has passed its checks, so a refused
    // selection leaves vec and num_points as they were.
    vec = std::move(s.vec);
    num_points = s.n;
    compute();
    show();
}

void TmultitaperForm::compute() {
    // A taper button can be clicked before any series is loaded, when num_points is still 0.
    if (num_points < 7) return;
    const int K = taper3Radio->isChecked() ? 3 : taper4Radio->isChecked() ? 4 : 5;
    result = multitaper::multitaperSpectra(vec, num_points, K);
    columnsplot();
    filltable();
}

void TmultitaperForm::columnsplot() {
    // nf stays 0 until a computation has succeeded, so a check box clicked earlier draws nothing.
    if (result.nf < 2) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Frequency";
    }
    grcontext* g = plot.grc.get();
    const bool anyPower =
        multitaperCheck->isChecked() || simpleCheck->isChecked() || smoothCheck->isChecked();
    // The label follows the boxes: any power curve gives "Power", a single test curve its own
    // name. The last branch serves both test curves together and also the case of no box checked.
    if (anyPower)
        g->ylabeltext = "Power";
    else if (FvaluesCheck->isChecked() && !dofCheck->isChecked())
        g->ylabeltext = "F";
    else if (dofCheck->isChecked() && !FvaluesCheck->isChecked())
        g->ylabeltext = "Degrees of freedom";
    else
        g->ylabeltext = "F and DOF";
    updatescale(g);
    const TarrayD& f = result.freqvec;
    if (multitaperCheck->isChecked())
        addpolyline(g, f, result.spec, 2, claBlue, TStrokeDash::Solid, false);
    if (simpleCheck->isChecked())
        addpolyline(g, f, result.naive_spec2, 2, claGreen, TStrokeDash::Solid, false);
    if (smoothCheck->isChecked())
        addpolyline(g, f, result.smoothspec, 2, claBlack, TStrokeDash::Solid, false);
    if (FvaluesCheck->isChecked()) {
        addpolyline(g, f, result.Fvalues, 2, claMaroon, TStrokeDash::Solid, false);
        // The last frequency is (nf - 1) * df = 0.5, so the two critical levels span the whole
        // frequency range. They belong to the K of this result: 6.94 and 18.0 for 3 tapers.
        const double last = f[std::size_t(result.nf)];
        addline(g, 1, claRed, 0, result.p95, last, result.p95, TStrokeDash::Dash);
        addline(g, 1, claRed, 0, result.p99, last, result.p99, TStrokeDash::Dash);
    }
    if (dofCheck->isChecked()) addpolyline(g, f, result.dof, 2, claGray, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    // Set after autoscale, so that the frequency axis begins at 0 whatever start the scaling
    // chose; the updatescale that follows works from this value.
    g->xscalestart = 0;
    updatescale(g);
    plot.show();
}

void TmultitaperForm::filltable() {
    numbersGrid->fillColumns(multitaper::numbersCells(result));
}
