/*
 * Takes a point selection, computes its density map on request and shows it as a picture and a
 * table. execute stores the points, their region and hull and proposes a radius, but computes no
 * density; computeButtonClick fills grid, M and N, from which columnsplot and filltable both read.
 * The check boxes only redraw from that stored matrix. A refused selection or radius returns
 * before the stored data change.
 */
#include "analyses/geometry/kerneldens2DUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/geometry/pointpatternCalc.h"
#include "core/colors.h"
#include "core/hull.h"
#include "core/reportkit.h"
#include "graphics/graphcontour.h"
#include "graphics/graphmatrix.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

Tkerneldens2DForm::Tkerneldens2DForm(QWidget* owner)
    : TbaseForm(owner, "Kernel density map", QSize(541, 444)) {
    setObjectName("Tkerneldens2DForm");
    addProgressBar();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(360, 380)));
    QVBoxLayout* o = plot.page.optionsLayout;
    // A box ticked before there is a map changes nothing yet; columnsplot reads the boxes when it
    // next draws.
    const auto replot = [this] {
        if (computed()) columnsplot();
    };
    addLabel(o, "Kernel function");
    functionCombo = addOptionList(o, "functionCombo", kerneldens2D::kernelNames,
                                  kerneldens2D::Kernel::Gaussian);
    // Each caption beside its box, so that the panel fits the window's height.
    QLabel* radiusLabel = addLabel(o, "Radius:");
    radiusEdit = addEdit(o, QString(), "radiusEdit", "0");
    kit::besideCaption(o, radiusLabel, radiusEdit);
    QLabel* columnsLabel = addLabel(o, "Columns:");
    // The lower limit of 10, here and for the rows, keeps the divisors N - 1 and M - 1 of the node
    // formulas above zero.
    columnNumberBox = addSpin(o, "columnNumberBox", 10, 1000, 100);
    kit::besideCaption(o, columnsLabel, columnNumberBox);
    QLabel* rowsLabel = addLabel(o, "Rows:");
    rowNumberBox = addSpin(o, "rowNumberBox", 10, 1000, 100);
    kit::besideCaption(o, rowsLabel, rowNumberBox);
    computeButton = addRecomputeButton(
        o, "computeButton", [this] { computeButtonClick(); }, "Compute");
    dataCheck = addCheck(o, "dataCheck", "Data points", false, replot);
    labelsCheck = addCheck(o, "labelsCheck", "Labels", false, replot);
    convexhullCheck = addCheck(o, "convexhullCheck", "Convex hulls", false, replot);
    contourCheck = addCheck(o, "contourCheck", "Contours", false, replot);
    cropCheck = addCheck(o, "cropCheck", "Crop to points", false, replot);
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    // The table is the map itself: no row or column of it is a header.
    numbersGrid->setFixedRows(0);
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(90);
}

Tkerneldens2DForm::~Tkerneldens2DForm() = default;

void Tkerneldens2DForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    pointpattern::PointSet p = pointpattern::takePoints(*columns);
    if (!p.error.isEmpty()) return refuse(p.error);
    const kerneldens2D::Region bounds = kerneldens2D::boundgridding(p.x, p.y);
    const QString wide = kerneldens2D::regionError(bounds);
    if (!wide.isEmpty()) return refuse(wide);
    // Reached only when the points and their region have been accepted; the refusals above leave
    // arrx, region and the hull as they were.
    hold.keep();
    // A new selection starts blank: the last map belongs to the old points.
    setStatus(Status::Nothing);
    // There is no graph to blank until something has been plotted. columnsplot turns the colour
    // scale on again with the next map.
    if (plot.grc) {
        cleargraph(plot.grc.get());
        plot.grc->colorscale = false;
        plot.show();
    }
    arrx = std::move(p.x);
    arry = std::move(p.y);
    rows = std::move(p.rows);
    arrM = p.n;
    // The proposed radius is a twentieth of the x extent: points from 0 to 50 get 2.5. If all
    // points share one x it is 0, which Compute refuses until another value is typed.
    const auto [lo, hi] = std::minmax_element(arrx.begin() + 1, arrx.end());
    radius = (*hi - *lo) / 20;
    // Compute parses this text again instead of using the member, so the radius shown, with its
    // rounding, is the one applied.
    radiusEdit->setText(report::num(radius, 4));
    region = bounds;
    // The hull depends on the points alone, so it is built once here and serves the cropping and
    // the contours at each redraw.
    convexhull(arrx, arry, convexx, convexy);
    show();
}

