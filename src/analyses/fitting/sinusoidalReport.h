// The labels and the residual table of the sum-of-sinusoids window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/sinusoidalCalc.h"

namespace sinusoidal {

struct LabelTexts {
    QString constant, chi2, akaike, r2, p;
    QStringList amplitudes, phases;  // 8 each; empty above numharms
};
LabelTexts labelTexts(const Model& m, const Fit& f);

// "Given x", "Given y", "Fitted y", "Residual", then one row per pair (6 significant digits).
QList<QStringList> residualRows(const Model& m, const Fit& f, const TarrayD& x, const TarrayD& y,
                                int n);

}  // namespace sinusoidal
