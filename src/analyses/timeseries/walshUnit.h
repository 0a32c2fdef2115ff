// The "Walsh transform" window: the sequency power spectrum of a binary series, its peak, as a
// curve and as a table.
#pragma once

#include "analyses/timeseries/walshCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QLabel;
class TResultGrid;

class TwalshForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TwalshForm(QWidget* owner);
    ~TwalshForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    TarrayD vec{0.0};
    int n = 0;
    walsh::WalshResult result;

    GraphSlot plot;
    QLabel* fLabel = nullptr;
    QLabel* powLabel = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
