// The "Mantel test" window: the (partial) Mantel test of two or three blocks of rows.
#pragma once

#include "analyses/multivariate/mantelCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TmantelForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmantelForm(QWidget* owner);
    ~TmantelForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;
    mantel::Blocks blocks;

    THTMLText* mantelText = nullptr;
    QComboBox* corrCombo1 = nullptr;
    QComboBox* corrCombo2 = nullptr;
    QLabel* index3Label = nullptr;
    QComboBox* corrCombo3 = nullptr;
    QLineEdit* NEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
};
