#include "analyses/diversity/rarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/resultgrid.h"

TrarefactForm::TrarefactForm(QWidget* owner)
    : TbaseForm(owner, "Individual rarefaction", QSize(541, 409)) {
    setObjectName("TrarefactForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345)));
    plot.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* options = plot.page.optionsLayout;
    options->removeWidget(plot.page.graphsetButton);
    addLabel(options, "Sample", true);
    sampleCombo = addCombo(options, "sampleCombo", {"All"}, 0, [this] { columnsplot(); });
    addLabel(options, "95% confidence");
    confCombo = addCombo(options, "confCombo", {"None", "Conditional", "Unconditional"}, 1, [this] {
        if (confCombo->currentIndex() == 0)
            columnsplot();
        else
            compute();
    });
    CheckBox1 = addCheck(options, "CheckBox1", "Step by one", false, [this] { compute(); });
    options->insertWidget(options->count() - 1, plot.page.graphsetButton);

    TMSFMXGrid1 = addTablePage("Numbers", "TMSFMXGrid1");
    TMSFMXGrid1->parentWidget()->setObjectName("TabItemNumbers");
    TMSFMXGrid1->setSelectionMode(TGridSelectionMode::None);
    TMSFMXGrid1->setDefaultColumnWidth(80);
    QHBoxLayout* p = addPageBottomPanel(TMSFMXGrid1->parentWidget());
    gridCombo =
        addCombo(p, "gridCombo", {"One-sigma", "Two-sigma", "None"}, 0, [this] { fillgrid(); });
}

TrarefactForm::~TrarefactForm() = default;

void TrarefactForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 3) return refuse("More than two rows must be given");
    hold.keep();
    M = arr->numcolumns;
    countsn = arr->numrows;
    compute();
    show();
}

void TrarefactForm::compute() {
    if (!arr) return;
    const rarefact::Variance variance =
        rarefact::Variance(std::clamp(confCombo->currentIndex(), 0, 2));
    result = rarefact::rarefactAll(arr->arr, countsn, M, CheckBox1->isChecked(), variance);
    {
        const QSignalBlocker block(sampleCombo);
        sampleCombo->clear();
        sampleCombo->addItem("All");
        sampleCombo->addItems(arr->colnames.mid(0, M));
        sampleCombo->setCurrentIndex(0);
    }
    computed = true;
    columnsplot();
    fillgrid();
}

void TrarefactForm::columnsplot() {
    if (!computed) return;
    const bool bounds = confCombo->currentIndex() != 0;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Specimens";
    }
    grcontext* g = plot.grc.get();
    g->ylabeltext = bounds ? "Taxa (95% confidence)" : "Taxa";
    updatescale(g);
    TAlphaColor palette[16];
    initcolors(palette);
    const int item = std::clamp(sampleCombo->currentIndex(), 0, M);
    g->title = item == 0 ? QString() : arr->colnames.value(item - 1);
    const bool several = item == 0 && M > 1;
    for (int r = 1; r <= M; ++r) {
        if (item != 0 && r != item) continue;
        const rarefact::Curve& c = result.curves[std::size_t(r - 1)];
        const int K = int(c.expected.size()) - 1;
        if (K < 1) continue;
        TarrayD x = newVector(K), lo = newVector(K), hi = newVector(K);
        for (int s = 1; s <= K; ++s) {
            const std::size_t k = std::size_t(s);
            x[k] = (s - 1) * result.step + 1;
            lo[k] = c.expected[k] - 1.96 * c.se[k];
            hi[k] = c.expected[k] + 1.96 * c.se[k];
        }
        const TAlphaColor curve = several ? palette[r % 16] : 0xFFFF0000;
        const TAlphaColor band = several ? palette[r % 16] : 0xFF0000FF;
        addpolyline(g, x, c.expected, 2, curve, TStrokeDash::Solid, false);
        if (bounds) {
            addpolyline(g, x, lo, 2, band, TStrokeDash::Solid, false);
            addpolyline(g, x, hi, 2, band, TStrokeDash::Solid, false);
        }
        if (several)
            addtext(g, 1, 0xFF0000FF, x[std::size_t(K)] - 1, c.expected[std::size_t(K)],
                    arr->colnames.value(r - 1), true);
    }
    autoscale(g, false, true);
    plot.show();
}

void TrarefactForm::fillgrid() {
    if (!computed) return;
    const int item = gridCombo->currentIndex();
    const int sigmas = item == 0 ? 1 : item == 1 ? 2 : 0;
    TMSFMXGrid1->fillRows(rarefact::rarefactRows(result, arr->colnames.mid(0, M), sigmas));
}
