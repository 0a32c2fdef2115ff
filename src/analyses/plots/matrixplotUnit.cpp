/*
 * Shows the selected matrix as a colour image with a colour bar and optional contours. execute
 * takes the array into arr, and columnsplot draws from there, so a redraw needs no new selection.
 * The axis ranges are set directly from the matrix's size instead of by autoscale.
 */
#include "analyses/plots/matrixplotUnit.h"

#include <QCheckBox>

#include "core/colors.h"
#include "graphics/graphcontour.h"
#include "graphics/graphmatrix.h"

bool knownrange(const TarrayDD& a, double& lo, double& hi) {
    bool any = false;
    for (std::size_t i = 1; i < a.size(); ++i)
        for (std::size_t j = 1; j < a[i].size(); ++j) {
            const double v = a[i][j];
            if (isMissing(v)) continue;
            // The !any test lets the first known value set both bounds, whatever the caller left
            // in them: 5 and 7 give 5 to 7 even if lo started at 0.
            if (!any || v < lo) lo = v;
            if (!any || v > hi) hi = v;
            any = true;
        }
    return any;
}

void buildMatrixPlot(grcontext* grc, const Tmyarray& arr, const MatrixPlotOptions& o) {
    const int m = arr.numrows, n = arr.numcolumns;
    grc->xlabels = o.columnlabels;
    if (o.columnlabels) {
        grc->M = n;
        grc->xlabelstringlist = arr.colnames.mid(0, n);
    }
    updatescale(grc);
    // The colour bar spans the known values, whatever their size.
    double zmin = 0, zmax = 0;
    // The result can be ignored: with nothing known both limits keep their 0.
    knownrange(arr.arr, zmin, zmax);
    if (m >= 1 && n >= 1) {
        addmatrix(grc, arr.arr, 0, 0, -m, n, 0, 0, o.interpolate);
        if (o.contours)
            plotcontours(grc, arr.arr, false, 0, -m, n, 0, TarrayD{0.0}, TarrayD{0.0}, 10, missing,
                         missing, grc->colorscheme == 0 ? claBlack : claBlue);
    }
    grc->colorscale = true;
    grc->colorscalemin = zmin;
    grc->colorscalemax = zmax;
    grc->xscalestart = 0;
    grc->xscaleend = n;
    grc->yscalestart = -m;
    grc->yscaleend = 0;
    grc->absolutey = true;
    updatescale(grc);
}

TmatrixplotForm::TmatrixplotForm(QWidget* owner)
    : TplotForm(owner, "Plot matrix", QSize(392, 360)) {
    setObjectName("matrixplotForm");
    interCheck = addOptionCheck("interCheck", "Interpolate");
    contoursCheck = addOptionCheck("contoursCheck", "Contours");
    xlabelsCheck = addOptionCheck("xlabelsCheck", "Column labels");
}

TmatrixplotForm::~TmatrixplotForm() = default;

MatrixPlotOptions TmatrixplotForm::options() const {
    MatrixPlotOptions o;
    o.interpolate = interCheck->isChecked();
    o.contours = contoursCheck->isChecked();
    o.columnlabels = xlabelsCheck->isChecked();
    return o;
}

void TmatrixplotForm::execute() {
    releasegraph();
    if (!takeArray(arr)) {
        hide();
        return;
    }
    columnsplot();
    show();
}

void TmatrixplotForm::columnsplot() {
    if (!arr) return;
    if (startgraph()) {
        grc->axes = true;
        // Cell j covers j - 1 to j on the x axis, so moving label j back by half a unit centres it
        // on its cell.
        grc->xlabeloffset = -0.5;
    }
    buildMatrixPlot(grc.get(), *arr, options());
    showgraph();
}
