// The "Remove size from distances" window: Burnaby's size removal or an allometric adjustment
// of the selected measurements, written back into their cells.
#pragma once

#include "core/arrays.h"
#include "main/gridchange.h"
#include "main/toolform.h"

class QPushButton;
class QRadioButton;

class TremsizedistForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TremsizedistForm(QWidget* owner);
    void execute() override;

    QRadioButton* RadioIsoBurnaby = nullptr;
    QRadioButton* RadioAlloBurnaby = nullptr;
    QRadioButton* RadioAlloStandard = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;
    TmyarrayP arr;

    void computeButtonClick();
    void burnaby();

private:
    GridReading reading_;
};
