// The "Cross correlation" window: the correlation of two series at lags -cn .. cn (the second
// column leading at positive lags) with its p values, as a graph and as a table.
#pragma once

#include "analyses/timeseries/crosscorrCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TResultGrid;

class TcrosscorrForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcrosscorrForm(QWidget* owner);
    ~TcrosscorrForm() override;

    void execute() override;
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    Tcolumn* col2 = nullptr;
    int n1 = 0, n2 = 0;
    crosscorr::CrosscorrResult result;  // cn, cvec and p

    GraphSlot plot;
    QComboBox* plotCombo = nullptr;
    QCheckBox* confCheck = nullptr;
    QLabel* lagLabel = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
