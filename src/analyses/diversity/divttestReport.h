// The report of the diversity t tests window.
#pragma once

#include <QString>

#include "analyses/diversity/divttestCalc.h"

namespace divttest {

// The report of the two tests; name1 and name2 are the samples' column names.
QString divttestReport(const QString& name1, const QString& name2, const Result& r);

}  // namespace divttest
