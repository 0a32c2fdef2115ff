// The "Single proportion" window: exact and normal intervals of a typed proportion and the
// z test against a typed hypothetical proportion. It reads no data from the main window.
#pragma once

#include "platform/baseform.h"

class QLineEdit;
class QPushButton;
class THTMLText;

class TproportionForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TproportionForm(QWidget* owner);

    // Shows the window with an empty report; the computation waits for Compute.
    void execute() override;
    void tcomputeButtonClick();

    THTMLText* p_HTMLText = nullptr;
    QLineEdit* obsEdit = nullptr;
    QLineEdit* nEdit = nullptr;
    QLineEdit* hypEdit = nullptr;
    QPushButton* tcomputeButton = nullptr;
};
