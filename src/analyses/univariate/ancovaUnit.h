// The "One-way ANCOVA" window: equal group means adjusted for a covariate, homogeneity of
// slopes, the groups' means and adjusted means, and a scatter plot with each group's line.
#pragma once

#include "analyses/univariate/ancovaCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class THTMLText;
class TResultGrid;

class TancovaForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TancovaForm(QWidget* owner);
    ~TancovaForm() override;

    void execute() override;
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    int N2 = 0;  // groups
    std::vector<ancova::Group> groups;
    std::vector<TarrayI> rowsOf;  // per group the column's row of each complete pair
    ancova::Result result;

    THTMLText* ancova_HTMLText = nullptr;
    QCheckBox* labelsCheck = nullptr;
    TResultGrid* groupsGrid = nullptr;
    GraphSlot graph;
};
