// Report and residual-table texts of the contingency table window.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analyses/univariate/contingencyCalc.h"

namespace contingency {

struct ContingencyReportInput {
    int numrows = 0, numcolumns = 0;
    int df = 0;
    double chisq = NAN, p = NAN, monteCarloP = NAN;
    QString monteCarloReason;  // why the Monte Carlo p is unknown (written after its "?")
    bool tableMode = true;
    bool exactAvailable = false;
    double fisherp = NAN;
    double cramrv = NAN, ccc = NAN;
};

QString contingencyReport(const ContingencyReportInput& in);

// Grid columns (header cell first) of a residual table with its row and column names.
std::vector<QStringList> residualColumns(const TarrayDD& values, int ni, int nj,
                                         const QStringList& rownames, const QStringList& colnames);
// The same grid with "N/A" in every cell: no residual of this kind for these values.
std::vector<QStringList> notAvailableColumns(int ni, int nj, const QStringList& rownames,
                                             const QStringList& colnames);

}  // namespace contingency
