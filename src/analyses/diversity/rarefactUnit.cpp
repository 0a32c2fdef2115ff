/*
 * Drives the rarefaction window, from the selected counts to one curve per column in a plot and a
 * grid. execute checks and keeps the selection, compute fills result, and columnsplot and fillgrid
 * draw from result without calculating anything anew. The controls enter this chain at different
 * points: the sample list only redraws, the step box recomputes, and the error list on the numbers
 * page only refills the grid. execute and compute both return at once while processing is set.
 */
#include "analyses/diversity/rarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/abundance.h"
#include "core/colors.h"
#include "kit/rarefypages.h"
#include "platform/resultgrid.h"

TrarefactForm::TrarefactForm(QWidget* owner)
    : TbaseForm(owner, "Individual rarefaction", QSize(541, 409)) {
    setObjectName("TrarefactForm");
    QVBoxLayout* options = rarefypages::addPlotPage(*this, plot);
    addLabel(options, "Sample", true);
    sampleCombo = addCombo(options, "sampleCombo", {"All"}, 0, [this] { columnsplot(); });
    addLabel(options, "95% confidence");
    confCombo = addOptionList(options, "confCombo", rarefact::varianceNames,
                              rarefact::Variance::Conditional, [this] {
                                  // The expected values do not depend on the variance, so for None
                                  // it is enough to redraw without bands. The other two choices
                                  // need new standard errors.
                                  if (variance() == rarefact::Variance::None)
                                      columnsplot();
                                  else
                                      compute();
                              });
    stepCheck = addCheck(options, "CheckBox1", "Step by one", false, [this] { compute(); });
    rarefypages::graphsetLast(plot);
    numbersGrid = rarefypages::addNumbersPage(*this, gridCombo, [this] { fillgrid(); });
    // The conditional variance of some thousand taxa takes seconds.
    addBusyControl(confCombo);
    addBusyControl(stepCheck);
    addProgressBar();
}

TrarefactForm::~TrarefactForm() = default;

void TrarefactForm::execute() {
    // This comes before arr is touched, so that a running calculation does not have its data
    // replaced.
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 3) return refuse("More than two rows must be given");
    if (anyNegative(arr->arr, arr->numrows, arr->numcolumns)) return refuse(negativeValuesMessage);
    const QString tooLarge = rarefact::sizeError(arr->arr, arr->numrows, arr->numcolumns);
    if (!tooLarge.isEmpty()) return refuse(tooLarge);
    if (!rarefact::hasIndividuals(arr->arr, arr->numrows, arr->numcolumns))
        return refuse("No count of 1 or more: there are no individuals to rarefy");
    // The cost depends on the step and the variance as well as on the data. compute repeats the
    // test because both options can change after the selection is accepted.
    const double steps = rarefact::curveSteps(arr->arr, arr->numrows, arr->numcolumns,
                                              stepCheck->isChecked(), variance());
    if (steps > rarefact::maxCurveSteps) return refuse(rarefact::tooManySteps(steps));
    hold.keep();
    M = arr->numcolumns;
    countsn = arr->numrows;
    compute();
    show();
}

rarefact::Variance TrarefactForm::variance() const {
    return comboValue<rarefact::Variance>(confCombo);
}

void TrarefactForm::compute() {
    // The option handlers can call this before a selection has been taken, when arr is still null.
    if (processing || !arr) return;
    // An option that would make the curves too long keeps the curves shown.
    const double steps =
        rarefact::curveSteps(arr->arr, countsn, M, stepCheck->isChecked(), variance());
    if (steps > rarefact::maxCurveSteps) {
        refuse(rarefact::tooManySteps(steps));
        return;
    }
    {
        // The inner scope ends the busy state before the sample list, plot and grid are refreshed.
        Busy busy(*this);
        result = rarefact::rarefactAll(arr->arr, countsn, M, stepCheck->isChecked(), variance(),
                                       busy.progress());
    }
    {
        // Unblocked, clearing and refilling the list would trigger redraws halfway through. Each
        // recalculation sets the choice back to "All".
        const QSignalBlocker block(sampleCombo);
        sampleCombo->clear();
        sampleCombo->addItem("All");
        sampleCombo->addItems(arr->colnames.mid(0, M));
        sampleCombo->setCurrentIndex(0);
    }
    // The status is set first because columnsplot and fillgrid return early unless computed()
    // holds.
    setStatus(Status::Computed);
    columnsplot();
    fillgrid();
}

void TrarefactForm::columnsplot() {
    if (!computed()) return;
    const bool bounds = variance() != rarefact::Variance::None;
    grcontext* g = rarefypages::startPlot(plot, "Specimens", bounds);
    TAlphaColor palette[16];
    initcolors(palette);
    // Entry 0 is "All" and entry r is column r, while colnames counts from 0. The clamp turns the
    // index -1 of an empty list into "All".
    const int item = std::clamp(sampleCombo->currentIndex(), 0, M);
    g->title = item == 0 ? QString() : arr->colnames.value(item - 1);
    const bool several = item == 0 && M > 1;
    for (int r = 1; r <= M; ++r) {
        if (item != 0 && r != item) continue;
        const rarefact::Curve& c = result.curves[std::size_t(r - 1)];
        const int K = int(c.expected.size()) - 1;
        // A sample with fewer individuals than the common step has no sizes to draw, such as 40
        // individuals at step 100.
        if (K < 1) continue;
        TarrayD x = newVector(K);
        // These must match the sizes used in rarefy: step 10 gives 1, 11, 21.
        for (int s = 1; s <= K; ++s) x[std::size_t(s)] = (s - 1) * result.step + 1;
        // Colours repeat after 16 samples, with column 16 taking entry 0; a single curve gets
        // fixed colours for line and band.
        const TAlphaColor curve = several ? palette[r % 16] : claRed;
        const TAlphaColor band = several ? palette[r % 16] : claBlue;
        rarefypages::plotCurve(g, x, c.expected, c.se, K, curve, band, bounds);
        if (several)
            addtext(g, 1, claBlue, x[std::size_t(K)] - 1, c.expected[std::size_t(K)],
                    arr->colnames.value(r - 1), true);
    }
    autoscale(g, false, true);
    plot.show();
}

void TrarefactForm::fillgrid() {
    if (!computed()) return;
    // The sigma multiple is applied while the rows are made, so result keeps plain standard
    // errors.
    numbersGrid->fillRows(
        rarefact::rarefactRows(result, arr->colnames.mid(0, M), rarefypages::sigmasOf(gridCombo)));
}
