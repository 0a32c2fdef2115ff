// The "Sum-of-sinusoids fit" window: a constant plus up to eight sinusoidal partials of given or
// searched periods fitted to two columns, with amplitudes, phases, the fit statistics, the data
// with the fitted curve or a line spectrum, and the residuals.
#pragma once

#include "analyses/fitting/sinusoidalCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TsinusoidalForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsinusoidalForm(QWidget* owner);
    ~TsinusoidalForm() override;

    void execute() override;
    // The optional period search, the fit, the labels, the graph and the table.
    void compute();
    void columnsplot();
    void enablepartials();

    TcolumnsP columns;
    int n = 0;
    TarrayD vec1, vec2;  // x and y of the complete pairs in row order
    sinusoidal::Model model;
    sinusoidal::Fit fitted;

    QComboBox* plotCombo = nullptr;
    QComboBox* phaseCombo = nullptr;
    QCheckBox* periodCheck = nullptr;
    QComboBox* nCombo = nullptr;
    QPushButton* computeButton = nullptr;
    QLabel* numberLabels[sinusoidal::maxPartials + 1] = {};
    QLabel* ampLabels[sinusoidal::maxPartials + 1] = {};
    QLabel* phaseLabels[sinusoidal::maxPartials + 1] = {};
    QLineEdit* periodEdits[sinusoidal::maxPartials + 1] = {};
    QLabel* constLabel = nullptr;
    QLabel* chi2Label = nullptr;
    QLabel* akaikeLabel = nullptr;
    QLabel* r2Label = nullptr;
    QLabel* pLabel = nullptr;
    TResultGrid* residualsGrid = nullptr;
    GraphSlot graph;
};
