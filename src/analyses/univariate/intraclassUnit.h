// The "Intraclass correlation" window: the six Shrout-Fleiss coefficients of cases (rows)
// rated by raters (columns), with their intervals and the analysis of variance they rest on.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TintraclassForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TintraclassForm(QWidget* owner);
    ~TintraclassForm() override;

    // Computes from the selection, which is released before it returns.
    void execute() override;

    THTMLText* anova_HTMLText = nullptr;
};