void Tkerneldens2DForm::computeButtonClick() {
    if (processing || arrM < 2) return;
    const int m = rowNumberBox->value(), n = columnNumberBox->value();
    bool ok = false;
    // Reads the number by the default locale, so the decimal separator is the one of that locale.
    const double r = QLocale().toDouble(radiusEdit->text().trimmed(), &ok);
    if (!ok) return refuse("Invalid value for radius");
    const QString badRadius = kerneldens2D::radiusError(r);
    if (!badRadius.isEmpty()) return refuse(badRadius);
    const auto kernel = comboValue<kerneldens2D::Kernel>(functionCombo);
    TarrayDD density;
    {
        // The inner block destroys busy as soon as the sums are done, before a refusal or the
        // drawing that follows.
        Busy busy(*this);
        density = kerneldens2D::kerneldens(arrx, arry, kernel, r, region, m, n, busy.progress());
    }
    // A radius too small for the nodes leaves no Gaussian density to show; the last map stays.
    const QString empty = kerneldens2D::densityError(density, m, n, kernel);
    if (!empty.isEmpty()) return refuse(empty);
    // radius, grid, M and N are replaced together, after the last check: the plot and the table
    // index grid by M and N, so they must always describe the same matrix.
    radius = r;
    grid = std::move(density);
    M = m;
    N = n;
    // Must come before columnsplot, which returns at once unless the status is computed.
    setStatus(Status::Computed);
    columnsplot();
    filltable();
}

void Tkerneldens2DForm::columnsplot() {
    if (!computed()) return;
    if (plot.start()) plot.grc->axes = true;
    grcontext* g = plot.grc.get();
    updatescale(g);
    g->xlabels = false;
    // The limits of the colour scale are taken from the whole grid, not from the cropped copy, so
    // cropping to the points does not shift them.
    double smin = grid[1][1], smax = grid[1][1];
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            smin = std::min(smin, grid[std::size_t(i)][std::size_t(j)]);
            smax = std::max(smax, grid[std::size_t(i)][std::size_t(j)]);
        }
    const bool crop = cropCheck->isChecked();
    // Cropping blanks cells in a copy, so grid stays whole for the table and for a redraw with the
    // box off. A cell is judged by its centre, not by its node.
    TarrayDD shown = grid;
    if (crop)
        for (int i = 1; i <= M; ++i)
            for (int j = 1; j <= N; ++j)
                if (!inconvexpoly(convexx, convexy, kerneldens2D::cellx(region, j, N),
                                  kerneldens2D::celly(region, i, M)))
                    shown[std::size_t(i)][std::size_t(j)] = missing;
    // All points at one place leave no region to draw the map over.
    const bool extent = region.maxx > region.minx && region.maxy > region.miny;
    // The contours receive the uncropped grid together with the crop flag and the hull, whereas
    // addmatrix below receives cells that are already blanked.
    if (extent && contourCheck->isChecked())
        plotcontours(g, grid, crop, region.minx, region.miny, region.maxx, region.maxy, convexx,
                     convexy, 10, missing, missing, g->colorscheme != 0 ? claBlue : claBlack);
    if (extent)
        addmatrix(g, shown, 0, region.minx, region.miny, region.maxx, region.maxy, maskNone, true);
    g->colorscale = true;
    g->colorscalemin = smin;
    g->colorscalemax = smax;
    if (dataCheck->isChecked())
        plotxydots(g, arrx, arry, g->colorscheme == 1 ? claRed : claBlack, false);
    QStringList names;
    // Group 0 stays for a point whose row lies beyond group1nums.
    TarrayI groups(std::size_t(arrM) + 1, 0);
    TarrayCol colors(std::size_t(arrM) + 1, 0);
    for (int i = 1; i <= arrM; ++i) {
        // Points are numbered apart from the selection's rows, and rows links the two. If point 3
        // came from row 5, its name is entry 4 of the 0-based rownames, and its group and colour
        // are entries 5.
        const int row = rows[std::size_t(i)];
        names << columns->rownames.value(row - 1);
        const std::size_t r = std::size_t(row);
        if (r < columns->group1nums.size()) groups[std::size_t(i)] = columns->group1nums[r];
        colors[std::size_t(i)] = r < columns->rowcolors.size() ? columns->rowcolors[r] : claBlack;
    }
    plotlabels(g, arrx, arry, g->colorscheme != 0 ? claRed : claBlack, names,
               labelsCheck->isChecked(), false);
    if (convexhullCheck->isChecked())
        plotconvexhulls(g, arrx, arry, groups, columns->numgroups1, colors, false);
    if (extent) {
        g->xscalestart = region.minx;
        g->xscaleend = region.maxx;
        g->yscalestart = region.miny;
        g->yscaleend = region.maxy;
    } else {
        autoscale(g, false, false);
    }
    // Repeats the earlier call because the axis limits have just been changed.
    updatescale(g);
    plot.show();
}

// Matrix row 1 holds the highest y, so the table reads from top to bottom as the map does.
void Tkerneldens2DForm::filltable() {
    QList<QStringList> table;
    for (int i = 1; i <= M; ++i) {
        QStringList row;
        for (int j = 1; j <= N; ++j) row << report::num(grid[std::size_t(i)][std::size_t(j)], 15);
        table.append(row);
    }
    numbersGrid->fillRows(table);
}
