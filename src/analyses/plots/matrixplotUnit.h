// The Matrix plot window (Plot > Matrix plot): the selected data matrix as a colour image, one
// cell per value, with a colour bar, optionally smoothed and overlaid with contour lines.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;

struct MatrixPlotOptions {
    bool interpolate = false;   // "Interpolate"
    bool contours = false;      // "Contours"
    bool columnlabels = false;  // "Column labels"
};

// The smallest and largest known value of a[1..m][1..n]; false (lo and hi untouched) when no
// value is known.
bool knownrange(const TarrayDD& a, double& lo, double& hi);

// Adds the colour matrix of the selection (row 1 at the top, each cell a unit square, x from 0
// to n and y from -m to 0 with absolute tick labels), the colour bar over the known values and,
// with contours, ten contour levels over the data's range to a started context, and fixes its
// ranges.
void buildMatrixPlot(grcontext* grc, const Tmyarray& arr, const MatrixPlotOptions& options);

class TmatrixplotForm : public TplotForm {
    Q_OBJECT
public:
    explicit TmatrixplotForm(QWidget* owner);
    ~TmatrixplotForm() override;

    TmyarrayP arr;
    QCheckBox* interCheck = nullptr;
    QCheckBox* contoursCheck = nullptr;
    QCheckBox* xlabelsCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    MatrixPlotOptions options() const;
};
