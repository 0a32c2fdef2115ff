// The table and labels of the REDFIT window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/redfitCalc.h"

namespace redfit {

// The Numbers grid, cells[col][row]: "Freq", "Power" (the bias-corrected spectrum after a
// Monte Carlo run, else the spectrum), "Theor.AR(1)", "chi2 80%", "chi2 90%", "chi2 95%",
// "chi2 99%", "chi2 crit." and, with Monte Carlo, "MoCa 80%", "MoCa 90%", "Moca 95%",
// "Moca 99%"; one row per frequency, 5 significant digits.
std::vector<QStringList> numbersCells(const RedfitResult& r);

// tau: 5 significant digits; bandwidth and false-alarm level: 4.
QString tauText(double tau);
QString labelText(double v);

}  // namespace redfit
