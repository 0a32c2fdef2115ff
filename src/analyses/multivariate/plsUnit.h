// The two-block partial least squares window: singular values, the scatter plot of the row
// scores, the scores, and the loadings as a bar chart and a table.
#pragma once

#include "analyses/multivariate/plsCalc.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TResultGrid;

class TplsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TplsForm(QWidget* owner);
    ~TplsForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void plotLoadings();
    void fillscores();
    void filloadings();

    TmyarrayP arrorg;
    int p1 = 0, p2 = 0, M = 0, N = 0;
    pls::PlsResult result;

    TResultGrid* summaryGrid = nullptr;
    QComboBox* matrixCombo = nullptr;
    QLabel* sqcovarLabel = nullptr;
    GraphSlot scatter, loadingsGraph;
    kit::AxisChoice axes;  // xaxisCombo, yaxisCombo
    QComboBox* xaxisCombo = nullptr;
    QComboBox* xblockCombo = nullptr;
    QComboBox* yaxisCombo = nullptr;
    QComboBox* yblockCombo = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* biplotCheck = nullptr;
    TResultGrid* scoresGrid = nullptr;
    QRadioButton* block1Radio = nullptr;
    QRadioButton* block2Radio = nullptr;
    QComboBox* axisCombo = nullptr;
    TResultGrid* loadingsGrid = nullptr;
};
