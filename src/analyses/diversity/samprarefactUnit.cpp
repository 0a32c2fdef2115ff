/*
 * Runs sample rarefaction on the selected table and shows it as a plot and a list. execute checks
 * the selection and stores its size, compute fills result, and columnsplot and fillgrid both read
 * that stored result. The confidence box therefore only redraws and the grid's combo box only
 * refills, without calculating again.
 */
#include "analyses/diversity/samprarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/sizelimits.h"
#include "kit/rarefypages.h"
#include "platform/resultgrid.h"

TsamprarefactForm::TsamprarefactForm(QWidget* owner)
    : TbaseForm(owner, "Sample rarefaction", QSize(541, 409)) {
    setObjectName("TsamprarefactForm");
    QVBoxLayout* options = rarefypages::addPlotPage(*this, plot);
    confCheck = addCheck(options, "confCheck", "95% confidence", true, [this] { columnsplot(); });
    rarefypages::graphsetLast(plot);
    numbersGrid = rarefypages::addNumbersPage(*this, gridCombo, [this] { fillgrid(); });
}

TsamprarefactForm::~TsamprarefactForm() = default;

void TsamprarefactForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 2 || arr->numcolumns < 2)
        return refuse("Need at least two rows (taxa) and two columns (samples)");
    // Each point of the curve and of its variance sums over every number of samples.
    if (const QString why =
            sizelimits::checkRows(arr->numcolumns, sizelimits::samprarefactSamples, "samples");
        !why.isEmpty())
        return refuse(why);
    // Reached only after all checks have passed, so M and bigH change only for an accepted
    // selection. They must be set before compute, which passes them on as the table's bounds.
    hold.keep();
    M = arr->numrows;
    bigH = arr->numcolumns;
    compute();
    show();
}

void TsamprarefactForm::compute() {
    if (!arr) return;
    result = samprarefact::maotau(arr->arr, M, bigH);
    // The status has to be set before the two calls below, because both return at once unless
    // computed() holds.
    setStatus(Status::Computed);
    columnsplot();
    fillgrid();
}

void TsamprarefactForm::columnsplot() {
    if (!computed()) return;
    const bool conf = confCheck->isChecked();
    grcontext* g = rarefypages::startPlot(plot, "Samples", conf);
    TarrayD x = newVector(bigH);
    // The x values are the numbers of pooled samples, indexed from 1 to line up with tau and
    // sigma.
    for (int h = 1; h <= bigH; ++h) x[std::size_t(h)] = h;
    rarefypages::plotCurve(g, x, result.tau, result.sigma, bigH, claRed, claBlue, conf);
    autoscale(g, false, true);
    plot.show();
}

void TsamprarefactForm::fillgrid() {
    if (!computed()) return;
    numbersGrid->fillRows(samprarefact::samprarefactRows(result, rarefypages::sigmasOf(gridCombo)));
}
