// The texts of the nonlinear fit window: the fitted equation as the graph's title, the
// parameter and interval labels and the Akaike value.
#pragma once

#include <QString>

namespace nonlinear {

// The fitted equation of eq, each number with 5 significant digits ("y = 2.5x^0.75 + 1").
QString equationTitle(int eq, double a, double b, double c);
// A parameter's label: 5 significant digits ("?" for a value that is not a number).
QString parameterText(double v);
// The basic bootstrap interval of a parameter fitted as estimate whose replicates lie between
// the percentiles lo and hi: "(2 estimate - hi, 2 estimate - lo)", 4 significant digits.
QString intervalText(double estimate, double lo, double hi);
// The Akaike label: 5 significant digits, or "NA" when it is not defined (NaN).
QString akaikeText(double aic);

}  // namespace nonlinear
