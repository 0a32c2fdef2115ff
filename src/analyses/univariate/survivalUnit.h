// The "Survival analysis" window: Kaplan-Meier curves and tables of groups of (time, censoring
// code) column pairs, with the averages and the tests of equal survival of the first two groups.
#pragma once

#include "analyses/univariate/survivalCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class THTMLText;
class TResultGrid;

class TsurvivalForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsurvivalForm(QWidget* owner);
    ~TsurvivalForm() override;

    void execute() override;
    void columnsplot();
    void fillgrid();
    // The Tests page copies its report as it is written, markup and all; the other pages copy
    // as every window does.
    void copyButtonClick() override;

    TcolumnsP columns;
    int numcurves = 0;
    std::vector<survival::KaplanMeier> tables;  // [0..numcurves - 1]
    QStringList names;                          // the time columns' names

    THTMLText* survival_HTMLText = nullptr;
    TResultGrid* kaplanMeierGrid = nullptr;
    GraphSlot graph;
};
