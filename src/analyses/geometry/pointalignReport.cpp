/*
 * Turns the alignments found by pointalign() into rows of text for a grid.
 */
#include "analyses/geometry/pointalignReport.h"

#include "core/constants.h"
#include "core/reportkit.h"

namespace pointalign {

QList<QStringList> pointalignTable(const TarrayD& x, const TarrayD& y, const PointalignResult& r) {
    QList<QStringList> rows;
    rows.append(QStringList{"x", "y", "Angle"});
    for (int l = 1; l <= r.numlines; ++l) {
        const std::size_t i = std::size_t(r.alignindex[std::size_t(l)]);
        double a = r.thetavec[std::size_t(l)] * 180 / pi;
        // The halved atan2 lies between -90 and 90 degrees; an axis has no sense of direction, so
        // -30 is listed as 150.
        if (a < 0) a += 180;
        rows.append(QStringList{report::num(x[i]), report::num(y[i]), report::num(a)});
    }
    return rows;
}

}  // namespace pointalign
