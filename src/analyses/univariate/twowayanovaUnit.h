// The two-way ANOVA window: one data column against two group columns, crossed with interaction
// or (with "Nested ANOVA") B nested in A, and the graph of cell means.
#pragma once

#include "analyses/univariate/twowayanovaCalc.h"
#include "kit/meansgraph.h"
#include "platform/baseform.h"

class QCheckBox;
class THTMLText;

class TtwowayANOVAForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowayANOVAForm(QWidget* owner);
    ~TtwowayANOVAForm() override;

    void execute() override;
    // Runs the analysis in the mode of nestedCheck on the kept selection and writes the report;
    // false (after its message) when it cannot be made.
    bool twoanova();
    void columnsplot();

    TmyarrayP arr;
    twowayanova::TwowayResult result;

    QCheckBox* nestedCheck = nullptr;
    THTMLText* anova_HTMLText = nullptr;
    MeansGraphPage means;
};
