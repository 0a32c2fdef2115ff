// The two-way ANOVA window without replication: the selected table, rows and data columns as
// the levels of two factors with one value per cell.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TtwowaynorepForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TtwowaynorepForm(QWidget* owner);
    ~TtwowaynorepForm() override;

    void execute() override;

    THTMLText* anova_HTMLText = nullptr;
};
