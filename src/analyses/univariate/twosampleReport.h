// The report texts of the two-sample window's six pages, built from the result records of
// twosampleCalc.h and rankTestsCalc.h. Numbers in general format with 5 significant digits in
// the user's locale; a value that could not be computed is written "?".
#pragma once

#include <QString>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"

namespace twosample {

// The names of the two samples as the reports show them.
struct TwosampleNames {
    QString name1, name2;
};

QString ttestReport(const TwosampleNames& names, const MeansTestResult& r);
QString FtestReport(const TwosampleNames& names, const VariancesTestResult& r);
QString mannReport(const TwosampleNames& names, int n1, int n2, const MannWhitneyResult& r);
QString moodReport(const TwosampleNames& names, int n1, int n2, const MoodResult& r);
QString ksReport(const TwosampleNames& names, int n1, int n2, const KsResult& r);
QString cvarReport(const TwosampleNames& names, const CvTestResult& r);

}  // namespace twosample
