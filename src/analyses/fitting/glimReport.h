// The report of the generalized linear model window.
#pragma once

#include "analyses/fitting/glimCalc.h"

namespace glim {

QString report(const Result& r, int distribution, int link);

}  // namespace glim
