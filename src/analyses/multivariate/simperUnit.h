// The "SIMPER" window: similarity percentages between two groups or all groups pooled.
#pragma once

#include "analyses/multivariate/simperCalc.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TResultGrid;

// The constructor creates the controls, execute() brings in the data, and compute() can then be
// repeated, reading the controls anew on each call.
class TsimperForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsimperForm(QWidget* owner);
    ~TsimperForm() override;

    void execute() override;
    void compute();

    // The selection, kept between runs; compute() returns at once while it is null.
    TmyarrayP arr;

    TResultGrid* simperGrid = nullptr;
    QComboBox* groupCombo1 = nullptr;
    QComboBox* groupCombo2 = nullptr;
    QCheckBox* poolCheck = nullptr;
    QComboBox* distCombo = nullptr;
    QPushButton* recomputeButton = nullptr;
    QLabel* deltaLabel = nullptr;
};
