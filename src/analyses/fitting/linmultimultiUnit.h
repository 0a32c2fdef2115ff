// The "Multivariate multiple linear regression" window: the first m selected columns (m typed by
// the user) regressed jointly on the others, with the overall MANOVA above one grid of tests and
// coefficients.
#pragma once

#include "analyses/fitting/linmultimultiCalc.h"
#include "platform/baseform.h"

class QLabel;
class TResultGrid;

class TlinmultimultiForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlinmultimultiForm(QWidget* owner);
    ~TlinmultimultiForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;
    int depn = 0, n = 0, p = 0;

    QLabel* lambdaLabel = nullptr;
    QLabel* FLabel = nullptr;
    QLabel* df1Label = nullptr;
    QLabel* df2Label = nullptr;
    QLabel* pregLabel = nullptr;
    TResultGrid* resultsGrid = nullptr;
};
