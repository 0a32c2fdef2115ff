// The "Point events spectrum" window: the periodicity R of a column of event times over 500
// trial periods with its 95 % Monte Carlo level and the phases.
#pragma once

#include "analyses/timeseries/pointspectrumCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QRadioButton;
class TResultGrid;

class TpointspectrumForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpointspectrumForm(QWidget* owner);
    ~TpointspectrumForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    TarrayD vec;  // [1..N]: the event times, ascending
    int N = 0;
    pointspectrum::PointSpectrumResult result;

    GraphSlot plot;
    QRadioButton* gamma1Radio = nullptr;
    QRadioButton* gamma2Radio = nullptr;
    QRadioButton* gamma3Radio = nullptr;
    QCheckBox* wrapCheck = nullptr;
    QCheckBox* sigCheck = nullptr;
    QCheckBox* phaseCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
