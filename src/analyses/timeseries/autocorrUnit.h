// The "Autocorrelation" window: the correlation of each selected series with itself at lags
// 0 .. m - 1 with an optional band, as a graph and as a table.
#pragma once

#include "analyses/timeseries/autocorrCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class TResultGrid;

class TautocorrForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TautocorrForm(QWidget* owner);
    ~TautocorrForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    autocorr::AutocorrResult result;  // of the last computation

    GraphSlot plot;
    QComboBox* plotCombo = nullptr;
    QCheckBox* confCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
