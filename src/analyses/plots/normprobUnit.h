// The Normal probability plot (Plot > Normal probability plot): the sorted values of one column
// against the normal order statistic medians, a reference line through the means with the ratio
// of the standard deviations as slope, and the probability plot correlation coefficient.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QLabel;

// The numbers of the plot: x[k] = the normal order statistic medians, y = the values sorted
// ascending; the line y = a + b x with b = sd(y)/sd(x) through the means, and the correlation r
// of x and y (Filliben's probability plot correlation coefficient). zeroX/zeroY: a standard
// deviation was 0, so there is no line and r stays NaN.
struct NormProbPlot {
    TarrayD x{0.0}, y{0.0};
    double slope = NAN, intercept = NAN, r = NAN;
    bool zeroX = false, zeroY = false;
};
NormProbPlot normalprobplot(const TarrayD& values);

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
