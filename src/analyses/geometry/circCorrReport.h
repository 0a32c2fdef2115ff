// The report of the circular correlation window.
#pragma once

#include <QString>

#include "analyses/geometry/circCorrCalc.h"

namespace circcorr {

QString circcorrReport(const QString& name1, const QString& name2, const CircCorrResult& r);

}  // namespace circcorr
