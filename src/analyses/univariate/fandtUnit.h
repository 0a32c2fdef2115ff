// The "F and t tests from entered parameters" window: the F test of equal variances, the
// pooled-variance t test and Welch's unequal-variance t test from typed means, variances and
// sample sizes of two samples. It reads no data from the main window.
#pragma once

#include "platform/baseform.h"

class QLineEdit;
class QPushButton;

class TfandtForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TfandtForm(QWidget* owner);

    // Shows the window; the computation waits for Compute.
    void execute() override;
    void computeButtonClick();

    QLineEdit* mean1Edit = nullptr;
    QLineEdit* var1Edit = nullptr;
    QLineEdit* N1Edit = nullptr;
    QLineEdit* mean2Edit = nullptr;
    QLineEdit* var2Edit = nullptr;
    QLineEdit* N2Edit = nullptr;
    QPushButton* computeButton = nullptr;
    THTMLText* p_HTMLText = nullptr;
};
