// The "Principal coordinates analysis" window: eigenvalue summary, scatter plot of the rows on
// two coordinates with group overlays, and the table of scores.
#pragma once

#include "analyses/multivariate/pcoCalc.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"
#include "platform/matrixgrid.h"  // the score grids convert to TResultGrid*

class QCheckBox;
class QComboBox;
class QPushButton;
class TResultGrid;

class TpcoForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpcoForm(QWidget* owner);
    ~TpcoForm() override;

    void execute() override;
    // The analysis with the current index and exponent on the held selection.
    void recompute();
    void columnsplot();
    void fillscores();

    TmyarrayP arr;
    int M = 0, N = 0;
    pco::PcoResult result;  // of the last analysis that finished (the Computed status)

    TResultGrid* summaryGrid = nullptr;
    TMatrixGrid* scoresGrid = nullptr;
    QComboBox* corrCombo = nullptr;
    QComboBox* exponentCombo = nullptr;
    QPushButton* recomputeButton = nullptr;
    kit::AxisChoice axes;  // pc1Combo, pc2Combo
    QComboBox* pc1Combo = nullptr;
    QComboBox* pc2Combo = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* scaleCheck = nullptr;
    GraphSlot scatter;
};
