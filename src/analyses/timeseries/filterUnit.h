// The "FIR filter" window: a linear-phase lowpass, highpass, bandpass or bandstop filter
// designed by the Remez exchange, its frequency and impulse responses, and its application to
// one series.
#pragma once

#include "analyses/timeseries/filterCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class TResultGrid;

class TfilterForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TfilterForm(QWidget* owner);
    ~TfilterForm() override;

    void execute() override;
    // Corrects the bands for the filter type, designs the filter and its response.
    void computeFilter();
    // Applies the filter to the series into vecout.
    void filterData();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    int ndata = 0;
    TarrayD vec, vecout;
    int tapn = 67;
    double startfreq = 0.0, endfreq = 0.1, transition = 0.02;
    filter::Filter design;

    GraphSlot plot;
    QComboBox* filtertypeCombo = nullptr;
    QDoubleSpinBox* fromSpin = nullptr;
    QDoubleSpinBox* toSpin = nullptr;
    QSpinBox* tapsSpin = nullptr;
    QDoubleSpinBox* transSpin = nullptr;
    QPushButton* applyButton = nullptr;
    QComboBox* plotCombo = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;

private:
    // A design control changed: store, redesign, redraw what shows the design.
    void designChanged();
};
