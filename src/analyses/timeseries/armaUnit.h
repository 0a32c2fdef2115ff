// The "ARMA models" window: exact maximum-likelihood ARMA fit of one series (or a stretch of
// it), its residuals and coefficients, and an intervention analysis at the end of the analysed
// range.
#pragma once

#include "analyses/timeseries/armaCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TResultGrid;

class TarmaForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TarmaForm(QWidget* owner);
    ~TarmaForm() override;

    void execute() override;
    // Fit, residuals, intervention analysis, labels and tables.
    void compute();
    void columnsplot();
    void filltables();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    int r = 0;
    TarrayD dat;
    int firstsamp = 1, lastsamp = 0;
    arma::Fit result;

    GraphSlot plot;
    QSpinBox* pSpin = nullptr;
    QSpinBox* qSpin = nullptr;
    QLabel* lhoodLabel = nullptr;
    QLabel* akaLabel = nullptr;
    QCheckBox* dataCheck = nullptr;
    QCheckBox* residualCheck = nullptr;
    QLineEdit* firstNedit = nullptr;
    QLineEdit* lastNEdit = nullptr;
    QRadioButton* stepRadio = nullptr;
    QRadioButton* pulseRadio = nullptr;
    QLabel* magLabel = nullptr;
    QLabel* errLabel = nullptr;
    QLabel* deltaLabel = nullptr;
    QCheckBox* interventCheck = nullptr;
    TResultGrid* residualsGrid = nullptr;
    TResultGrid* coefficientsGrid = nullptr;
    TResultGrid* optimizationGrid = nullptr;

private:
    // A range edit finished: validated, then recomputed.
    void rangeEdited(QLineEdit* edit, int& value, int low, int high, int reset);
};
