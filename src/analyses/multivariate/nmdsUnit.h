// The "Non-metric Multidimensional Scaling" window: options and Compute on the scatter plot
// page, the scores (or environmental correlations) table, and the Shepard plot with the stress
// and each axis' R².
#pragma once

#include "analyses/multivariate/nmdsCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TResultGrid;

class TnmdsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TnmdsForm(QWidget* owner);
    ~TnmdsForm() override;

    // Takes the selection and shows the window; nothing is computed before Compute.
    void execute() override;
    void recompute();
    void plotplot();
    void plotshepard();
    void fillscores();

    TmyarrayP arr;
    nmds::NmdsResult result;

    QComboBox* corrCombo = nullptr;
    QRadioButton* dim2DRadio = nullptr;
    QRadioButton* dim3DRadio = nullptr;
    QLineEdit* envirEdit = nullptr;
    QPushButton* recomputeButton = nullptr;
    QGroupBox* axesGroup = nullptr;
    QRadioButton* ax12Radio = nullptr;
    QRadioButton* ax23Radio = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QComboBox* dataCombo = nullptr;
    TResultGrid* scoresGrid = nullptr;
    QLabel* stressLabel = nullptr;
    QLabel* R2Label1 = nullptr;
    QLabel* R2Label2 = nullptr;
    QLabel* axis3Label = nullptr;
    QLabel* R2Label3 = nullptr;
    GraphSlot scatter;
    GraphSlot shepard;
};
