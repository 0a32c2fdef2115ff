// The "Sample rarefaction" window: the expected number of taxa in h pooled samples (Mao's tau)
// with its 95% band (page "Plot") and listed with its standard deviation (page "Numbers").
#pragma once

#include "analyses/diversity/samprarefactCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class TResultGrid;

class TsamprarefactForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsamprarefactForm(QWidget* owner);
    ~TsamprarefactForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void fillgrid();

    TmyarrayP arr;
    int M = 0, bigH = 0;
    samprarefact::Result result;

    QCheckBox* confCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    QComboBox* gridCombo = nullptr;
    GraphSlot plot;
};
