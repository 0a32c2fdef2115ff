/*
 * Turns finished contingency results into display text: an HTML report and the string columns of
 * the residual grid. No statistic is computed here; the caller fills the input first, and the
 * floating-point values are formatted by report::num. Both grid functions share one layout
 * template and differ only in the callback that supplies a cell's text.
 */
#include "analyses/univariate/contingencyReport.h"

#include "core/reportkit.h"

namespace contingency {

QString contingencyReport(const ContingencyReportInput& in) {
    using report::num;
    const QString acute = QString(QChar(0x00B4));
    QString s =
        "<p align=\"center\"><b>Chi squared</b></p><br><p align=\"left\"><b>Rows, "
        "columns:</b><ind x=\"110\">" +
        QString::number(in.numrows) + ", " + QString::number(in.numcolumns) +
        "<ind x=\"200\"><b>Degrees freedom:</b><ind x=\"310\">" + QString::number(in.df) + "<br>";
    s += "<b>Chi<sup>2</sup>:</b><ind x=\"110\">" + num(in.chisq, 5) +
         "<ind x=\"200\"><b><i>p</i> (no assoc.):</b><ind x=\"310\">" + num(in.p, 5) + "<br>";
    // The reason follows the p in parentheses; an empty reason leaves no brackets behind.
    s += "<b>Monte Carlo <i>p</i> :</b><ind x=\"110\">" + num(in.monteCarloP, 5) +
         (in.monteCarloReason.isEmpty() ? QString() : " (" + in.monteCarloReason + ")") +
         "</p><br><hr><br>";
    // With tableMode false (sample against expected values) these sections are left out, so
    // exactAvailable, fisherp, cramrv and ccc may stay at their defaults.
    if (in.tableMode) {
        s += "<p align=\"center\"><b>Fisher" + acute + "s exact</b></p><br>";
        if (!in.exactAvailable)
            s += "<p align=\"left\">Not available</p><hr><br>";
        else
            s += "<p align=\"left\"><b><i>p</i> (no assoc.):</b><ind x=\"110\">" +
                 num(in.fisherp, 5) + "</p><hr><br>";
        s += "<p align=\"center\"><b>Other statistics</b></p><br>";
        s += "<p align=\"left\"><b>Cramer" + acute + "s <i>V</i> :</b><ind x=\"110\">" +
             num(in.cramrv, 5) + "<ind x=\"200\"><b>Contingency <i>C</i> :</b><ind x=\"310\">" +
             num(in.ccc, 5) + "</p>";
    }
    return s;
}

namespace {

// The grid's columns with their names and, below each, the text cell(i, j) gives.
template <typename Cell>
std::vector<QStringList> namedColumns(int ni, int nj, const QStringList& rownames,
                                      const QStringList& colnames, Cell cell) {
    // One list per grid column, row names first, each with a header and ni cells: a 2 by 3 table
    // gives 4 lists of 3 strings.
    std::vector<QStringList> cols(nj + 1);
    cols[0] << "";
    // Data indices start at 1 and name lists at 0; value() yields an empty string past the end, so
    // a short list leaves blank names.
    for (int i = 1; i <= ni; ++i) cols[0] << rownames.value(i - 1);
    for (int j = 1; j <= nj; ++j) {
        cols[j] << colnames.value(j - 1);
        for (int i = 1; i <= ni; ++i) cols[j] << cell(i, j);
    }
    return cols;
}

}  // namespace

std::vector<QStringList> residualColumns(const TarrayDD& values, int ni, int nj,
                                         const QStringList& rownames, const QStringList& colnames) {
    return namedColumns(ni, nj, rownames, colnames,
                        [&](int i, int j) { return report::num(values[i][j], 5); });
}

std::vector<QStringList> notAvailableColumns(int ni, int nj, const QStringList& rownames,
                                             const QStringList& colnames) {
    return namedColumns(ni, nj, rownames, colnames, [](int, int) { return QString("N/A"); });
}

}  // namespace contingency
