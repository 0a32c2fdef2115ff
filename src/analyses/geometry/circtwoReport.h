// The report of the two-sample circular window.
#pragma once

#include <QString>

#include "analyses/geometry/circtwoCalc.h"

namespace circtwo {

QString circtwoReport(const QString& name1, const QString& name2, const CirctwoResult& r);

}  // namespace circtwo
