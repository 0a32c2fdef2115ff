/*
 * Builds the mixture window and drives it from a selected column to tables and plot. execute
 * copies the known values into vecorg, then compute fits them into fitted and fills the labels and
 * grids, and columnsplot draws the histogram with one curve per component. compute has to come
 * before columnsplot, which reads fitted. A new family or group count runs both steps; the bins,
 * limits and check boxes only redraw.
 */
#include "analyses/fitting/mixtureUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/fitting/mixtureReport.h"
#include "core/colors.h"
#include "core/plotstats.h"
#include "core/random.h"
#include "core/reportkit.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TmixtureForm::TmixtureForm(QWidget* owner) : TbaseForm(owner, "Mixture analysis") {
    setObjectName("TmixtureForm");
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(390, 345)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* panel = graph.page.optionsLayout;
    auto* top = new QWidget(graph.page.options);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    addLabel(topLayout, "Distributions")->setObjectName("Label1");
    modelCombo =
        addOptionList(topLayout, "modelCombo", mixture::familyNames, mixture::Normal, [this] {
            compute();
            columnsplot();
        });
    placeInPanel(panel, top);

    auto* values = new QWidget(graph.page.options);
    auto* grid = new QGridLayout(values);
    grid->setContentsMargins(0, 0, 0, 0);
    auto caption = [&](int row, const QString& text, const QString& name) {
        auto* l = new QLabel(text, values);
        l->setObjectName(name);
        grid->addWidget(l, row, 0);
    };
    // A caption named as the program names it, with its value.
    auto value = [&](const QString& text, const QString& captionName, const QString& name) {
        QLabel* l = kit::addValueRow(grid, text, name, QString(), kit::ValueText::Selectable);
        grid->itemAtPosition(grid->rowCount() - 1, 0)->widget()->setObjectName(captionName);
        return l;
    };
    caption(0, "Groups:", "Label2");
    groupSpin = new QSpinBox(values);
    groupSpin->setObjectName("groupSpin");
    groupSpin->setRange(1, 8);
    // Set before the signal is connected, so building the window starts no fit.
    groupSpin->setValue(2);
    connect(groupSpin, &QSpinBox::valueChanged, this, [this] {
        compute();
        columnsplot();
    });
    grid->addWidget(groupSpin, 0, 1);
    // These two calls append rows 1 and 2 below the fixed row 0; the fixed rows 3 to 5 that follow
    // rely on that order.
    lhoodLabel = value("Log lk.hood:", "Label3", "lhoodLabel");
    akaLabel = value("Akaike IC:", "Label4", "akaLabel");
    caption(3, "Bins:", "Label5");
    binsSpin = new QSpinBox(values);
    binsSpin->setObjectName("binsSpin");
    binsSpin->setRange(1, 1000);
    connect(binsSpin, &QSpinBox::valueChanged, this, [this](int v) {
        if (updating_) return;
        numbins = v;
        columnsplot();
    });
    grid->addWidget(binsSpin, 3, 1);
    caption(4, "Start:", "Label6");
    startEdit = new QLineEdit(values);
    startEdit->setObjectName("startEdit");
    grid->addWidget(startEdit, 4, 1);
    caption(5, "End:", "Label7");
    endEdit = new QLineEdit(values);
    endEdit->setObjectName("endEdit");
    grid->addWidget(endEdit, 5, 1);
    connect(startEdit, &QLineEdit::editingFinished, this,
            [this] { editChanged(startEdit, startbin); });
    connect(endEdit, &QLineEdit::editingFinished, this, [this] { editChanged(endEdit, endbin); });
    grid->setColumnStretch(1, 1);
    placeInPanel(panel, values);

    auto* checks = new QWidget(graph.page.options);
    auto* checkLayout = new QVBoxLayout(checks);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    kdeCheck =
        addCheck(checkLayout, "kdeCheck", "Kernel density", false, [this] { columnsplot(); });
    flipCheck = addCheck(checkLayout, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    placeInPanel(panel, checks);
    keepGraphButtonsLast(graph.page);

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->parentWidget()->setObjectName("TabItemNumbers");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(120);
    assignmentsGrid = addTablePage("Assignments", "TMSFMXGrid2");
    assignmentsGrid->parentWidget()->setObjectName("TabItemAssign");
    assignmentsGrid->setDefaultColumnWidth(80);
    // A start runs until it converges, which may take long on a large sample: the window
    // stays responsive meanwhile.
    addBusyIndicator();
}

TmixtureForm::~TmixtureForm() = default;

void TmixtureForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 1) return refuse("One column not selected");
    const Tcolumn& c = *columns->columnlist[0];
    if (c.n < 4) return refuse("More than 4 values must be given");
    hold.keep();
    // Row names are counted from the first row of the selection, the column's values from its own
    // first row. With a selection from row 1 and a column from row 3 the offset is 2, and value 1
    // takes the name at index 2.
    const int offset = c.firstrow - columns->firstrow;
    vecorg = TarrayD{0.0};
    names.clear();
    for (int i = 1; i <= c.nall; ++i) {
        // A missing value is left out of both lists, which keeps vecorg[i] paired with names[i -
        // 1], as assignmentRows expects.
        if (isMissing(c.vec[std::size_t(i)])) continue;
        vecorg.push_back(c.vec[std::size_t(i)]);
        names << columns->rownames.value(offset + i - 1);
    }
    sample_size = sizeOf(vecorg);
    graph.release();
    compute();
    // Bins and limits are reset only for a new column; compute leaves them alone, so a change of
    // family or group count keeps the user's settings.
    numbins = histbins(vecorg);
    startbin = endbin = missing;
    columnsplot();
    show();
}

void TmixtureForm::compute() {
    if (!columns || sample_size < 4 || processing) return;
    const int K = groupSpin->value();
    {
        // The window still answers events during a long fit, so the processing test above has to
        // turn away a second call. The block ends the busy state before any message or table is
        // shown.
        Busy busy(*this, {modelCombo, groupSpin});
        fitted = mixture::fit(
            vecorg, sample_size, comboValue<mixture::Family>(modelCombo), K,
            [] { return rtlRandom(); }, busy.progress());
    }
    // No return here: the failed fit goes on to put dashes and bare headers in place of the
    // previous results.
    if (!fitted.error.isEmpty()) refuse(fitted.error);
    lhoodLabel->setText(mixture::likelihoodText(fitted));
    akaLabel->setText(mixture::akaikeText(fitted));
    numbersGrid->fillRows(mixture::componentRows(fitted));
    numbersGrid->setFixedColumns(0);
    assignmentsGrid->fillRows(mixture::assignmentRows(fitted, vecorg, sample_size, names));
    assignmentsGrid->setFixedColumns(1);
}

void TmixtureForm::editChanged(QLineEdit* edit, double& target) {
    if (updating_ || !columns) return;
    bool ok = false;
    // Read in the user's locale, so "2,5" is 2.5 where the comma is the decimal sign. Text that is
    // no number leaves target and the plot as they were.
    const double v = QLocale().toDouble(edit->text(), &ok);
    if (!ok) return;
    target = v;
    columnsplot();
}

void TmixtureForm::columnsplot() {
    if (!columns || sample_size < 4) return;
    const bool flip = flipCheck->isChecked();
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    g->xlabels = false;
    g->xlabeltext = flip ? "Frequency" : "";
    g->ylabeltext = flip ? "" : "Frequency";
    updatescale(g);
    // A copy, so that vecorg keeps its column order and its pairing with names whatever happens to
    // the argument.
    TarrayD sorted = vecorg;
    plothistogram(g, sorted, 0, 1, 0, numbins, startbin, endbin, false, kdeCheck->isChecked(),
                  flip);
    // The curves below take their span from the axis, so the scale must be set from the histogram
    // first.
    autoscale(g, true, true);

    if (fitted.error.isEmpty() && endbin > startbin) {
        int counted = 0;
        for (int i = 1; i <= sample_size; ++i) {
            const double v = vecorg[std::size_t(i)];
            if (v >= startbin && v <= endbin) ++counted;
        }
        // Total area of the bars, which turns a density into a frequency. With 50 values between
        // limits 0 and 10 in 5 bins it is 50 * 10 / 5 = 100, and a weighted density of 0.08 is
        // drawn at height 8.
        const double area = counted * (endbin - startbin) / numbins;
        const double lo = flip ? g->yscalestart : g->xscalestart;
        const double hi = flip ? g->yscaleend : g->xscaleend;
        TarrayD cx = newVector(100), cy = newVector(100);
        for (int j = 1; j <= fitted.K; ++j) {
            // Written as a negated comparison so that a NaN sigma is skipped as well.
            if (fitted.family == mixture::Normal && !(fitted.best.sigma[std::size_t(j)] > 0))
                continue;
            for (int i = 1; i <= 100; ++i) {
                const double x = lo + (hi - lo) * (i - 1) / 100;
                cx[std::size_t(i)] = x;
                // weighted already includes the component's proportion, so it is the curves
                // together, not each one, that match the area of the bars.
                cy[std::size_t(i)] = area * mixture::weighted(fitted, x)[std::size_t(j)];
            }
            addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, flip);
        }
    }
    autoscale(g, false, false);
    graph.show();

    // setValue emits valueChanged when the number differs; without the flag its handler would call
    // columnsplot again from inside itself.
    updating_ = true;
    binsSpin->setValue(numbins);
    startEdit->setText(report::num(startbin, 4));
    endEdit->setText(report::num(endbin, 4));
    updating_ = false;
}
