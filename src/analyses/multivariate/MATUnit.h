// The Modern Analog Technique window: reconstructions of an environmental variable for
// downcore samples from their modern analogs, the cross-validation of the modern samples, the
// histogram of modern dissimilarities and the semivariogram.
#pragma once

#include "analyses/multivariate/MATCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QLabel;
class QRadioButton;
class TResultGrid;

class TMATForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TMATForm(QWidget* owner);
    ~TMATForm() override;

    void execute() override;
    // The dissimilarities and the threshold of the chosen measure.
    void newdistance();
    // Reconstructions, cross-validation, semivariogram set-up, graphs and tables.
    void compute();
    void plot();
    void plotdistances();
    void semiplot();
    void optimButtonClick();
    void fillrecon();
    void fillcrossval();

    TmyarrayP arr;
    mat::MatData data;
    TarrayDD moddist, crossdist;
    TarrayDD moddistRounding, crossdistRounding;  // the rounding each dissimilarity carries
    mat::Threshold threshold;
    TarrayD modreconenv, palreconenv;
    mat::SemiPairs pairs;
    mat::Bins bins;
    int numbins = 10;
    mat::ModelParams params;

    GraphSlot plotGraph, dissimilarityGraph, semivariogramGraph;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QComboBox* weightCombo = nullptr;
    QComboBox* corrCombo = nullptr;
    QLineEdit* distEdit = nullptr;
    QLineEdit* NanaEdit = nullptr;
    QLineEdit* jumpEdit = nullptr;
    QCheckBox* jumpCheck = nullptr;
    QLabel* r2Label = nullptr;
    QPushButton* computeButton = nullptr;

    QComboBox* modelCombo = nullptr;
    QLineEdit* nuggetEdit = nullptr;
    QLineEdit* rangeEdit = nullptr;
    QLineEdit* scaleEdit = nullptr;
    QPushButton* optimButton = nullptr;
    QLabel* r2matLabel = nullptr;
    QLineEdit* binsEdit = nullptr;
    QRadioButton* semiRadio = nullptr;
    QRadioButton* countRadio = nullptr;

    TResultGrid* reconstructionsGrid = nullptr;
    TResultGrid* crossValidationGrid = nullptr;

private:
    bool settingEdits_ = false;  // the window writes the parameter edits: no handler runs
    void showParams(int digits);
    void paramEdited(QLineEdit* edit, double& value, bool positiveOnly);
    void binsEditChange();
    QString envName() const;
    QString rowName(int row) const;
};
