// The "Markov chain" window: transition counts between successive states of the selected
// columns and their chi-square test against independence.
#pragma once

#include "analyses/timeseries/markovCalc.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TResultGrid;

class TmarkovForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmarkovForm(QWidget* owner);
    ~TmarkovForm() override;

    void execute() override;
    // Expected matrices, chi-square and p for the state of embedCheck.
    void compute();
    // Writes the matrix chosen in matrixCombo into the grid.
    void fillgrid();

    TcolumnsP columns;
    markov::Chain chain;
    markov::Test test;

    QComboBox* matrixCombo = nullptr;
    QCheckBox* embedCheck = nullptr;
    QLabel* chi2Label = nullptr;
    QLabel* pLabel = nullptr;
    TResultGrid* chainGrid = nullptr;
};
