// The selection of the model-fitting windows that fit y on x: two columns of equal length, whose
// complete pairs are the data.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace kit {

struct ColumnPairs {
    TarrayD x{0.0}, y{0.0};  // [1..n], the complete pairs in row order
    int n() const { return sizeOf(x); }
    QString error;  // the refusal of the selection; empty when the pairs are the data
};

// The complete pairs of exactly two selected columns of equal length, refused unless there are
// at least minPairs of them and not all of their x are equal: "Two columns not selected",
// "Column counts must be equal", "At least <minPairs> value pairs must be given", "All x values
// identical".
ColumnPairs twoColumnPairs(const Tcolumns& columns, int minPairs);

}  // namespace kit
