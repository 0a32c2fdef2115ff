// The "Multiple linear regression (1 dependent, n independent)" window: the first selected
// column regressed on the others, with its analysis of variance and the coefficient table.
#pragma once

#include "analyses/fitting/linmultipleCalc.h"
#include "platform/baseform.h"

class THTMLText;
class TResultGrid;

class TlinmultipleForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlinmultipleForm(QWidget* owner);
    ~TlinmultipleForm() override;

    void execute() override;
    // The fit of the held (mean-imputed) selection; fills both pages or shows the error box and
    // sets the Failed status.
    void compute();

    TmyarrayP arr;
    int n = 0, p = 0;

    THTMLText* stat_HTMLText = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
