// The report of the "Two-sample paired tests" window: a header with both columns' names, N,
// means and medians, then the t test, the sign test and Wilcoxon's signed-rank test.
#pragma once

#include <QString>

#include "analyses/univariate/twosamplepairedCalc.h"

namespace twosamplepaired {

// The header lines and the t test section (nothing more of the t test after a zero variance).
QString ttestReport(const QString& name1, const QString& name2, const PairedTResult& r);
QString signReport(const SignTestResult& r);
QString wilcoxonReport(const WilcoxonResult& r);

}  // namespace twosamplepaired
