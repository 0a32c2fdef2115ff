// The discriminant analysis window: canonical variates of the groups with their scores plot (a
// histogram of two groups), scores, loadings, classification and the confusion matrix.
#pragma once

#include "analyses/multivariate/discrimCalc.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TResultGrid;

// Keeps the table and the last result together, so that plot and tables can be refilled at any
// time. execute is the entry point; the other public methods rely on what it stored.
class TdiscrimForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdiscrimForm(QWidget* owner);
    ~TdiscrimForm() override;

    void execute() override;
    void columnsplot();
    void fillscoretable();
    void filloadtable();
    void fillclasstable(int errtype);
    void fillconfustable();

    // The fill methods use its names and group numbers alongside result, so both must come from
    // the same run.
    TmyarrayP arr;
    int m = 0, n = 0;
    int numbins = 10;
    // Smallest and largest score among rows of known group, set by execute when there are two
    // groups.
    double startbin = 0, endbin = 0;
    discrim::CvaResult result;

    GraphSlot plot;
    kit::AxisChoice axes;  // pc1Combo, pc2Combo
    QComboBox* pc1Combo = nullptr;
    QComboBox* pc2Combo = nullptr;
    QLabel* yAxisLabel = nullptr;
    QLabel* binsLabel = nullptr;
    QSpinBox* binsSpin = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* biplotCheck = nullptr;
    // Index 0 is axis 1; further axes have no row here.
    QLabel* eLabels[4] = {};
    QLabel* pLabels[4] = {};
    QLabel* rowLabels[4] = {};
    TResultGrid* scoresGrid = nullptr;
    TResultGrid* loadingsGrid = nullptr;
    TResultGrid* classifierGrid = nullptr;
    TResultGrid* confusionGrid = nullptr;
    QCheckBox* jackCheck = nullptr;
    QLabel* percLabel = nullptr;

private:
    QString groupLabel(int g) const;
};
