/*
 * Runs the smoothing-spline window from the selected columns to the plot and tables. execute
 * checks the columns, copies them into arrays indexed from 1 and merges them into red, which the
 * fit and the cross-validation work from. The buttons set agterbergSF, by hand or by
 * cross-validation, and on success end in compute, which refits, replots and refills the tables. A
 * bootstrap band is tied to the factor kept in bootSF, and compute discards it once agterbergSF
 * differs.
 */
#include "analyses/fitting/deboorUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/fitting/deboorReport.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/pairs.h"
#include "platform/resultgrid.h"

TdeboorForm::TdeboorForm(QWidget* owner) : TbaseForm(owner, "Smoothing spline") {
    setObjectName("TdeboorForm");
    addProgressBar();
    const GraphPage page =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345));
    page.page->setObjectName("TabItemPlot");
    graph.attach(*this, page);
    QVBoxLayout* panel = page.optionsLayout;
    smoothEdit = addEdit(panel, "Smooth:", "smoothEdit", "1");
    // The label is looked up by its text, which must stay the same as the caption passed to
    // addEdit above.
    for (QLabel* l : page.options->findChildren<QLabel*>())
        if (l->text() == "Smooth:") l->setObjectName("Label1");
    computeButton = addRecomputeButton(
        panel, "computeButton", [this] { computeButtonClick(); }, "Compute");
    monotoneCheck = addCheck(panel, "monotoneCheck", "Monotone optimizatn", false);
    addBusyControl(monotoneCheck);
    crossvalButton = addRecomputeButton(
        panel, "crossvalButton", [this] { crossvalButtonClick(); }, "Optimize smoothing");
    bootstrapButton = addRecomputeButton(
        panel, "bootstrapButton", [this] { bootstrapButtonClick(); }, "Bootstrap");
    labelsCheck = addCheck(panel, "labelsCheck", "Labels", false, [this] { columnsplot(); });
    pointsCheck = addCheck(panel, "pointsCheck", "Data points", true, [this] { columnsplot(); });
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    errorbarCheck =
        addCheck(panel, "errorbarCheck", "Data error bars", false, [this] { columnsplot(); });
    confCheck = addCheck(panel, "confCheck", "95% confidence", false, [this] { columnsplot(); });
    // There is no band to show until bootstrapButtonClick has succeeded.
    confCheck->setEnabled(false);
    // "Graph settings" last.
    keepGraphButtonsLast(page);

    pointsGrid = addTablePage("Given points", "TMSFMXGrid1");
    pointsGrid->setFixedColumns(1);
    if (pointsGrid->parentWidget()) pointsGrid->parentWidget()->setObjectName("TabItemPoints");
    interpolationsGrid = addTablePage("Interpolations", "TMSFMXGrid2");
    if (interpolationsGrid->parentWidget())
        interpolationsGrid->parentWidget()->setObjectName("TabItemInterpolations");
    interpolationsGrid->setFixedColumns(0);
}

TdeboorForm::~TdeboorForm() = default;

void TdeboorForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    ncols = columns->numcolumns;
    // An old band has to be invalidated here because compute compares factors only: a band made
    // with factor 1 would otherwise pass as belonging to the new data, which also starts at 1.
    setStatus(Status::Nothing);
    confCheck->setEnabled(false);
    if (ncols < 2) return refuse("At least two columns must be selected");
    const Tcolumn& c1 = *columns->columnlist[0];
    const Tcolumn& c2 = *columns->columnlist[1];
    if (c1.nall != c2.nall) return refuse("Unequal numbers of points");
    auto column = [this](int k) -> const Tcolumn& {
        return *columns->columnlist[std::size_t(k - 1)];
    };
    if (ncols >= 3 && column(3).nall != c2.nall) return refuse("Unequal numbers of points");
    // Columns 5 and 6 are the lower and upper x bounds and come as a pair. Column 4, the
    // evaluation positions, is not tied to the rows, so its length is not compared.
    if (ncols == 5) return refuse("Need additional column with x upper boundaries");
    for (int k : {5, 6, 7})
        if (ncols >= k && column(k).nall != c2.nall) return refuse("Unequal numbers of points");

    // Names, symbols and colours of the rows of column 1.
    const int offset = c1.firstrow - columns->firstrow;
    rowNames.clear();
    rowSymbols.clear();
    rowColors.assign(std::size_t(c1.nall) + 1, claBlack);
    for (int i = 1; i <= c1.nall; ++i) {
        // Column 1 may start further down than the selection. With firstrow 5 against 3, offset is
        // 2 and i = 1 maps to row 3, which is index 2 in the name and symbol lists but index 3 in
        // rowcolors.
        const int row = offset + i;
        rowNames << columns->rownames.value(row - 1);
        rowSymbols << columns->rowsymbols.value(row - 1, "Dot");
        if (row >= 1 && row < int(columns->rowcolors.size()))
            rowColors[std::size_t(i)] = columns->rowcolors[std::size_t(row)];
    }
    rowx = c1.vec;
    rowy = c2.vec;

    KnownPairs pairs = knownPairs(c1.vec, c2.vec, c1.nall);
    x = std::move(pairs.x);
    y = std::move(pairs.y);
    // rows[j] is the row of column 1 that pair j came from. The optional columns are read through
    // it, or they would shift against x and y after a skipped row.
    const TarrayI& rows = pairs.rows;
    npoints = sizeOf(x);
    usedNames.clear();
    for (int j = 1; j <= npoints; ++j) usedNames << rowNames.value(rows[j] - 1);
    dy.assign(std::size_t(npoints) + 1, 0.0);
    // A missing entry in column 5 or 6 leaves that bound at x.
    dx1 = x;
    dx2 = x;
    dy2.assign(std::size_t(npoints) + 1, 0.0);
    if (ncols < 3) {
        // Without a column of deviations every point gets the same one, a tenth of the spread of
        // y: a standard deviation of 5 gives 0.5. A spread of 0 is refused by the check for
        // positive values below.
        const double s = 0.1 * stdev(y);
        for (int j = 1; j <= npoints; ++j) dy[j] = s;
    } else {
        // The mean is taken over column 3 as a whole, not just the used rows, and stands in for
        // missing deviations.
        const double m3 = mean(column(3).vec);
        for (int j = 1; j <= npoints; ++j) {
            const double v = column(3).vec[rows[j]];
            dy[j] = isMissing(v) ? m3 : v;
        }
    }
    // The single element is the unused slot 0, so ninterp becomes 0.
    interpx = ncols >= 4 ? knownValues(column(4)) : TarrayD{0.0};
    ninterp = sizeOf(interpx);
    if (ncols >= 6)
        for (int j = 1; j <= npoints; ++j) {
            const double a = column(5).vec[rows[j]], b = column(6).vec[rows[j]];
            if (!isMissing(a)) dx1[j] = a;
            if (!isMissing(b)) dx2[j] = b;
        }
    if (ncols >= 7)
        for (int j = 1; j <= npoints; ++j) {
            const double v = column(7).vec[rows[j]];
            if (!isMissing(v)) dy2[j] = v;
        }
    // The spline needs positive deviations and two distinct x values.
    for (int j = 1; j <= npoints; ++j)
        if (!(dy[j] > 0)) return refuse("The standard deviations of y must be positive");
    // Equal x values become one point, so red.n can be smaller than npoints: x = 1, 1, 2 gives
    // red.n = 2. The table and the error bars still use the separate rows.
    red = deboor::sortAndMerge(x, y, dy, npoints);
    if (red.n < 2) return refuse("At least two different x values are needed");
    hold.keep();

    // The factor and the text field are set together, since compute reads agterbergSF and not the
    // field.
    agterbergSF = 1;
    smoothEdit->setText("1");
    if (ncols < 3) errorbarCheck->setChecked(false);
    errorbarCheck->setEnabled(ncols >= 3);
    monotoneCheck->setEnabled(red.n > 2);
    crossvalButton->setEnabled(red.n > 2);
    // Renewed only with a new selection; repeated bootstraps of the same data pass on the same
    // object.
    normal = deboor::NormalDeviates();
    graph.release();
    compute();
    show();
}

