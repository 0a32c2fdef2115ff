// The "Regular interpolation" window: replaces the selected series (positions in the first
// column) by an evenly spaced one of a chosen number of points or spacing.
#pragma once

#include "core/arrays.h"
#include "main/gridchange.h"
#include "main/toolform.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TreginterpolForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TreginterpolForm(QWidget* owner);
    void execute() override;

    QLabel* nLabel = nullptr;
    QLabel* dtLabel = nullptr;
    QRadioButton* nearestRadio = nullptr;
    QRadioButton* linearRadio = nullptr;
    QRadioButton* quadRadio = nullptr;
    QLineEdit* nEdit = nullptr;
    QPushButton* nButton = nullptr;
    QLineEdit* dtEdit = nullptr;
    QPushButton* dtButton = nullptr;
    QPushButton* closeButton = nullptr;

    TmyarrayP arr;
    TarrayD xvals;
    TarrayD index;
    int M = 0;
    int N = 0;
    int newM = 0;
    double meandt = 0;
    double newdt = 0;

    void nButtonClick();
    void dtButtonClick();
    // Writes the new series over the selection; false when it refused (with its message) and
    // wrote nothing.
    bool compute();

private:
    GridReading reading_;
};
