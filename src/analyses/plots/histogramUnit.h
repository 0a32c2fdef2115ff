// The Histogram window (Plot > Histogram): one histogram per selected column, side by side on
// common bins, optionally with a fitted normal curve and a Gaussian kernel density.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// What the window's controls choose.
struct HistogramOptions {
    int bins = 2;
    double start = missing, end = missing;  // missing: the pooled minimum and maximum
    bool normal = false;                    // "Fit normal"
    bool kernel = false;                    // "Kernel density"
    bool flip = false;                      // "Flip axes"
};

// The known values of every column, column after column in row order.
TarrayD pooledvalues(const Tcolumns& columns);

// Adds the histograms of the columns to a started context and scales it: axis titles (none
// and "Frequency"), flip, one series per column on the common bins (plothistogram), autoscale
// with both axes rounded.
void buildHistogram(grcontext* grc, const Tcolumns& columns, const HistogramOptions& options);

class ThistogramForm : public TplotForm {
    Q_OBJECT
public:
    explicit ThistogramForm(QWidget* owner);
    ~ThistogramForm() override;

    TcolumnsP columns;
    int numbins = 2;
    double startbin = missing, endbin = missing;

    QLabel* binsLabel = nullptr;  // "Bins:"
    QSpinBox* binsSpin = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QCheckBox* normalCheck = nullptr;
    QCheckBox* kernelCheck = nullptr;
    QCheckBox* flipCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    HistogramOptions options() const;

private:
    void binsSpinChange();
    void startEditChange();
    void endEditChange();
};