// Resets the status along with the limits, because columnsplot and fillgrid read boot whenever
// computed() holds. The check box is disabled but keeps its tick, so the next band appears at once
// if it was ticked.
void TdeboorForm::dropBand() {
    setStatus(Status::Nothing);
    boot = deboor::BootResult();
    confCheck->setEnabled(false);
}

void TdeboorForm::compute() {
    if (!columns) return;
    // The band and the limits belong to the curve they were made for.
    if (computed() && agterbergSF != bootSF) dropBand();
    spline = deboor::fit(red, agterbergSF, x, npoints, interpx, ninterp);
    columnsplot();
    fillgrid();
    // Reported after the redraw, so a failed fit has already replaced the old curve and table
    // values.
    if (!spline.error.isEmpty()) refuse(spline.error);
}

void TdeboorForm::computeButtonClick() {
    if (processing || !columns) return;
    double v = 0;
    // Text that is not a number leaves the previous factor in force, and the fit is repeated with
    // it.
    if (tryStrToFloat(smoothEdit->text(), v)) agterbergSF = v;
    compute();
}

void TdeboorForm::crossvalButtonClick() {
    if (processing || !columns) return;
    double sf = -1;
    {
        Busy busy(*this);
        deboor::CrossvalWork work;
        sf =
            deboor::crossvalidate(red.x, red.y, red.dy, red.n, monotoneCheck->isChecked(), work, 0);
    }
    // A negative result means that no factor qualified; the current curve and factor then stay as
    // they are.
    if (sf < 0)
        return refuse(monotoneCheck->isChecked()
                          ? "No smoothing factor gives a monotone fit; the factor is unchanged"
                          : "No smoothing factor gives a valid fit; the factor is unchanged");
    agterbergSF = sf;
    smoothEdit->setText(floatToStrG(sf, 15));
    compute();
}

void TdeboorForm::bootstrapButtonClick() {
    if (processing || !columns) return;
    // A disabled box can still be ticked, so the number of distinct x values is tested as well.
    const bool mono = monotoneCheck->isChecked() && red.n > 2;
    deboor::BootResult r;
    double sf = 0;
    {
        Busy busy(*this);
        // The curve shown is the data's own cross-validated fit, chosen as every replicate's is.
        deboor::CrossvalWork work;
        sf = deboor::crossvalidate(red.x, red.y, red.dy, red.n, mono, work, 0);
        if (sf >= 0) {
            // The bootstrap gets the separate rows with their x bounds rather than the merged
            // points. Only the range comes from red, whose first and last x are the extremes
            // because it is sorted.
            deboor::BootInput in;
            in.x = x;
            in.y = y;
            in.dy = dy;
            in.dx1 = dx1;
            in.dx2 = dx2;
            in.dy2 = dy2;
            in.npoints = npoints;
            in.ncols = ncols;
            in.interpx = interpx;
            in.ninterp = ninterp;
            in.xlo = red.x[1];
            in.xhi = red.x[red.n];
            in.monotoneOnly = mono;
            r = deboor::bootstrap(in, normal, busy.progress());
        }
    }
    if (sf < 0)
        return refuse(mono ? "No smoothing factor gives a monotone fit"
                           : "No smoothing factor gives a valid fit");
    if (!r.error.isEmpty()) return refuse(r.error);
    // Up to here the result was local, so a failure keeps the earlier band. Both factors must be
    // set to the same sf before compute runs, or its comparison would drop the new band
    // immediately.
    boot = std::move(r);
    setStatus(Status::Computed);
    bootSF = sf;
    agterbergSF = sf;
    smoothEdit->setText(floatToStrG(sf, 15));
    confCheck->setEnabled(true);
    compute();
}

