// The correspondence analysis window: eigenvalues, a joint scatter plot of rows and columns in
// one of two biplot scalings, and the row and column scores.
#pragma once

#include "analyses/multivariate/caCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"
#include "platform/matrixgrid.h"  // the score grids convert to TResultGrid*

class QCheckBox;
class QComboBox;
class QPushButton;
class TPaintBox;
class TResultGrid;

class TcorrespondForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcorrespondForm(QWidget* owner);
    ~TcorrespondForm() override;

    void execute() override;

    // ---- The analysis ----
    TmyarrayP arr;  // the selection, missing cells filled with column means
    int M = 0, N = 0, it = 0;
    ca::Result result;  // Dalpha, F and G of the last computation

    // ---- Pages and controls ----
    TResultGrid* summaryGrid = nullptr;
    TMatrixGrid* rowScoresGrid = nullptr;
    TMatrixGrid* columnScoresGrid = nullptr;
    TPaintBox* paintBox = nullptr;
    GraphSlot scatter;
    kit::AxisChoice axes;  // pc1Combo, pc2Combo
    QComboBox* pc1Combo = nullptr;
    QComboBox* pc2Combo = nullptr;
    QComboBox* scaleCombo = nullptr;
    QCheckBox* rowsCheck = nullptr;
    QCheckBox* columnsCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QPushButton* graphsetButton = nullptr;
    QPushButton* detachsummaryButton = nullptr;

    // The analysis of arr; fills the pages. False when it failed (its box shown).
    bool compute();
    // Both score grids in the chosen scaling.
    void fillgrid();
    // The scatter plot of rows and columns on the chosen axes.
    void columnsplot();

private:
    ca::Scaling scaling() const;
};
