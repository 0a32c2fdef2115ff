// The "Autoassociation" window: the association of a nominal sequence with itself at each lag,
// with chi-square p values or an exact test over rearrangements without repeats.
#pragma once

#include "analyses/timeseries/autoassocCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TResultGrid;

class TautoassocForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TautoassocForm(QWidget* owner);
    ~TautoassocForm() override;

    void execute() override;
    // The chi-square or exact p values, then the plot and the table.
    void compute();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    int n = 0, cn = 0;
    autoassoc::Result result;
    double totperm = 0.0;

    GraphSlot plot;
    QComboBox* plotCombo = nullptr;
    QCheckBox* confCheck = nullptr;
    QCheckBox* norepCheck = nullptr;
    QLabel* expLabel = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
