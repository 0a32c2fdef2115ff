// The statistics page of the one-sample circular window.
#pragma once

#include <QString>

#include "analyses/geometry/circoneCalc.h"

namespace circone {

QString circoneReport(const CirconeResult& r);

}  // namespace circone
