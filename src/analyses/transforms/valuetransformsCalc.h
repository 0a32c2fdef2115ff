// The value transforms of the Transform menu as plain functions on a selection record: each
// returns the new value of every cell it changes (data row i, data column j of the record), or
// the error text of a failed check, in which case nothing is to be written. Missing values
// (empty or "?" cells) are skipped unless a transform says otherwise.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace valuetransforms {

// The refusal of a transform one of whose results does not fit a Double.
inline constexpr const char* tooLargeResult =
    "A result is beyond \u00b11.7977E308 and cannot be written: the cells are left as they were";

struct CellValue {
    int i = 0;               // data row of the record
    int j = 0;               // data column of the record
    double value = missing;  // missing: the cell gets "?"
};

struct ValueEdits {
    QString error;  // non-empty: a check failed and nothing is written
    std::vector<CellValue> cells;
};

// log10 of every known value. Every known value must be above 0, checked before anything is
// computed: "Can not log-transform zero or negative values".
ValueEdits logTransform(const Tmyarray& a);
// Every known value minus its column's mean (computed without overflow where the plain sum
// overflows); columns without a known value are left alone; tooLargeResult where a difference
// does not fit a Double.
ValueEdits subtractMean(const Tmyarray& a);
// Residuals from the least-squares line of one column on its row position (one column) or of
// the second column on the first (two columns); "?" where x or y is missing. error set for
// more than two columns, fewer than 3 rows and zero spread of x or y. With an unusable line
// (no pair with both values) no cell is written and error stays empty.
ValueEdits removeTrend(const Tmyarray& a);
// Each column's known values replaced by their ranks, ties by their mean rank.
ValueEdits ranks(const Tmyarray& a);
// Each known value as a percentage of its row's sum of known values (computed without overflow
// where the plain sum overflows); rows summing to 0 are left alone. A negative known value
// refuses the whole: "Negative values not supported"; tooLargeResult where a percentage does
// not fit a Double.
ValueEdits rowPercentage(const Tmyarray& a);

}  // namespace valuetransforms
