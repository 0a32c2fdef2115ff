// The table and labels of the Walsh transform window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/walshCalc.h"

namespace walsh {

// The Numbers grid, cells[col][row]: header "Sequency", "Power"; one row per sequency
// k = 0..p/2, 5 significant digits.
std::vector<QStringList> numbersCells(const WalshResult& r);

// A peak label's number: 4 significant digits.
QString labelNumber(double v);

}  // namespace walsh
