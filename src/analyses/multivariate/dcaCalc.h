// The detrended correspondence analysis window's computation: four axes of the table by the
// engine of decorana.h, with detrending by segments and rescaling (DCA) or as plain reciprocal
// averaging, and the scores of axes 1-3 in hundredths as the window lists them.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"
#include "core/progress.h"

namespace dca {

struct Options {
    bool detrending = true;  // false: reciprocal averaging (orthogonalisation, no rescaling)
    int segments = 26;       // the "Segments" value; segment slots = segments + 4, 14..50
};

// Segment slots of the detrending for a "Segments" value: trunc(value) + 4 within 14..50.
int segmentSlots(double segments);

struct Result {
    QString error;      // "No more space for data": nothing computed; empty when computed
    QString axisError;  // "Eigenanalysis failed for axis k": the axes before k are kept
    int mk = 0;         // segments used (slots - 4)
    int extracted = 0;  // axes extracted, 0..4 (an axis that failed stops the others)
    double eig[5] = {0, 0, 0, 0, 0};  // eigenvalues of axes 1..4, 0 when not extracted
    // Scores of axes 1..3 in hundredths, truncated towards zero: ix[k][row] over the rows of
    // the table, iy[k][column] over its columns (index 0 of ix and iy unused).
    TarrayII ix, iy;
    // Rows and columns that took part: a row with a positive value, a column with a positive
    // value in some row. The others have no score.
    std::vector<bool> rowScored, columnScored;
};

// The analysis of dcarr[column][row] (columns 1..dcaM, rows 1..dcaN), the table's values used
// as they stand; values of 0 or below are absences. progress runs before each axis.
// Failures: "No more space for data" (more than 1 000 000 positive values: error),
// "Eigenanalysis failed for axis k" (axisError: the axes before k are kept).
Result decorana(const TarrayDD& dcarr, int dcaM, int dcaN, const Options& options,
                const Progress& progress = {});

}  // namespace dca
