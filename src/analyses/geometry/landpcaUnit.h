// The landmark PCA windows: principal components (relative warps) of 2-D or 3-D landmark
// configurations, one specimen per row, with the eigenvalue summary and its bootstrap
// intervals, a scatter plot of the scores (groups, biplot), the score and loading tables, the
// mean shape moved along a component and a scree plot. TlandpcaBase holds what the 2-D window
// TlandpcaForm and the 3-D window TlandPCA3DForm share; each builds its own deformation page.
#pragma once

#include "analyses/geometry/landpcaCalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/pcapages.h"
#include "platform/baseform.h"
#include "platform/matrixgrid.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TResultGrid;

// The scatter plot's controls (pc1Combo .. scaleCheck) come from pcapages::ScatterControls.
class TlandpcaBase : public TbaseForm, public pcapages::ScatterControls {
    Q_OBJECT
public:
    ~TlandpcaBase() override;

    // Takes and checks the selection, computes and shows the window (hidden on a failure).
    void execute() override;
    // The whole computation on the held selection, then every page ("Recompute"). False when the
    // bootstrap count or the analysis was refused (the pages keep the last complete analysis) or
    // a bootstrap replicate's decomposition failed (the pages show this analysis).
    bool recompute();

    void drawScatter();                  // scatter plot
    virtual void drawDeformation() = 0;  // deformation
    void drawScree();                    // scree plot
    void fillscoretable();
    void filloadtable();

    TmyarrayP orgarr;  // the held selection
    int M = 0, N = 0, nmiss = 0, ng = 0;
    int bootn = 0;
    bool first = false;  // the next drawing of the deformation is the first after a computation
    TarrayD meanshape;   // [1..N]
    pca::Analysis result;
    pca::BootstrapResult boot;

    TResultGrid* summaryGrid = nullptr;
    QComboBox* groupsCombo = nullptr;
    QComboBox* missingCombo = nullptr;
    QLineEdit* bootEdit = nullptr;
    QPushButton* recomputeButton = nullptr;

    TMatrixGrid* scoresGrid = nullptr;    // scores
    TMatrixGrid* loadingsGrid = nullptr;  // loadings
    QCheckBox* brstickCheck = nullptr;
    // Of the deformation page (made by each window).
    QComboBox* compoCombo = nullptr;
    QCheckBox* eigenvalCheck = nullptr;
    QDoubleSpinBox* scoreSpin = nullptr;
    QCheckBox* linkCheck = nullptr;

    GraphSlot scatterGraph;  // PaintBox1
    GraphSlot screeGraph;    // PaintBox3

protected:
    TlandpcaBase(QWidget* owner, const QString& caption, QSize size, int dimensions);
    // The pages before and after the deformation page.
    void buildFirstPages();
    void buildLastPages();
    // The Component, Eigenvalue scale and Score controls of a deformation page (redraw runs on
    // a change); the Score box under its caption, or beside it where the page is short of room.
    void addDeformationControls(QBoxLayout* panel, std::function<void()> redraw,
                                bool scoreBesideCaption = false);
    // After the computation has filled the tables and plots: the window's own last steps.
    virtual void computed3d() {}

    int dimensions;  // 2 or 3 coordinates per landmark

private:
    bool readbootn();
    void fillaxislists();
};

class TlandpcaForm : public TlandpcaBase {
    Q_OBJECT
public:
    explicit TlandpcaForm(QWidget* owner);
    ~TlandpcaForm() override;

    void drawDeformation() override;

    double xstart = 0, xend = 1, ystart = 0, yend = 1;  // the grid's extent
    QCheckBox* vectorCheck = nullptr;
    QCheckBox* splineCheck = nullptr;
    QCheckBox* jacobiCheck = nullptr;
    QSpinBox* gridlinesSpin = nullptr;
    GraphSlot deformGraph;  // PaintBox2
};
