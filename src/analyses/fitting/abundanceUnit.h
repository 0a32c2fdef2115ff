// The "Abundance distribution models" window: the geometric series, log series, broken stick or
// log-normal fitted to the abundances of one column, with its chi-square test, a graph of the
// observed against the expected values and a table.
#pragma once

#include "analyses/fitting/abundanceCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TResultGrid;

class TabundanceForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TabundanceForm(QWidget* owner);
    ~TabundanceForm() override;

    void execute() override;
    // Fits the model of modelCombo, draws it and fills the labels and the table.
    void columnsplot();

    TcolumnsP columns;
    abundance::Data data;
    abundance::Fit fitted;

    QComboBox* modelCombo = nullptr;
    QCheckBox* logCheck = nullptr;
    // The model's results: its parameters, the chi-square and its p.
    QLabel* parameterLabel = nullptr;
    QLabel* secondParameterLabel = nullptr;
    QLabel* chiLabel = nullptr;
    QLabel* pLabel = nullptr;
    TResultGrid* abundGrid = nullptr;
    GraphSlot graph;
};
