/*
 * Turns clustering results into display text, with a fixed word or mark standing in for values
 * without a number.
 */
#include "analyses/multivariate/clusterReport.h"

#include <cmath>

#include "core/arrays.h"
#include "core/numtext.h"

namespace cluster {

QString copheneticText(double r) {
    return std::isfinite(r) ? floatToStrG(r, 4) : QStringLiteral("Undef");
}

QString matrixCellText(double v) {
    return isMissing(v) || !std::isfinite(v) ? QStringLiteral("?") : floatToStrG(v, 4);
}

}  // namespace cluster
