/*
 * Turns a Walsh spectrum into the texts of the window's table and peak labels.
 */
#include "analyses/timeseries/walshReport.h"

#include "core/numtext.h"

namespace walsh {

std::vector<QStringList> numbersCells(const WalshResult& r) {
    std::vector<QStringList> cells(2);
    cells[0] << "Sequency";
    cells[1] << "Power";
    // Element 0 is unused padding; an empty result gives only the headers.
    for (std::size_t k = 1; k < r.xaxis.size(); ++k) {
        cells[0] << floatToStrG(r.xaxis[k], 5);
        cells[1] << floatToStrG(r.sequency[k], 5);
    }
    return cells;
}

QString labelNumber(double v) {
    return floatToStrG(v, 4);
}

}  // namespace walsh
