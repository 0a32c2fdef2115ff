// The "Multitaper" window: Thomson's adaptive multitaper spectrum of one evenly spaced series
// with its F test of line components and degrees of freedom, a simple and a smoothed
// periodogram, as curves and as a table.
#pragma once

#include "analyses/timeseries/multitaperCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QRadioButton;
class TResultGrid;

class TmultitaperForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmultitaperForm(QWidget* owner);
    ~TmultitaperForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    TarrayD vec{0.0};
    int num_points = 0;
    multitaper::MultitaperResult result;

    GraphSlot plot;
    QRadioButton* taper3Radio = nullptr;
    QRadioButton* taper4Radio = nullptr;
    QRadioButton* taper5Radio = nullptr;
    QCheckBox* multitaperCheck = nullptr;
    QCheckBox* simpleCheck = nullptr;
    QCheckBox* smoothCheck = nullptr;
    QCheckBox* FvaluesCheck = nullptr;
    QCheckBox* dofCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;

private:
    bool settingChecks_ = false;
    void powerChecked(QCheckBox* box);
    void testChecked(QCheckBox* box);
};
