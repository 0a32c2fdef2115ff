// The "Individual rarefaction" window: the rarefaction curve of every sample (a column of taxon
// counts) with its 95% band (page "Plot") and listed with its standard errors (page "Numbers").
#pragma once

#include "analyses/diversity/rarefactCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class TResultGrid;

class TrarefactForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TrarefactForm(QWidget* owner);
    ~TrarefactForm() override;

    void execute() override;
    // All curves with the step and variance the controls show; the sample list is reset to
    // "All"; then the graph and the grid.
    void compute();
    void columnsplot();
    void fillgrid();
    // The variance chosen in confCombo.
    rarefact::Variance variance() const;

    TmyarrayP arr;
    int M = 0, countsn = 0;
    rarefact::Result result;

    QComboBox* sampleCombo = nullptr;
    QComboBox* confCombo = nullptr;
    QCheckBox* stepCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    QComboBox* gridCombo = nullptr;
    GraphSlot plot;
};
