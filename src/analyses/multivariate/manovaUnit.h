// The one-way MANOVA window: Wilks' lambda and Pillai's trace, and pairwise Hotelling's tests in
// four displays.
#pragma once

#include "analyses/multivariate/manovaCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QSpinBox;
class THTMLText;
class TResultGrid;

class TmanovaForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmanovaForm(QWidget* owner);
    ~TmanovaForm() override;

    void execute() override;
    // Both overall tests and the pairwise tables from the kept set-up and the constraint count.
    void compute_p();
    // The pairwise table in the display of pairwiseCombo.
    void fillstringgrid();

    TmyarrayP arr;
    manova::ManovaSetup setup;  // of the last selection that passed (the Computed status)
    manova::Tests tests;
    pairwise::PairTable pairs;

    THTMLText* summaryText = nullptr;
    QSpinBox* constraintSpin = nullptr;
    TResultGrid* pairGrid = nullptr;
    QComboBox* pairwiseCombo = nullptr;
};
