// The several-sample window: one-way ANOVA with Levene's and Welch's tests, Tukey's pairwise
// table, the residual plots with the Shapiro-Wilk test, Kruskal-Wallis and the pairwise
// Mann-Whitney table, on several columns or on one column split by a group column.
#pragma once

#include "analyses/univariate/anovaCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class THTMLText;
class TResultGrid;

class TANOVAForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TANOVAForm(QWidget* owner);
    ~TANOVAForm() override;

    void execute() override;
    // The residual plot in the chosen type.
    void columnsplot();
    // The Mann-Whitney table in the display of mannwhitCombo, from the kept results.
    void fillmannwhit();

    TcolumnsP columns;       // the samples, one column each
    anova::Samples samples;  // their known values
    anova::OnewayResult anovaResult;
    anova::KruskalResult kruskalResult;
    int numbins = 1;
    double startbin = 0, endbin = 0;

    THTMLText* anova_HTMLText = nullptr;
    GraphSlot residualGraph;
    QComboBox* plotTypeCombo = nullptr;
    QSpinBox* binsSpin = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QCheckBox* normalCheck = nullptr;
    QCheckBox* kernelCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    QLabel* WLabel = nullptr;
    QLabel* pLabel = nullptr;
    TResultGrid* tukeyGrid = nullptr;
    QLabel* tukeyNoteLabel = nullptr;
    THTMLText* kruskal_HTMLText = nullptr;
    TResultGrid* mannWhitneyGrid = nullptr;
    QComboBox* mannwhitCombo = nullptr;

private:
    void setHistogramControls(bool enabled);
    void showResidualSummary();
};
