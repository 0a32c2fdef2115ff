// SHE analysis (Buzas and Hayek 1998, Micropaleontology 44:213): the samples of a taxa x samples
// table pooled cumulatively in column order; after each added sample the number of individuals
// N, ln S, Shannon's H and the evenness ln E = H - ln S of the pool.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"

namespace she {

struct Result {
    QString error;  // the error box's text; empty when computed
    // [1..n]: for the pool of samples 1..i.
    TarrayD nvec, lnnvec, lnsvec, hvec, lnevec;
};

// The pooled series of arr[1..m][1..n]: N sums the counts' whole parts while the pools keep the
// exact values. Stops on a missing or negative cell, or when the first sample has no
// individuals.
Result she(const TarrayDD& arr, int m, int n);

// The rows of the page "Numbers": headers, then one row per pool.
QList<QStringList> sheRows(const Result& r);

}  // namespace she
