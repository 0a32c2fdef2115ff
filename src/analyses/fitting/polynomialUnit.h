// The "Polynomial fit" window: a polynomial of order 1 to 5 fitted to the pairs of two selected
// columns, with its plot, its statistics and the table of residuals.
#pragma once

#include "analyses/fitting/polynomialCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class THTMLText;
class TResultGrid;

class TpolynomialForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpolynomialForm(QWidget* owner);
    ~TpolynomialForm() override;

    void execute() override;
    // Fits the order of the spin box to the held pairs; fills the labels, the report, the plot
    // and the table (a failed decomposition leaves all but the report as they were).
    void compute();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    TarrayD vec1, vec2;  // x and y of the N complete pairs
    int N = 0;
    double minx = 0, maxx = 0;
    polynomial::Result fitted;  // the last successful fit

    QSpinBox* orderSpin = nullptr;
    QLabel* chi2Label = nullptr;
    QLabel* aiccLabel = nullptr;
    QLabel* r2Label = nullptr;
    QLabel* FLabel = nullptr;
    QLabel* pLabel = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    THTMLText* stats_HTMLText = nullptr;
    TResultGrid* residualsGrid = nullptr;
    GraphSlot graph;
};
