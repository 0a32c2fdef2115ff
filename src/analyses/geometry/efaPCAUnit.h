// The EFA PCA window: principal components of the normalised elliptic Fourier coefficients of
// one closed outline per selected row (optionally within or between groups), with eigenvalues
// and bootstrap intervals, a scatter plot of scores, the scores and loadings tables, the
// outline deformed along a component and a scree plot. Computes when "Compute" is pressed.
#pragma once

#include "analyses/geometry/efaPCACalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "analyses/multivariate/pcapagesUnit.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TResultGrid;

// The scatter plot's controls (pc1Combo .. labelsCheck, scaleCheck) come from
// pcapages::ScatterControls.
class TefaPCAForm : public TbaseForm, public pcapages::ScatterControls {
    Q_OBJECT
public:
    explicit TefaPCAForm(QWidget* owner);
    ~TefaPCAForm() override;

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
    int bootn = 0;
    int err = 0;
    // The last complete analysis: its coefficients, mean outline, components and bootstrap.
    efapca::Coefficients coefficients;
    TarrayD meanshape;
    pca::Analysis result;
    pca::BootstrapResult boot;
    bool computed = false;

    TResultGrid* summaryGrid = nullptr;
    QSpinBox* modesSpin = nullptr;
    QCheckBox* rotCheck = nullptr;
    QComboBox* groupsCombo = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* recomputeButton = nullptr;

    TResultGrid* TMSFMXGrid1 = nullptr;  // scores
    QComboBox* shapeCombo = nullptr;
    QDoubleSpinBox* scoreSpin = nullptr;
    QCheckBox* eigenvalCheck = nullptr;
    TResultGrid* TMSFMXGrid2 = nullptr;  // loadings
    QCheckBox* brstickCheck = nullptr;

    GraphSlot scatterGraph;  // PaintBox1
    GraphSlot deformGraph;   // PaintBox2
    GraphSlot screeGraph;    // PaintBox3

private:
    bool readbootn();
    void fillaxislists();
    void fillscoretable();
    // The result pages' options act only on a complete analysis of a held selection.
    void enableoptions(bool on);
    std::vector<QWidget*> resultOptions;
};
