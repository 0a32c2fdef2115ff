// The range confidence window: 80, 95 and 99 % confidence intervals on the end points and the
// whole of a taxon's stratigraphic range from typed values. Reads no selection.
#pragma once

#include "platform/baseform.h"

class QLineEdit;
class QPushButton;
class THTMLText;

class TrangeconfForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TrangeconfForm(QWidget* owner);
    ~TrangeconfForm() override;

    void execute() override;
    void computeButtonClick();

    QLineEdit* NEdit = nullptr;
    QLineEdit* x1Edit = nullptr;
    QLineEdit* x2Edit = nullptr;
    QPushButton* computeButton = nullptr;
    THTMLText* p_HTMLText = nullptr;
};
