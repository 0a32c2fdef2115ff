// The constrained optimization window: the composite sequence of first and last appearances of
// taxa over several sections by simulated annealing, with its optimisation history, the
// composite ranges and the ranges placed in each section. Computes on "Compute".
#pragma once

#include "analyses/stratigraphy/conopCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TResultGrid;

class TconopForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TconopForm(QWidget* owner);
    ~TconopForm() override;

    void execute() override;
    void goButtonClick();

    void optimplot();
    void fillrangegrid();
    void sectionsplot();

    TmyarrayP arr;
    int arrM = 0, arrN = 0;
    conop::Run run;

    QLineEdit* coolstepsEdit = nullptr;
    QLineEdit* trialsEdit = nullptr;
    QLineEdit* tempEdit = nullptr;
    QLineEdit* coolEdit = nullptr;
    QRadioButton* firstRadio = nullptr;
    QRadioButton* randomRadio = nullptr;
    QPushButton* goButton = nullptr;
    QLabel* tempLabel = nullptr;
    QLabel* penaltyLabel = nullptr;
    TResultGrid* rangeGrid = nullptr;
    QComboBox* sectionCombo = nullptr;

    GraphSlot historyGraph;  // Optimization history
    GraphSlot rangesGraph;   // Section ranges
};
