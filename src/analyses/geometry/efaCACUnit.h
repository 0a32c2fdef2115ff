// The EFA common allometric component window: the common allometric component of the
// normalised elliptic Fourier coefficients of one closed outline per selected row (groups from
// group column 1) and the residual shape components, with their eigenvalues, a scatter plot
// and a table of scores, the outline deformed along a component and a scree plot. Computes
// when "Compute" is pressed.
#pragma once

#include "analyses/geometry/efaCACCalc.h"
#include "analyses/geometry/efaPCACalc.h"
#include "analyses/multivariate/pcapagesUnit.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class TResultGrid;

// The scatter plot's controls (pc1Combo .. labelsCheck, scaleCheck) come from
// pcapages::ScatterControls.
class TefaCACForm : public TbaseForm, public pcapages::ScatterControls {
    Q_OBJECT
public:
    explicit TefaCACForm(QWidget* owner);
    ~TefaCACForm() override;

    // Takes and checks the selection and shows the window; nothing is computed yet.
    void execute() override;
    // The analysis with the options shown ("Compute").
    void recompute();

    void columnsplot1();  // scatter plot
    void columnsplot2();  // deformation
    void columnsplot3();  // scree plot

    TmyarrayP arr;  // the held selection
    int M = 0, N = 0, N2 = 0;
    int kmax = 0;
    int err = 0;
    // The last complete analysis.
    efapca::Coefficients coefficients;
    TarrayD meanshape;
    efacac::Analysis result;
    bool computed = false;

    TResultGrid* summaryGrid = nullptr;
    QSpinBox* modesSpin = nullptr;
    QCheckBox* rotCheck = nullptr;
    QPushButton* recomputeButton = nullptr;

    TResultGrid* TMSFMXGrid1 = nullptr;  // scores
    QComboBox* shapeCombo = nullptr;
    QDoubleSpinBox* scoreSpin = nullptr;
    QCheckBox* eigenvalCheck = nullptr;
    QCheckBox* brstickCheck = nullptr;

    GraphSlot scatterGraph;  // PaintBox1
    GraphSlot deformGraph;   // PaintBox2
    GraphSlot screeGraph;    // PaintBox3

private:
    void fillaxislists();
    void fillscoretable();
    // Scores of every row on list entry index (0: the CAC, k: RSC k).
    TarrayD componentScores(int index) const;
    // The result pages' options act only on a complete analysis of a held selection.
    void enableoptions(bool on);
    std::vector<QWidget*> resultOptions;
};
