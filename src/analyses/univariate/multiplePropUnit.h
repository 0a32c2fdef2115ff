// The "Multiple proportion CIs" window: exact 95 % intervals of proportions given as
// percentages with their sample sizes, as a plot and a table.
#pragma once

#include <QImage>

#include "analyses/univariate/multiplePropCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class TResultGrid;

class TmultiplePropForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmultiplePropForm(QWidget* owner);
    ~TmultiplePropForm() override;

    void execute() override;
    void columnsplot();

    QCheckBox* confidenceCheck = nullptr;
    QCheckBox* fenceCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    GraphSlot plot;

    TmyarrayP arr;
    multipleprop::MultipleProps props;
};
