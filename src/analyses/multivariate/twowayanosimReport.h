/*
 * Declares the function that turns a computed TwowayAnosimResult into report HTML.
 */
#pragma once

#include <QString>

#include "analyses/multivariate/twowayanosimCalc.h"

namespace twowayanosim {

QString twowayanosimReport(const Tmyarray& a, const TwowayAnosimResult& r);

}  // namespace twowayanosim
