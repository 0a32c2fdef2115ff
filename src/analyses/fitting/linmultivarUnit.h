// The "Multivariate linear regression (1 independent, n dependent)" window: each further selected
// column regressed on the first, with a MANOVA of all the regressions, the plot of one variate
// and the tables of coefficients, residuals and predictions.
#pragma once

#include "analyses/fitting/linmultivarCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class THTMLText;
class TResultGrid;

class TlinmultivarForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlinmultivarForm(QWidget* owner);
    ~TlinmultivarForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void filltable();

    TmyarrayP orgarr;
    TarrayDD arr;  // orgarr's values with missing values replaced by column means
    int M = 0, N = 0;
    linmultivar::Result result;

    QComboBox* varCombo = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QLabel* slopeLabel = nullptr;
    QLabel* intLabel = nullptr;
    QLabel* erraLabel = nullptr;
    QLabel* errbLabel = nullptr;
    QLabel* rLabel = nullptr;
    QLabel* pLabel = nullptr;
    THTMLText* stat_HTMLText = nullptr;
    TResultGrid* numbersGrid = nullptr;
    QComboBox* gridCombo = nullptr;
    GraphSlot graph;
};
