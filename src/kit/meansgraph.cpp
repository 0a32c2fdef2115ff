/*
 * Draws a two-factor table of means as one line per level of a factor, and provides the graph page
 * with its options. build must run before plot, since it attaches the slot and creates the buttons
 * that plot reads. plot starts the slot, lets plotcellmeans fill its context, then shows it.
 */
#include "kit/meansgraph.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kit/controls.h"
#include "platform/baseform.h"

void plotcellmeans(grcontext* grc, const CellMeans& m, bool factorA, bool flip) {
    TAlphaColor palette[16];
    initcolors(palette);
    updatescale(grc);
    grc->flipaxes = flip;
    // In a design with r = 2 and c = 3, factorA gives 2 positions and 3 series; otherwise there
    // are 3 positions and 2 series.
    const int levels = factorA ? m.r : m.c;
    const int series = factorA ? m.c : m.r;
    grc->xlabels = true;
    grc->legend = true;
    grc->M = levels;
    grc->xlabelstringlist = factorA ? m.aNames : m.bNames;
    grc->legendstringlist.clear();
    grc->legendcolors.assign(std::size_t(series) + 1, 0);
    // One buffer serves all series, because slots 1 to levels are overwritten for each; slot 0 is
    // unused.
    TarrayD y(std::size_t(levels) + 1, 0.0);
    for (int s = 1; s <= series; ++s) {
        const TAlphaColor color = palette[(s - 1) % 16];
        grc->legendstringlist << (factorA ? m.bNames : m.aNames).value(s - 1);
        grc->legendcolors[std::size_t(s)] = color;
        for (int p = 1; p <= levels; ++p) y[p] = factorA ? m.meang[p][s] : m.meang[s][p];
        plotseriesline(grc, y, 1, color, TStrokeDash::Solid, flip);
        for (int p = 1; p <= levels; ++p) {
            // A missing mean gets no symbol, as its code would otherwise be plotted as a value.
            if (y[p] == missing) continue;
            if (flip)
                addsymbol(grc, 2, symbolname((s - 1) % 16), y[p], p, color);
            else
                addsymbol(grc, 2, symbolname((s - 1) % 16), p, y[p], color);
        }
    }
    // Autoscaling must come before the level axis is set by hand, or it would replace those
    // limits. With 3 levels the axis runs from 0 to 4, leaving one unit free on both sides of
    // positions 1 to 3.
    autoscale(grc, true, true);
    if (flip) {
        grc->yscalestart = 0;
        grc->yscaleend = levels + 1;
        grc->xlabeltext = m.dataName;
    } else {
        grc->xscalestart = 0;
        grc->xscaleend = levels + 1;
        grc->ylabeltext = m.dataName;
    }
    // Needed again because the limits changed after autoscale.
    updatescale(grc);
}

void MeansGraphPage::build(TbaseForm& form, int panelWidth, std::function<void()> onChange) {
    const TbaseForm::GraphPage g = form.addGraphPage("Graph of means", "PaintBox1",
                                                     "graphsetButton", QString(), QSize(381, 346));
    slot.attach(form, g);
    g.options->setObjectName("Panel2");
    setPanelWidth(g.options, panelWidth);
    flipCheck = form.addCheck(g.optionsLayout, "flipCheck", "Flip axes", false, onChange);
    const kit::RadioGroup order = kit::addRadioGroup(
        g.optionsLayout, "Factor order", {{"ARadio", "Factor A"}, {"BRadio", "Factor B"}}, 0,
        "GroupBox1", onChange);
    // The indices follow the order of the pairs passed above, so reordering those would swap the
    // factors.
    ARadio = order.buttons[0];
    BRadio = order.buttons[1];
}

void MeansGraphPage::plot(const CellMeans& m) {
    slot.start();
    // Reading ARadio is enough: the two buttons exclude each other and one starts checked, so
    // ARadio off means factor B.
    plotcellmeans(slot.grc.get(), m, ARadio->isChecked(), flipCheck->isChecked());
    slot.show();
}
