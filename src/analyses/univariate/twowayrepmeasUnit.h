// The two-way repeated-measures ANOVA window: one data column with the levels of A and B and the
// subject in three group columns, and the graph of cell means.
#pragma once

#include "analyses/univariate/twowayrepmeasCalc.h"
#include "kit/meansgraph.h"
#include "platform/baseform.h"

class THTMLText;

class TtwowayrepmeasForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowayrepmeasForm(QWidget* owner);
    ~TtwowayrepmeasForm() override;

    void execute() override;
    void columnsplot();

    TmyarrayP arr;
    twowayrepmeas::TwoRepResult result;

    THTMLText* anova_HTMLText = nullptr;
    MeansGraphPage means;
};