void TdeboorForm::columnsplot() {
    if (!columns) return;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    const bool flip = flipCheck->isChecked();
    const QString xname = columns->columnlist[0]->name, yname = columns->columnlist[1]->name;
    g->xlabeltext = flip ? yname : xname;
    g->ylabeltext = flip ? xname : yname;
    updatescale(g);
    const int n = red.n;
    if (spline.error.isEmpty() && n >= 2) {
        // Fifty steps per point, at most 5000: 10 points give 500 steps, 100 or more give 5000.
        // The m steps need m + 1 positions, and slot 0 is unused, hence the size m + 2.
        const int m = std::min(50 * npoints, 5000);
        TarrayD cx(std::size_t(m) + 2, 0.0), cy(std::size_t(m) + 2, 0.0);
        deboor::SplineState st;
        for (int i = 0; i <= m; ++i) {
            cx[i + 1] = red.x[1] + i * (red.x[n] - red.x[1]) / m;
            cy[i + 1] = deboor::splineValue(spline, cx[i + 1], st);
        }
        addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, flip);
    }
    if (computed() && confCheck->isChecked()) {
        addpolyline(g, boot.confx, boot.conflo, 1, claBlue, TStrokeDash::Solid, flip);
        addpolyline(g, boot.confx, boot.confhi, 1, claBlue, TStrokeDash::Solid, flip);
    }
    // Symbols, colours and names are indexed by the rows of column 1, so the columns as selected
    // are plotted here, not the used pairs x and y.
    if (pointsCheck->isChecked()) plotxysymbols(g, rowx, rowy, 1, rowSymbols, rowColors, flip);
    plotlabels(g, rowx, rowy, claBlue, rowNames, labelsCheck->isChecked(), flip);
    if (errorbarCheck->isChecked()) {
        // Takes data coordinates and swaps them itself, so the loop below need not consider
        // flipped axes.
        auto bar = [g, flip](double x1, double y1, double x2, double y2) {
            if (flip)
                addline(g, 1, claBlack, y1, x1, y2, x2);
            else
                addline(g, 1, claBlack, x1, y1, x2, y2);
        };
        for (int j = 1; j <= npoints; ++j) {
            // Bars reach two standard deviations to each side: y = 10 with 0.5 spans 9 to 11. With
            // seven columns the bar shows dy2, while the fit still uses dy.
            const double e = 2 * (ncols >= 7 ? dy2[j] : dy[j]);
            bar(x[j], y[j] - e, x[j], y[j] + e);
            if (ncols >= 6) {
                // An upper bound of 0 marks dx1 as a standard deviation: x = 3 with dx1 = 0.2
                // draws 2.6 to 3.4. Otherwise dx1 and dx2 are the ends of the bar themselves.
                if (dx2[j] == 0)
                    bar(x[j] - 2 * dx1[j], y[j], x[j] + 2 * dx1[j], y[j]);
                else
                    bar(dx1[j], y[j], dx2[j], y[j]);
            }
        }
    }
    autoscale(g, true, true);
    graph.show();
}

void TdeboorForm::fillgrid() {
    if (!columns) return;
    pointsGrid->fillRows(deboor::givenPointsRows(usedNames, x, y, dy, spline.expy, npoints));
    pointsGrid->setColumnWidths(0, 100);  // the row names
    // Without a column of positions the grid is emptied, so no rows of an earlier selection
    // remain. A null boot selects the layout without limits.
    if (ncols >= 4)
        interpolationsGrid->fillRows(deboor::interpolationRows(
            interpx, spline.interpy, spline.diff, ninterp, computed() ? &boot : nullptr));
    else
        interpolationsGrid->fillRows({});
}
