// The Normal probability plot (Plot > Normal probability plot): the sorted values of one column
// against the normal order statistic medians, a reference line through the means with the ratio
// of the standard deviations as slope, and the probability plot correlation coefficient.
#pragma once

#include "analyses/plots/normprobCalc.h"
#include "core/arrays.h"
#include "graphics/plotform.h"

class QLabel;

// Adds the points (the k-th smallest value with the symbol and colour of selection row k) and
// the red reference line to a started context, and scales it with both axes rounded.
void buildNormProbPlot(grcontext* grc, const NormProbPlot& plot, const Tcolumns& columns);

class TnormprobForm : public TplotForm {
    Q_OBJECT
public:
    explicit TnormprobForm(QWidget* owner);
    ~TnormprobForm() override;

    TcolumnsP columns;
    QLabel* correlationLabel = nullptr;  // "Correlation coefficient:"
    QLabel* PPCClabel = nullptr;

    void execute() override;
    void columnsplot() override;
};
