// The "Two-way PERMANOVA" window: crossed two-factor PERMANOVA with replication.
#pragma once

#include "analyses/multivariate/twowaypermanovaCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TtwowaypermanovaForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowaypermanovaForm(QWidget* owner);
    ~TtwowaypermanovaForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;

    THTMLText* TMSFMXHTMLText1 = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
};
