// The EFA PCA window: principal components of the normalised elliptic Fourier coefficients of
// one closed outline per selected row (optionally within or between groups), with eigenvalues
// and bootstrap intervals, a scatter plot of scores, the scores and loadings tables, the
// outline deformed along a component and a scree plot. Computes when "Compute" is pressed.
#pragma once

#include "analyses/geometry/efaPCACalc.h"
#include "analyses/geometry/efaoutlineUnit.h"
#include "analyses/multivariate/pcaCalc.h"

class QComboBox;
class QLineEdit;
class TResultGrid;

// The selection, the modes controls, the scatter, deformation and scree pages and the scores come
// from TefaOutlineBase.
class TefaPCAForm : public TefaOutlineBase {
    Q_OBJECT
public:
    explicit TefaPCAForm(QWidget* owner);
    ~TefaPCAForm() override;

    // Takes and checks the selection and shows the window; nothing is computed yet.
    void execute() override;
    void recompute() override;
    void drawScatter() override;
    void drawDeformation() override;
    void drawScree() override;

    int bootn = 0;
    // The last complete analysis's components and bootstrap.
    pca::Analysis result;
    pca::BootstrapResult boot;

    QComboBox* groupsCombo = nullptr;
    QLineEdit* bootEdit = nullptr;

    TResultGrid* loadingsGrid = nullptr;  // loadings

private:
    bool readbootn();
    void fillaxislists();
    void fillscoretable();
};
