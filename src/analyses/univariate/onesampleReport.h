// The reports of the "One-sample tests" window's three pages. Every tab stop is at 120 pixels.
#pragma once

#include <QString>

#include "analyses/univariate/onesampleCalc.h"

namespace onesample {

// What a page shows when its edit box does not hold a number in the user's locale.
QString invalidMeanReport();
QString invalidMedianReport();
QString invalidSingleCaseReport();

// typed is the edit box's text as the user typed it.
QString ttestReport(const QString& typed, const TTestResult& r);
QString wilcoxonReport(const QString& typed, const WilcoxonResult& r);
QString singleReport(const SingleCaseResult& r);

}  // namespace onesample
