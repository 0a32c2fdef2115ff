/*
 * Runs a Lomb periodogram on the selected columns and shows it as labels, a graph and a table.
 * execute drives it all: lombSeries prepares or refuses the series, period computes the spectrum,
 * and the result is moved into the form's members. columnsplot and fillgrid draw on those members,
 * so they have to run after the move.
 */
#include "analyses/timeseries/spectralUnit.h"

#include <QLabel>
#include <QVBoxLayout>

#include "analyses/timeseries/spectralReport.h"
#include "core/colors.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

TspectralForm::TspectralForm(QWidget* owner) : TbaseForm(owner, "Lomb periodogram") {
    setObjectName("TspectralForm");
    addProgressBar();
    plot.attach(*this, addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachplotButton",
                                    QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    fLabel = addValueLabel(panel, "Peak freq:", "fLabel");
    powLabel = addValueLabel(panel, "Peak power:", "powLabel");
    pLabel = addValueLabel(panel, "p(random):", "pLabel");
    p001Label = addValueLabel(panel, "p<0.01 level:", "Label001");
    p005Label = addValueLabel(panel, "p<0.05 level:", "Label005");

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(150);
}

TspectralForm::~TspectralForm() = default;

void TspectralForm::execute() {
    // processMessages below lets waiting events run, so another call can arrive during a
    // computation; while processing is set it ends here.
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    series::TimeSeries s = spectral::lombSeries(*columns);
    if (!s.error.isEmpty()) return refuse(s.error);
    // Reached only with an accepted series; a refusal leaves the earlier results and labels as
    // they were.
    hold.keep();
    show();

    spectral::LombResult r;
    {
        Busy busy(*this);
        processMessages();
        r = spectral::period(s.t, s.y, s.n, spectral::windowOfac, spectral::windowHifac,
                             busy.progress());
    }
    px2 = std::move(r.px);
    py2 = std::move(r.py);
    nout = r.nout;
    jmax = r.jmax;
    prob = r.prob;
    sig001 = r.sig001;
    sig005 = r.sig005;

    fLabel->setText(spectral::labelNumber(px2[std::size_t(jmax)]));
    powLabel->setText(spectral::labelNumber(py2[std::size_t(jmax)]));
    pLabel->setText(spectral::labelNumber(prob));
    p001Label->setText(spectral::labelNumber(sig001));
    p005Label->setText(spectral::labelNumber(sig005));
    columnsplot();
    fillgrid();
}

void TspectralForm::columnsplot() {
    if (nout < 1) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Frequency";
        plot.grc->ylabeltext = "Power";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    addpolyline(g, px2, py2, 2, claBlue, TStrokeDash::Solid, false);
    // The scale is taken from the curve alone, before the level lines are added, and its end is
    // then halved.
    autoscale(g, false, true);
    // The spectrum above the mean Nyquist frequency mirrors the part below it.
    g->xscaleend /= 2;
    // Drawn after the halving, so that both level lines end at the edge of the visible half. With
    // hifac 2, 100 points over T = 50 are computed up to frequency 2 and shown to about 1.
    addline(g, 1, claRed, 0, sig001, g->xscaleend, sig001, TStrokeDash::Dash);
    addline(g, 1, claRed, 0, sig005, g->xscaleend, sig005, TStrokeDash::Dash);
    g->xscalestart = 0;
    updatescale(g);
    plot.show();
}

void TspectralForm::fillgrid() {
    numbersGrid->fillColumns(spectral::numbersCells(px2, py2, nout));
}
