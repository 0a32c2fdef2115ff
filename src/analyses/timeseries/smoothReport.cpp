/*
 * Formats the smoothed series as a single grid column, skipping the unused element 0 of vecout.
 */
#include "analyses/timeseries/smoothReport.h"

#include "core/reportkit.h"

namespace smooth {

std::vector<QStringList> numbersCells(const TarrayD& vecout) {
    QStringList column;
    for (std::size_t k = 1; k < vecout.size(); ++k) column << report::num(vecout[k], 5);
    return {column};
}

}  // namespace smooth
