// The repeated-measures window: one-way repeated-measures ANOVA with Levene's tests and Tukey's
// pairwise table, Friedman's test and the pairwise Wilcoxon table, on columns of treatments
// measured on the same subjects (rows).
#pragma once

#include "analyses/univariate/onewayRepmeasCalc.h"
#include "platform/baseform.h"

class QComboBox;
class QLabel;
class THTMLText;
class TResultGrid;

class TonewayRepmeasForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TonewayRepmeasForm(QWidget* owner);
    ~TonewayRepmeasForm() override;

    void execute() override;
    // The Wilcoxon table in the display of mannwhitCombo, from the kept results.
    void fillwilcox();

    TmyarrayP arr;
    onewayrepmeas::RepmeasResult anovaResult;
    onewayrepmeas::FriedmanResult friedmanResult;

    THTMLText* anova_HTMLText = nullptr;
    TResultGrid* tukeyGrid = nullptr;
    QLabel* tukeyNoteLabel = nullptr;
    THTMLText* friedman_HTMLText = nullptr;
    TResultGrid* wilcoxonGrid = nullptr;
    QComboBox* mannwhitCombo = nullptr;
};
