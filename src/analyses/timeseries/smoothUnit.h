// The "Simple smoothers" window: a moving average, Gaussian kernel, moving median or exponential
// smoothing of one evenly spaced series, as a graph and as a column of numbers.
#pragma once

#include "analyses/timeseries/smoothCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class TResultGrid;

class TsmoothForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsmoothForm(QWidget* owner);
    ~TsmoothForm() override;

    void execute() override;
    // The chosen smoother into vecout, with the spin box it uses enabled; then the graph and grid.
    void compute();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    int ndata = 0;
    TarrayD vec{0.0};     // the series [1..ndata] with its missing values
    TarrayD vecout{0.0};  // the smoothed series

    GraphSlot plot;
    QComboBox* filtertypeCombo = nullptr;
    QLabel* avnLabel = nullptr;
    QSpinBox* avnSpin = nullptr;
    QLabel* alphaLabel = nullptr;
    QDoubleSpinBox* alphaSpin = nullptr;
    QCheckBox* origCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
