// Fisher's exact test of independence in an r x c table of counts by a network algorithm
// (Mehta & Patel 1983, "A network algorithm for performing Fisher's exact test in r x c
// contingency tables", JASA 78:427-434).
#pragma once

#include <QString>
#include <atomic>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace fisher {

// Largest table the test accepts: cells and grand total.
inline constexpr int maxCells = 60;
inline constexpr int maxTotal = 120;

// The refusal of a single row, which has no second factor: no box, the window's page says that
// the exact p is not available.
inline const QString singleRowText = QStringLiteral("Exact: a single row has no second factor");

struct FisherResult {
    double p = NAN;    // two-sided p: total probability of tables at most as probable as the data
    double prt = NAN;  // probability of the observed table
    // Why there is no p, empty when the test ran: a refusal of the table, a limit reached (too
    // large, timed out) or singleRowText.
    QString error;
    bool warning = false;  // the error is shown as a warning (too large, timed out)
    bool timedOut = false;
};

// p of Fisher's exact test of table[1..nrow][1..ncol]. The network runs column by column over
// nodes (the sorted row totals still to fill), each holding the log probabilities of the
// partial paths that reach it (merged within a tolerance). Paths whose every completion is at
// most as probable as the observed table are summed at once, paths none of whose completions
// is are dropped; the bounds come from filling each remaining column as evenly or as unevenly
// as its row capacities allow. Progress is reported once per node expanded; when *stop turns
// true the test ends with the time-out warning and no p.
FisherResult fexact(const TarrayII& table, int nrow, int ncol, const Progress& progress = {},
                    const std::atomic<bool>* stop = nullptr);

}  // namespace fisher
