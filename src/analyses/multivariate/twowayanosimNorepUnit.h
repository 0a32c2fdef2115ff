// The "Two-way ANOSIM without replication" window: crossed two-factor ANOSIM with one row in
// every combination of levels.
#pragma once

#include "analyses/multivariate/twowayanosimNorepCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TtwowayanosimNorepForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowayanosimNorepForm(QWidget* owner);
    ~TtwowayanosimNorepForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;

    THTMLText* TMSFMXHTMLText1 = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
};
