// The Percentile plot (Plot > Percentiles): for each selected column the value at each whole
// percent 1..100 as a line, and the same numbers in a table page.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TResultGrid;

// The values of an ascending x[1..n] at 1, 2, ..., 100 percent ([1..100]), by interpolation
// between order statistics or by the nearest rank (core percentilevalue).
TarrayD percentiles(const TarrayD& sorted, bool interpolate);

// Adds one line per column to a started context and scales it: palette colours, legend of the
// column names when there are several, both axes rounded and the percent axis fixed to 0..100.
// grid, when given, gets per column a column of percents and one of values (6 digits).
void buildPercentilePlot(grcontext* grc, const Tcolumns& columns, bool interpolate, bool flip,
                         TResultGrid* grid);

class TpercentilesForm : public TplotForm {
    Q_OBJECT
public:
    explicit TpercentilesForm(QWidget* owner);
    ~TpercentilesForm() override;

    TcolumnsP columns;
    QGroupBox* methodGroup = nullptr;  // "Method"
    QRadioButton* roundingRadio = nullptr;
    QRadioButton* interpolRadio = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* TMSFMXGrid = nullptr;  // the "Numbers" page

    void execute() override;
    void columnsplot() override;
};
