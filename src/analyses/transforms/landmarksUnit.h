// The Transform menu's landmark commands: the Procrustes window, Bookstein coordinates and the
// window that rotates or mirrors a whole data set. Each writes the coordinates back into the
// cells they came from as one undo step.
#pragma once

#include "core/arrays.h"
#include "main/gridchange.h"
#include "main/toolform.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

class TprocrustesForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TprocrustesForm(QWidget* owner);
    void execute() override;

    QRadioButton* Radio2D = nullptr;
    QRadioButton* Radio3D = nullptr;
    QCheckBox* majorCheck = nullptr;
    QCheckBox* rescaleCheck = nullptr;
    QCheckBox* addsizeCheck = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;
    TmyarrayP arr;

    void computeButtonClick();
    void procrustes();

private:
    GridReading reading_;
};

class TlandtransForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TlandtransForm(QWidget* owner);
    void execute() override;

    QRadioButton* rot0Radio = nullptr;
    QRadioButton* rotm90Radio = nullptr;
    QRadioButton* rot90Radio = nullptr;
    QRadioButton* rot180Radio = nullptr;
    QRadioButton* flipnoneRadio = nullptr;
    QRadioButton* fliptopRadio = nullptr;
    QRadioButton* flipleftRadio = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;
    TmyarrayP arr;
    TarrayDD known;  // the selection before its missing values were filled

    void computeButtonClick();

private:
    GridReading reading_;
};

// Bookstein shape coordinates of the selected specimens, no window.
void MenuItemBooksteinClick(TmainForm& main);
