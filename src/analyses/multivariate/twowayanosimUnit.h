// The "Two-way ANOSIM" window: crossed two-factor ANOSIM with replication.
#pragma once

#include "analyses/multivariate/twowayanosimCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TtwowayanosimForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowayanosimForm(QWidget* owner);
    ~TtwowayanosimForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;

    THTMLText* TMSFMXHTMLText1 = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
};
