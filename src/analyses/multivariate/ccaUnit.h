// The canonical correspondence analysis window: sites and species ordinated under the
// constraint that the axes be linear combinations of environmental variables (the first
// columns of the selection). A scatter plot with an optional triplot of the variables, the
// scores, the eigenvalues and a permutation test of the eigenvalues and of their sum.
#pragma once

#include "analyses/multivariate/ccaCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPaintBox;
class TResultGrid;

class TccaForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TccaForm(QWidget* owner);
    ~TccaForm() override;

    void execute() override;

    // ---- The analysis ----
    TmyarrayP arr;  // the selection, missing cells filled with column means
    int N = 0;      // sites (rows)
    int M = 0;      // environmental variables (the first M columns)
    int P = 0;      // species (the other columns)
    int numaxes = 0;
    TarrayDD X;  // [1..N][1..M] the environmental values
    cca::Result result;
    cca::PermutationResult perm;

    // ---- Pages and controls ----
    TPaintBox* paintBox = nullptr;
    GraphSlot scatter;
    TResultGrid* scoresGrid = nullptr;
    TResultGrid* eigenvaluesGrid = nullptr;
    TResultGrid* permutationGrid = nullptr;
    kit::AxisChoice axes;  // pc1Combo, pc2Combo
    QComboBox* pc1Combo = nullptr;
    QComboBox* pc2Combo = nullptr;
    QCheckBox* rowCheck = nullptr;
    QCheckBox* rowlabelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* dotCheck = nullptr;
    QCheckBox* labelCheck = nullptr;
    QCheckBox* triplotCheck = nullptr;
    QCheckBox* scalingCheck = nullptr;
    QDoubleSpinBox* triplotSpin = nullptr;
    QPushButton* graphsetButton = nullptr;
    QLineEdit* permEdit = nullptr;
    QPushButton* permButton = nullptr;
    QLabel* traceLabel = nullptr;
    QLabel* tracepLabel = nullptr;

    // The analysis of arr; false when it was refused (its box shown).
    bool compute();
    // The permutation test of the analysis with the count in permEdit.
    void permutation();
    void scatplot();
    void fillScores();
    void fillEigenvalues();
    void fillPermutation();
};
