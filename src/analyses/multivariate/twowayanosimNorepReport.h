/*
 * Declares the function that turns a computed NorepResult into report HTML.
 */
#pragma once

#include <QString>

#include "analyses/multivariate/twowayanosimNorepCalc.h"

namespace twowayanosimnorep {

QString twowayanosimNorepReport(const Tmyarray& a, const NorepResult& r);

}  // namespace twowayanosimnorep
