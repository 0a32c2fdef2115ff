#include "analyses/diversity/samprarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/resultgrid.h"

TsamprarefactForm::TsamprarefactForm(QWidget* owner)
    : TbaseForm(owner, "Sample rarefaction", QSize(541, 409)) {
    setObjectName("TsamprarefactForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    plot.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = plot.page.optionsLayout;
    options->removeWidget(plot.page.graphsetButton);
    confCheck = addCheck(options, "confCheck", "95% confidence", true, [this] { columnsplot(); });
    options->insertWidget(options->count() - 1, plot.page.graphsetButton);

    TMSFMXGrid1 = addTablePage("Numbers", "TMSFMXGrid1");
    TMSFMXGrid1->parentWidget()->setObjectName("TabItemNumbers");
    TMSFMXGrid1->setSelectionMode(TGridSelectionMode::None);
    TMSFMXGrid1->setDefaultColumnWidth(80);
    QHBoxLayout* p = addPageBottomPanel(TMSFMXGrid1->parentWidget());
    gridCombo =
        addCombo(p, "gridCombo", {"One-sigma", "Two-sigma", "None"}, 0, [this] { fillgrid(); });
}

TsamprarefactForm::~TsamprarefactForm() = default;

void TsamprarefactForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 2 || arr->numcolumns < 2)
        return refuse("Need at least two rows (taxa) and two columns (samples)");
    hold.keep();
    M = arr->numrows;
    bigH = arr->numcolumns;
    compute();
    show();
}

void TsamprarefactForm::compute() {
    if (!arr) return;
    result = samprarefact::maotau(arr->arr, M, bigH);
    computed = true;
    columnsplot();
    fillgrid();
}

void TsamprarefactForm::columnsplot() {
    if (!computed) return;
    const bool conf = confCheck->isChecked();
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Samples";
    }
    grcontext* g = plot.grc.get();
    g->ylabeltext = conf ? "Taxa (95% confidence)" : "Taxa";
    updatescale(g);
    TarrayD x = newVector(bigH), lo = newVector(bigH), hi = newVector(bigH);
    for (int h = 1; h <= bigH; ++h) {
        const std::size_t k = std::size_t(h);
        x[k] = h;
        lo[k] = result.tau[k] - 1.96 * result.sigma[k];
        hi[k] = result.tau[k] + 1.96 * result.sigma[k];
    }
    addpolyline(g, x, result.tau, 2, 0xFFFF0000, TStrokeDash::Solid, false);
    if (conf) {
        addpolyline(g, x, lo, 2, 0xFF0000FF, TStrokeDash::Solid, false);
        addpolyline(g, x, hi, 2, 0xFF0000FF, TStrokeDash::Solid, false);
    }
    autoscale(g, false, true);
    plot.show();
}

void TsamprarefactForm::fillgrid() {
    if (!computed) return;
    const int item = gridCombo->currentIndex();
    const int sigmas = item == 0 ? 1 : item == 1 ? 2 : 0;
    TMSFMXGrid1->fillRows(samprarefact::samprarefactRows(result, sigmas));
}
