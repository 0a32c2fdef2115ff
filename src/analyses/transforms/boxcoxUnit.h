// The Box-Cox window: estimates lambda from the pooled known values of the selected columns,
// lets the user change it, and on "Transform" writes the transformed values back.
#pragma once

#include "core/arrays.h"
#include "main/gridchange.h"
#include "main/toolform.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TboxcoxForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TboxcoxForm(QWidget* owner);

    void execute() override;

    QLineEdit* lambdaEdit = nullptr;
    QLabel* loglikeLabel = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;

    TcolumnsP columns;
    int cols = 0;
    int N = 0;
    double minval = missing;
    TarrayD vec;   // the pooled values, shifted when minval <= 0
    TarrayD tvec;  // work space of the likelihood
    double lambdaval = 0;

    void lambdaEditChange();
    void computeButtonClick();

private:
    GridReading reading_;
    void showLoglik(double value);
};
