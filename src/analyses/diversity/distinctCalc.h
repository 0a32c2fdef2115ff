// Taxonomic diversity and distinctness (Warwick and Clarke 1995, Mar. Ecol. Prog. Ser. 129:301;
// Clarke and Warwick 1998, J. Appl. Ecol. 35:523) of the samples of a taxa x samples table, with
// path weights from the taxa's memberships at one to six taxonomic levels, and 95% limits of each
// from random subsamples of the same size drawn from the pooled individuals of all samples.
#pragma once

#include <QList>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"

namespace distinct {

// omega[i][j] (1-based, symmetric, 0 on the diagonal) for taxa with group codes groups[g][1..M]
// at the levels g = 0..levels - 1 (lowest first): 1 when equal at the first level, 2 when first
// equal at the second, and so on; levels + 1 when different at every level.
TarrayDD pathWeights(const std::vector<TarrayI>& groups, int M);

struct Values {
    double P = 0, W = 0, Q = 0;
    double delta = NAN, deltaStar = NAN;  // W/(P + Q) and W/P; NaN when P = 0
};

// The values of the counts y[1..M].
Values values(const TarrayD& y, const TarrayDD& omega);

struct Sample {
    Values v;
    double deltaLo = NAN, deltaHi = NAN, starLo = NAN, starHi = NAN;
};

// Every column of arr[1..M][1..N] (missing cells count as 0) with nrep subsamples each: as many
// individuals as the column holds, drawn with ran1 without replacement from the pooled
// individuals of all columns. A subsample whose P is 0 has no values and is drawn again; a sample
// for which 100 nrep draws do not give nrep subsamples with P > 0 gets no limits.
std::vector<Sample> distinct(const TarrayDD& arr, int M, int N, const TarrayDD& omega,
                             int nrep = 1000);

// The rows of the grid: names in row 0, "Diversity" ... "Upper limit" in column 0.
QList<QStringList> distinctRows(const QStringList& names, const std::vector<Sample>& samples);

}  // namespace distinct
