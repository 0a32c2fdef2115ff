// The report, the value labels and the residual table of the polynomial regression window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/polynomialCalc.h"

namespace polynomial {

// The texts of the labels chi2Label, aiccLabel, r2Label, FLabel and pLabel.
struct LabelTexts {
    QString chi2, aicc, r2, F, p;
};
LabelTexts labelTexts(const Result& r);

// The report ("<b>FAILED</b><br>" for a failed decomposition).
QString report(const Result& r);

// Header row "x", "y", "f(x)", "Residual", then one row per pair.
QList<QStringList> residualRows(const Result& r, const TarrayD& x, const TarrayD& y);

}  // namespace polynomial
